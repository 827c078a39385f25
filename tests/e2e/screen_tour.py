"""Walks a player through every screen the game shows and hands each one over as it stands:
its name, the screenshot, and the texts and buttons on show, read from the driver."""
import os
import tempfile

from board_solver import close_lessons, lose_current_level, play_drops, read_board, solve, win_current_level
from meowsum_driver import Game, start_at
from screen_check import Png

SHOTS = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "screens", "tour")
LAST_LEVEL = 60
SHOP_TILE = "/Canvas/UI_shop/Card/ObjPos"


class Screen:
    """One screen as the player sees it: `texts` and `buttons` are the shown objects under its
    roots, each the driver's object with its components' fields by type."""

    def __init__(self, game, name, roots):
        self.name = name
        self.path = os.path.join(SHOTS, name + ".png")
        game.ok(f"screenshot {self.path}")
        self.png = Png(self.path)
        self.texts, self.buttons = [], []
        for root in roots:
            tree = game.ok(f"tree {root}")["tree"]
            self._walk(game, root, tree)

    def _walk(self, game, path, node):
        if not node.get("active"):
            return
        shown = game.get(path)
        if not shown["activeInHierarchy"]:
            return
        kinds = {c["type"]: c["fields"] for c in shown["components"] if c.get("enabled", True)}
        shown["kinds"] = kinds
        if "Text" in kinds and kinds["Text"]["text"] and kinds["Text"]["color"][3] > 0.05:
            self.texts.append(shown)
        if "Button" in kinds and kinds["Button"].get("interactable", True):
            self.buttons.append(shown)
        for i, child in enumerate(node["children"] if isinstance(node["children"], list) else []):
            self._walk(game, f"{path}/#{i}", child)


def settle(game, seconds=1.0):
    game.ok(f"advance {seconds}")


def tour():
    """Yields every screen: home, rules, each teaching card, level 1 and its guide, a board with
    every kind, win, lose with its take-back offer, settings with the switches on and off, the
    shop's three tabs (a price too dear among them), the reveal card, a tip and the ending."""
    os.makedirs(SHOTS, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        with Game(save, seed=5) as g:
            yield Screen(g, "home", ["/Canvas/UI_main", "/Canvas/HUD"])
            g.ok("tap /Canvas/UI_main/btn_main_rules")
            settle(g)
            yield Screen(g, "rules", ["/Canvas/UI_guide/Card"])
            for topic in range(1, 6):
                g.ok(f"tap /Canvas/UI_guide/Card/Lessons/btn_lesson_{topic}")
                yield Screen(g, f"lesson_{topic}", ["/Canvas/UI_lesson/Card"])
                g.ok("tap /Canvas/UI_lesson/Card/btn_lesson_close")
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            g.ok("tap /Canvas/UI_main/btn_main_start")
            settle(g, 6)
            yield Screen(g, "guide", ["/Canvas/UI_guide/Card"])
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            settle(g)
            yield Screen(g, "level", ["/Canvas/UI_Game", "/Canvas/HUD"])
            cells, kinds = read_board(g)
            drops = solve(cells, kinds)
            play_drops(g, kinds, drops)
            settle(g, 2)
            g.ok("tap /Canvas/UI_Win/Card/Title")  # the win moment to its end
            settle(g)
            yield Screen(g, "win", ["/Canvas/UI_Win/Card"])
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            settle(g, 0.5)
            lose_current_level(g)
            settle(g)
            yield Screen(g, "lose", ["/Canvas/UI_Lose/Card"])
            g.ok("tap /Canvas/UI_Lose/Card/btn_reStartLevel")
            close_lessons(g)
            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            settle(g)
            yield Screen(g, "settings", ["/Canvas/UI_setting/Card"])
            g.ok("tap /Canvas/UI_setting/Card/btn_sound")
            g.ok("tap /Canvas/UI_setting/Card/btn_music")
            yield Screen(g, "settings_off", ["/Canvas/UI_setting/Card"])
            g.ok("tap /Canvas/UI_setting/Card/btn_sound")
            g.ok("tap /Canvas/UI_setting/Card/btn_music")
            g.ok("tap /Canvas/UI_setting/Card/btn_setting_shop")
            settle(g)
            yield Screen(g, "shop_cats", ["/Canvas/UI_shop/Card"])
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_toys")
            settle(g)
            yield Screen(g, "shop_toys", ["/Canvas/UI_shop/Card"])
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_bgs")
            settle(g)
            yield Screen(g, "shop_bgs", ["/Canvas/UI_shop/Card"])
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_cats")
            g.ok(f"tap {SHOP_TILE}/#1")  # the cheapest skin: bought
            settle(g)
            yield Screen(g, "reveal", ["/Canvas/UI_Get/Card"])
            g.ok("tap /Canvas/UI_Get/Card/btn_Close")
            g.ok(f"tap {SHOP_TILE}/#7")  # far too dear: a tip
            settle(g, 0.5)
            yield Screen(g, "tip", ["/Canvas/TipsPos"])
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        start_at(save, 31)  # holes, kinds 2 and 3 and the special ball
        with Game(save, seed=3) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            settle(g, 0.5)
            yield Screen(g, "lesson_on_board", ["/Canvas/UI_lesson/Card"])
            close_lessons(g)
            settle(g)
            yield Screen(g, "level_every_kind", ["/Canvas/UI_Game", "/Canvas/HUD"])
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        start_at(save, LAST_LEVEL)
        with Game(save, seed=3) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            win_current_level(g)
            settle(g)
            yield Screen(g, "win_video", ["/Canvas/UI_Win/Card"])  # this level offers the video bonus
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")  # the ending follows the closed win card
            settle(g)
            yield Screen(g, "ending", ["/Canvas/UI_ending/Card"])
