"""The card about slots that stay empty frames exactly one slot, and that slot is empty in every
win of the board, not only in the hidden one."""
import tempfile

from board_solver import neighbours, read_board
from meowsum_driver import Game, start_at

PANEL = "/Canvas/UI_lesson"
BAR = 8  # the frame's bars lie just outside the example


def wins_with_a_ball_in(cells, kinds, forced):
    """Whether some filling of the slots next to cats with plain balls, `forced` holding one,
    leaves every cat exact."""
    plain = [k for k in kinds if k in (1, 2, 3)]
    cats = [c for c in cells.values() if c["Type"] == 1]
    slots = [c for c in cells.values() if c["Type"] == 0 and any(n["Type"] == 1 for n in neighbours(cells, c["Onex"], c["Oney"]))]
    total = {c["path"]: 0 for c in cats}

    def search(i):
        if any(total[c["path"]] > c["TypeNum"] for c in cats):
            return False
        if i == len(slots):
            return all(total[c["path"]] == c["TypeNum"] for c in cats)
        slot = slots[i]
        around = [n["path"] for n in neighbours(cells, slot["Onex"], slot["Oney"]) if n["Type"] == 1]
        for k in ([] if slot["path"] == forced else [0]) + plain:
            value = (k + slot["addNum"]) * (slot["DNum"] + 1) if k else 0
            for p in around:
                total[p] += value
            if search(i + 1):
                return True
            for p in around:
                total[p] -= value
        return False

    return search(0)


def test_the_empty_slot_card_frames_a_slot_empty_in_every_win():
    shown = 0
    for seed in range(1, 9):
        with tempfile.TemporaryDirectory(prefix="meowsum-decoy-") as save:
            start_at(save, 2)
            with Game(save, seed=seed) as g:
                g.ok("tap /Canvas/UI_main/btn_main_start")
                cells, kinds = read_board(g, lessons_closed=False)
                if not g.active(PANEL) or g.fields(PANEL, "Lessons")["topic"] != 2:
                    continue
                shown += 1
                frame = g.get(PANEL + "/Frame")["rect"]
                inner = [frame[0] + BAR, frame[1] + BAR, frame[2] - 2 * BAR, frame[3] - 2 * BAR]
                framed = [c for c in cells.values() if c["Type"] == 0
                          and all(abs(a - b) <= 1 for a, b in zip(g.get(c["path"] + "/emptyPos")["rect"], inner))]
                assert len(framed) == 1, f"seed {seed}: the frame {frame} is no slot's own"
                assert not wins_with_a_ball_in(cells, [k for k, _ in kinds], framed[0]["path"]), \
                    f"seed {seed}: a ball in the framed slot can still win"
                assert "算算它身边的猫咪" in g.text(PANEL + "/Card/Body")
    assert shown >= 2, "level 2 shows the card on a few boards"
