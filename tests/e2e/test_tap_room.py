"""A thumb finds room: on every screen any two buttons stand at least 24 design pixels apart
(the board's own grid of cells aside, whose cells touch by design)."""
from itertools import chain

from screen_tour import home_cards, tour

ROOM = 24
BOARD = "/Canvas/UI_Game/UI_gamePosScale/"


def gap(a, b):
    """The design pixels between two rects; negative when they overlap."""
    across = max(b[0] - (a[0] + a[2]), a[0] - (b[0] + b[2]))
    down = max(b[1] - (a[1] + a[3]), a[1] - (b[1] + b[3]))
    return max(across, down)


def test_any_two_buttons_stand_apart_on_every_screen():
    tight = []
    for screen in chain(tour(), home_cards()):
        buttons = [b for b in screen.buttons if b["rect"][2] > 0 and b["rect"][3] > 0]
        for i, a in enumerate(buttons):
            for b in buttons[i + 1:]:
                if a["path"].startswith(BOARD) and b["path"].startswith(BOARD):
                    continue
                if gap(a["rect"], b["rect"]) < ROOM:
                    tight.append(f"{screen.name}: {a['path']} and {b['path']} are {gap(a['rect'], b['rect']):.0f} apart")
    assert not tight, "\n".join(tight)
