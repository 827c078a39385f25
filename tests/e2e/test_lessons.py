"""Teaching cards: the first board with something new explains it before the first tap, framed
around an example (for a way of reasoning, the two cats that show it) and clear of every number
on the board and in the picker; the special ball's card comes with its first drop, framed around
a "+N" it raised. Each card shows once per save and can be read again from the rules card."""
import json
import os
import sqlite3
import tempfile

from board_solver import neighbours, read_board
from meowsum_driver import Game, start_at

PANEL = "/Canvas/UI_lesson"
CLOSE = "/Canvas/UI_lesson/Card/btn_lesson_close"


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(inner, outer):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def stored(save, key):
    with sqlite3.connect(os.path.join(save, "progress.db")) as db:
        row = db.execute("SELECT value FROM kv WHERE key = ?", (key,)).fetchone()
    return json.loads(row[0]) if row else None


def lesson(g):
    return g.fields(PANEL, "Lessons")


def test_a_new_board_teaches_once_and_the_rules_card_teaches_again():
    with tempfile.TemporaryDirectory(prefix="meowsum-lessons-") as save:
        start_at(save, 31)  # holes, kinds 2 and 3, the special ball and the subset rule, all new to this save
        with Game(save, seed=1) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            cells, kinds = read_board(g, lessons_closed=False)
            card = g.get(PANEL + "/Card")["rect"]
            numbers = [g.get(c["path"])["rect"] for c in cells.values()]
            numbers += [g.get(path)["rect"] for _, path in kinds] + [g.get(path + "/Badge")["rect"] for _, path in kinds]
            for rect in numbers:
                assert not overlaps(card, rect), f"the card covers {rect}"

            seen = []
            while g.active(PANEL):
                topic = lesson(g)["topic"]
                seen.append(topic)
                frame = g.get(PANEL + "/Frame")
                assert frame["activeInHierarchy"]
                if topic == 1:
                    example = [c for c in cells.values() if c["Type"] == -1]
                elif topic == 2:
                    example = [c for c in cells.values() if c["Type"] == 0]
                elif topic == 6:
                    example = [c for c in cells.values() if c["Type"] == 1]
                else:
                    kind = {3: 2, 4: 3, 5: 20}[topic]
                    example = [{"path": path} for k, path in kinds if k == kind]
                framed = [c for c in example if inside(g.get(c["path"])["rect"], frame["rect"])]
                assert framed, f"card {topic} frames no example"
                if topic == 6:
                    assert len(framed) >= 2, "the subset rule's card frames the two cats that show it"
                elif topic >= 3:
                    assert inside(g.get(framed[0]["path"] + "/Badge")["rect"], frame["rect"]), "the frame covers the badge"
                # Before the first tap: a tap on the board goes to the card's backdrop.
                free = next(c for c in cells.values() if c["Type"] == 0)
                assert g.ok(f"tap {free['path']}/emptyPos")["hit"] == PANEL
                g.ok(f"tap {CLOSE}")
            assert seen[0] == 1 and seen[-3:] == [3, 4, 6], seen
            assert not any(c["ishadball"] for c in read_board(g, lessons_closed=False)[0].values())
            for key in ("lessonHole", "lessonKind2", "lessonKind3", "lessonSubset"):
                assert stored(save, key) == 1, key

            special = next(path for k, path in kinds if k == 20)
            spots = [c for c in cells.values() if c["Type"] == 0
                     and any(n["Type"] == 0 for n in neighbours(cells, c["Onex"], c["Oney"]))]
            g.ok(f"tap {special}")
            g.ok(f"tap {spots[0]['path']}/emptyPos")
            assert not g.active(PANEL), "the card waits for the ball to land"
            g.ok("advance 0.3")
            assert g.active(PANEL) and lesson(g)["topic"] == 5
            frame = g.get(PANEL + "/Frame")["rect"]
            raised = [n for n in neighbours(cells, spots[0]["Onex"], spots[0]["Oney"]) if n["Type"] == 0]
            badges = [n["path"] + "/emptyPos/addNumObj" for n in raised if g.active(n["path"] + "/emptyPos/addNumObj")]
            framed = [b for b in badges if inside(g.get(b)["rect"], frame)]
            assert framed and g.text(framed[0] + "/addNumText").startswith("+"), "a real +N that drop raised"
            g.ok(f"tap {CLOSE}")
            assert stored(save, "lessonSpecial") == 1
            g.ok(f"tap {special}")
            g.ok(f"tap {spots[1]['path']}/emptyPos")
            g.ok("advance 0.3")
            assert not g.active(PANEL), "once"

            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            g.ok("tap /Canvas/UI_setting/Card/btn_UI_setting_restart")
            assert not g.active(PANEL), "a card shows once per save"

        with Game(save, seed=1) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            assert not g.active(PANEL), "and stays seen in the next run"
            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            g.ok("tap /Canvas/UI_setting/Card/btn_setting_rules")
            assert g.ok("tap /Canvas/UI_guide/Card/Lessons/btn_lesson_3")["hit"] == "/Canvas/UI_guide/Card/Lessons/btn_lesson_3"
            assert g.active(PANEL) and lesson(g)["topic"] == 3
            assert g.text(PANEL + "/Card/Title") == "2号球"
            assert not g.active(PANEL + "/Frame"), "read again, it points at nothing"
            g.ok(f"tap {CLOSE}")
            assert not g.active(PANEL) and g.active("/Canvas/UI_guide"), "back on the rules card"


def test_a_fresh_save_meets_no_card_on_the_guide_level():
    with Game() as g:
        g.ok("tap /Canvas/UI_main/btn_main_start")
        assert g.active("/Canvas/UI_guide") and not g.active(PANEL)
