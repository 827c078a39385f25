"""Hints and tips speak from one place above the picker, one at a time: a message covers no
cell, count or button of the board, and a new one covers the one before it whole."""
import tempfile

from board_solver import BOARD, PICKER, read_board
from meowsum_driver import Game, start_at

TIPS = "/Canvas/TipsPos"
HINT = "/Canvas/UI_Game/TopBar/btn_hint"


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def shown_rects(g, path):
    """The rects of what is drawn or tapped of an object and of everything shown under it."""
    node = g.get(path)
    if not node["activeInHierarchy"]:
        return []
    drawn = {c["type"] for c in node["components"]} & {"Image", "Text", "Button", "SkeletonAnimation"}
    rects = [(node["path"], node["rect"])] if drawn else []
    for i in range(node["children"]):
        rects += shown_rects(g, f"{path}/#{i}")
    return rects


def toasts(g):
    return [f"{TIPS}/#{i}" for i in range(g.get(TIPS)["children"])]


def test_messages_keep_off_the_board_and_replace_each_other():
    for level in (1, 60):  # the biggest cells and the biggest board
        with tempfile.TemporaryDirectory(prefix="meowsum-tips-") as save:
            start_at(save, level)
            with Game(save, seed=4) as g:
                g.ok("tap /Canvas/UI_main/btn_main_start")
                g.ok("advance 6")
                if g.active("/Canvas/UI_guide"):
                    g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
                read_board(g)  # reads away the teaching cards
                g.ok(f"tap {HINT}")
                g.ok("advance 0.3")
                g.ok(f"tap {HINT}")
                g.ok("advance 0.3")
                shown = toasts(g)
                assert len(shown) == 2, "each message is a toast of its own"
                older, newer = (g.get(p + "/Back") for p in shown)
                assert older["rect"] == newer["rect"], "one place for every message"
                assert g.fields(shown[1] + "/Back", "Image")["color"][3] == 1, "the new one hides the old one whole"
                place = newer["rect"]
                covered = [path for path, rect in shown_rects(g, BOARD) + shown_rects(g, PICKER)
                           + shown_rects(g, "/Canvas/UI_Game/TopBar") + shown_rects(g, "/Canvas/HUD")
                           if rect[2] > 1 and rect[3] > 1 and overlaps(place, rect)]
                assert not covered, f"level {level}: the message at {place} covers {covered}"
