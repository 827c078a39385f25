"""Level 1's first move by hand: once the guide closes, a hand points at the ball in the picker,
then at a slot beside a cat that holds a ball in a solution of the board, then at the count the
drop changed; every other tap meets a veil while a step waits. The steps end with the win or a
skip, and show once per save."""
import json
import os
import sqlite3
import tempfile

from board_solver import PICKER, neighbours, play_drops, read_board, solve
from meowsum_driver import Game

STEPS = "/Canvas/UI_Game/UI_firstMove"
HAND = STEPS + "/Hand"
SKIP = STEPS + "/Card/btn_firstMove_skip"
GUIDE_CLOSE = "/Canvas/UI_guide/Card/UI_guide_btn"
HINT = "/Canvas/UI_Game/TopBar/btn_hint"
SETTING = "/Canvas/UI_Game/TopBar/btn_setting"
BOB = 16  # design pixels the hand moves to and fro


def stored(save, key):
    with sqlite3.connect(os.path.join(save, "progress.db")) as db:
        row = db.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else None


def close_guide(g):
    g.ok("tap /Canvas/UI_main/btn_main_start")
    g.ok("advance 6")
    g.ok(f"tap {GUIDE_CLOSE}")


def points_at(g, path):
    """The hand's fingertip (near its picture's top-left corner) lies on the object's rect."""
    x, y, w, h = g.get(HAND)["rect"]
    tip = (x + 0.13 * w, y + 0.11 * h)
    tx, ty, tw, th = g.get(path)["rect"]
    return g.active(HAND) and tx - BOB <= tip[0] <= tx + tw + BOB and ty - BOB <= tip[1] <= ty + th + BOB


def step(g):
    return g.fields(STEPS, "FirstMove")["step"]


def untouched(g, cells, pointed=None):
    """Taps on another slot, the hint and the settings button go to the veil and change nothing."""
    slot = next(c for c in cells.values() if c["Type"] == 0 and c is not pointed)
    for path in (f"{slot['path']}/emptyPos", HINT, SETTING):
        assert g.ok(f"tap {path}")["hit"].startswith(STEPS + "/Veil/"), f"{path} took a tap while a step waits"
    assert not g.fields(slot["path"], "OneC")["ishadball"]
    assert g.text(HINT + "/Label") == "提示 2" and not g.active("/Canvas/UI_setting")


def test_the_first_move_is_led_on_the_real_board_and_ends_with_the_win():
    with tempfile.TemporaryDirectory(prefix="meowsum-first-") as save:
        with Game(save, seed=5) as g:
            close_guide(g)
            cells, kinds = read_board(g, lessons_closed=False)
            ball = kinds[0][1]
            assert g.active(STEPS) and points_at(g, ball), "first the hand points at the ball"
            untouched(g, cells)
            assert g.ok(f"tap {ball}")["hit"] == STEPS + "/Opening"

            pointed = [c for c in cells.values() if c["Type"] == 0 and points_at(g, c["path"] + "/emptyPos")]
            assert len(pointed) == 1, "then at one slot"
            slot = pointed[0]
            cats = [n for n in neighbours(cells, slot["Onex"], slot["Oney"]) if n["Type"] == 1]
            assert cats, "a slot beside a cat"
            untouched(g, cells, slot)
            g.ok(f"tap {slot['path']}/emptyPos")
            assert g.fields(slot["path"], "OneC")["ishadball"], "the tap on the slot is the player's drop"
            cells, kinds = read_board(g, lessons_closed=False)
            assert solve(cells, kinds), "a solution of the board holds a ball there"

            g.ok("advance 0.3")  # the ball lands
            counted = [c for c in cats if points_at(g, c["path"] + "/CatPos/Numbers")]
            assert counted and g.fields(counted[0]["path"], "OneC")["hadNum"] > 0, "then at the count it changed"
            assert not g.active(STEPS + "/Veil"), "the board is the player's again"
            assert stored(save, "guideFirstMove") is None, "not done until the level is won"

            play_drops(g, kinds, solve(cells, kinds))
            assert not g.active(STEPS), "the win ends the steps"
            assert stored(save, "guideFirstMove") == 1


def test_a_skip_ends_the_steps_for_the_save_and_a_restart_before_it_leads_again():
    with tempfile.TemporaryDirectory(prefix="meowsum-first-") as save:
        with Game(save, seed=5) as g:
            close_guide(g)
            cells, kinds = read_board(g, lessons_closed=False)
            g.ok(f"tap {kinds[0][1]}")
            slot = next(c for c in cells.values() if c["Type"] == 0 and points_at(g, c["path"] + "/emptyPos"))
            g.ok(f"tap {slot['path']}/emptyPos")
            g.ok("advance 0.3")
            g.ok(f"tap {SETTING}")
            g.ok("tap /Canvas/UI_setting/Card/btn_UI_setting_restart")
            assert not g.active(STEPS), "the guide comes first"
            g.ok("advance 6")
            g.ok(f"tap {GUIDE_CLOSE}")
            assert step(g) == 2 and points_at(g, kinds[0][1]), "not seen yet: from the first step again"

            assert g.ok(f"tap {SKIP}")["hit"] == SKIP
            assert not g.active(STEPS) and stored(save, "guideFirstMove") == 1
            assert g.ok(f"tap {HINT}")["hit"] == HINT, "the board is free"
            g.ok(f"tap {SETTING}")
            g.ok("tap /Canvas/UI_setting/Card/btn_UI_setting_restart")
            g.ok("advance 6")
            g.ok(f"tap {GUIDE_CLOSE}")
            assert not g.active(STEPS), "once per save"
        with Game(save, seed=5) as g:
            close_guide(g)
            assert not g.active(STEPS), "and in the next run"
