"""Walks a player through every screen the game shows and hands each one over as it stands:
its name, the screenshot, and the texts and buttons on show, read from the driver."""
import os
import tempfile

from board_solver import (FIRST_MOVE, close_lessons, lose_current_level, neighbours, play_drops, read_board, solve,
                          win_current_level)
from meowsum_driver import Game, start_at
from screen_check import Png

BUILD = os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum"))
# The tour in Chinese keeps its pictures where it always has; in any other language beside them.
SHOTS = {"zh": os.path.join(BUILD, "screens", "tour"), "en": os.path.join(BUILD, "screens-en")}
LAST_LEVEL = 60
SHOP_TILE = "/Canvas/UI_shop/Card/ObjPos"


class Screen:
    """One screen as the player sees it: `texts` and `buttons` are the shown objects under its
    roots, each the driver's object with its components' fields by type. `game` shows it while
    the tour stays on it."""

    def __init__(self, game, name, roots):
        self.game = game
        self.name = name
        self.path = os.path.join(SHOTS[game.language], name + ".png")
        game.ok(f"screenshot {self.path}")
        self.png = Png(self.path)
        self.texts, self.buttons = [], []
        for root in roots:
            tree = game.ok(f"tree {root}")["tree"]
            self._walk(game, root, tree)

    def _walk(self, game, path, node, clip=None):
        if not node.get("active"):
            return
        shown = game.get(path)
        if not shown["activeInHierarchy"]:
            return
        if clip:  # what a scrolled view hides is neither seen nor tapped: only its shown part counts
            shown["rect"] = overlap(shown["rect"], clip)
            if not shown["rect"]:
                return
        kinds = {c["type"]: c["fields"] for c in shown["components"] if c.get("enabled", True)}
        shown["kinds"] = kinds
        if "ScrollView" in kinds:
            clip = overlap(shown["rect"], clip) if clip else shown["rect"]
        if "Text" in kinds and kinds["Text"]["text"] and kinds["Text"]["color"][3] > 0.05:
            self.texts.append(shown)
        if "Button" in kinds and kinds["Button"].get("interactable", True):
            self.buttons.append(shown)
        for i, child in enumerate(node["children"] if isinstance(node["children"], list) else []):
            self._walk(game, f"{path}/#{i}", child, clip)


def overlap(a, b):
    """The part of rect `a` inside rect `b` (x, y, width, height), or None when they do not meet."""
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [left, top, right - left, bottom - top] if right > left and bottom > top else None


def settle(game, seconds=1.0):
    game.ok(f"advance {seconds}")


def first_move(g):
    """Level 1's three steps by hand, each as the player sees it, then the board to play."""
    yield Screen(g, "first_move_ball", [FIRST_MOVE + "/Card"])
    g.ok("tap /Canvas/UI_Game/Picker/shootPos/#0")
    settle(g, 0.1)
    yield Screen(g, "first_move_slot", [FIRST_MOVE + "/Card"])
    x, y, w, h = g.get(FIRST_MOVE + "/Opening")["rect"]
    g.ok(f"tapxy {x + w / 2} {y + h / 2}")
    settle(g, 0.5)
    yield Screen(g, "first_move_count", [FIRST_MOVE + "/Card"])
    g.ok(f"tap {FIRST_MOVE}/Card/btn_firstMove_skip")


def special_drop(g):
    """The first drop of the special ball, where its "+N" shows beside it: the card about it."""
    cells, kinds = read_board(g)
    spot = next(c for c in cells.values() if c["Type"] == 0 and not c["ishadball"]
                and any(n["Type"] == 0 for n in neighbours(cells, c["Onex"], c["Oney"])))
    g.ok(f"tap {next(path for k, path in kinds if k == 20)}")
    g.ok(f"tap {spot['path']}/emptyPos")
    settle(g, 0.5)


class TourGame(Game):
    """The game the tour plays, on the same day every time, in `language` whatever the machine's."""

    def __init__(self, save, seed, language):
        super().__init__(save, seed=seed, extra=["--system-language", language, "--date", "2027-01-05"])
        self.language = language


def tour(language="zh"):
    """Yields every screen, in `language`: home, the back key's question there, rules, each
    teaching card, level 1, its guide and its first move by hand, a board with every kind, the special ball's
    card on its first drop, win, lose with its take-back offer, settings with the switches on
    and off, the shop's three tabs (a price too dear among them), the reveal card, a tip and the
    ending."""
    os.makedirs(SHOTS[language], exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        with TourGame(save, 5, language) as g:
            yield Screen(g, "home", ["/Canvas/UI_main", "/Canvas/HUD"])
            g.ok("key Escape")
            yield Screen(g, "leave", ["/Canvas/UI_leave/Card"])
            g.ok("tap /Canvas/UI_leave/Card/btn_leave_stay")
            g.ok("tap /Canvas/UI_main/btn_main_rules")
            settle(g)
            yield Screen(g, "rules", ["/Canvas/UI_guide/Card"])
            for topic in range(1, 8):
                g.ok(f"tap /Canvas/UI_guide/Card/Lessons/btn_lesson_{topic}")
                yield Screen(g, f"lesson_{topic}", ["/Canvas/UI_lesson/Card"])
                g.ok("tap /Canvas/UI_lesson/Card/btn_lesson_close")
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            g.ok("tap /Canvas/UI_main/btn_main_start")
            settle(g, 6)
            yield Screen(g, "guide", ["/Canvas/UI_guide/Card"])
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            settle(g)
            yield from first_move(g)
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
        with TourGame(save, 3, language) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            settle(g, 0.5)
            yield Screen(g, "lesson_on_board", ["/Canvas/UI_lesson/Card"])
            close_lessons(g)
            settle(g)
            yield Screen(g, "level_every_kind", ["/Canvas/UI_Game", "/Canvas/HUD"])
            special_drop(g)
            yield Screen(g, "lesson_special_drop", ["/Canvas/UI_lesson/Card"])
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        start_at(save, LAST_LEVEL)
        with TourGame(save, 3, language) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            win_current_level(g)
            settle(g)
            yield Screen(g, "win_video", ["/Canvas/UI_Win/Card"])  # this level offers the video bonus
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")  # the ending follows the closed win card
            settle(g)
            yield Screen(g, "ending", ["/Canvas/UI_ending/Card"])


def home_cards(language="zh"):
    """Yields the cards the home screen opens besides the tour's: the map, the records from it and
    the day's card."""
    os.makedirs(SHOTS[language], exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="meowsum-tour-") as save:
        with TourGame(save, 5, language) as g:
            g.ok("tap /Canvas/UI_main/btn_home_map")
            yield Screen(g, "map", ["/Canvas/UI_map/Card"])
            g.ok("tap /Canvas/UI_map/Card/btn_records")
            yield Screen(g, "records", ["/Canvas/UI_records/Card"])
            g.ok("tap /Canvas/UI_records/Card/btn_records_close")
            g.ok("tap /Canvas/UI_map/Card/btn_map_close")
            g.ok("tap /Canvas/UI_main/DailyStrip")
            yield Screen(g, "daily", ["/Canvas/UI_daily/Card"])
