"""The largest board stays legible on a phone: cells of 110 design pixels or more, no count or
badge below 28 design pixels once scaled, badges dark on light, the board clear of the top bar
and the picker, and the play screen's buttons at least 24 design pixels apart."""
import os
import tempfile

from board_solver import read_board, tap_taken_by
from meowsum_driver import Game, start_at
from screen_check import contrast, hex_rgb, luminance, over

SHOTS = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "screens")
LARGEST = 60  # a 9 x 9 board with every ball kind
TEMPLATE = "/Canvas/Templates/Ones"
PICKER_TEMPLATE = "/Canvas/Templates/Shoots"


def scaled_font(g, path, template_path):
    """The text's size in design pixels as drawn: its font size times its on-screen scale."""
    size = g.fields(path, "Text")["fontSize"]
    return size * g.get(path)["rect"][3] / g.get(template_path)["rect"][3]


def gap(a, b):
    """Design pixels between two rects [x, y, w, h]; negative when they overlap."""
    dx = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    dy = max(b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return max(dx, dy)


def badge_contrast(g, badge, label):
    back, alpha = hex_rgb(g.fields(badge, "Image")["color"])
    ink = hex_rgb(g.fields(label, "Text")["color"])[0]
    return contrast(luminance(ink), luminance(over(back, alpha, (255, 255, 255))))


def test_the_largest_board_is_legible():
    os.makedirs(SHOTS, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="meowsum-big-") as save:
        start_at(save, LARGEST)
        with Game(save, seed=3) as g:
            g.ok("tap /Canvas/UI_main/btn_main_start")
            cells, kinds = read_board(g)
            assert max(x for x, _ in cells) == 9 and max(y for _, y in cells) == 9
            slot_of = dict(kinds)
            assert 20 in slot_of, "the largest level offers the special ball"
            # A special ball and a plain one, so both kinds of badge show.
            free = [c for c in cells.values() if c["Type"] == 0]
            middle = min(free, key=lambda c: abs(c["Onex"] - 5) + abs(c["Oney"] - 5))
            tap_taken_by(g, slot_of[20])
            tap_taken_by(g, middle["path"] + "/emptyPos")
            raised = [c for c in read_board(g)[0].values() if c["Type"] == 0 and c["addNum"] and not c["ishadball"]]
            assert raised, "the special ball raised a neighbour"
            held = next(c for c in free if c is not middle and c["path"] not in {r["path"] for r in raised})
            tap_taken_by(g, slot_of[1])
            tap_taken_by(g, held["path"] + "/emptyPos")
            g.ok("advance 0.6")
            g.ok(f"screenshot {os.path.join(SHOTS, 'largest_board.png')}")

            rects = [g.get(c["path"])["rect"] for c in cells.values()]
            for r in rects:
                assert r[2] >= 110 and r[3] >= 110, f"a cell of {r[2]:.0f} x {r[3]:.0f}"
            top = min(r[1] for r in rects)
            bottom = max(r[1] + r[3] for r in rects)
            assert top >= sum(g.get("/Canvas/UI_Game/TopBar")["rect"][1::2]), "the board runs under the top bar"
            assert bottom <= g.get("/Canvas/UI_Game/Picker")["rect"][1], "the board runs under the picker"

            sizes = []
            for c in cells.values():
                if c["Type"] == 1:
                    for part in ("hadNumtext", "needNumtext"):
                        sizes.append((part, scaled_font(g, f"{c['path']}/CatPos/Numbers/{part}",
                                                        f"{TEMPLATE}/CatPos/Numbers/{part}")))
            raised_path = raised[0]["path"]
            for badge, label in ((f"{raised_path}/emptyPos/addNumObj", "addNumText"),
                                 (f"{held['path']}/emptyPos/outNumObj", "outNumText")):
                assert g.active(badge), badge
                template = badge.replace(raised_path, TEMPLATE).replace(held["path"], TEMPLATE)
                sizes.append((label, scaled_font(g, f"{badge}/{label}", f"{template}/{label}")))
                assert badge_contrast(g, badge, f"{badge}/{label}") >= 4.5, label
                assert luminance(hex_rgb(g.fields(f"{badge}/{label}", "Text")["color"])[0]) < 0.2, \
                    f"{label} is dark on light"
            picker_badge = slot_of[1] + "/Badge"
            sizes.append(("picker badge", scaled_font(g, picker_badge + "/num", PICKER_TEMPLATE + "/Badge/num")))
            assert badge_contrast(g, picker_badge, picker_badge + "/num") >= 4.5
            for name, size in sizes:
                assert size >= 28, f"{name} is {size:.1f} design pixels"

            # The screen's buttons, beside the board's own cells.
            buttons = [p for p in g.ok("find Button")["paths"]
                       if (p.startswith("/Canvas/UI_Game") or p.startswith("/Canvas/HUD"))
                       and "/UI_gamePosScale/" not in p and g.active(p)]
            assert len(buttons) >= 3, buttons
            boxes = {p: g.get(p)["rect"] for p in buttons}
            for i, a in enumerate(buttons):
                for b in buttons[i + 1:]:
                    assert gap(boxes[a], boxes[b]) >= 24, f"{a} and {b} are {gap(boxes[a], boxes[b]):.0f} apart"
                assert gap(boxes[a], [0, top, 1080, bottom - top]) >= 24, f"{a} crowds the board"
