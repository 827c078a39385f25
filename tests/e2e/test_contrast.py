"""Every text on every screen reads against what is behind it (4.5:1, 3:1 from 66 design pixels)
and every button stands out from what is around it by its fill or its edge (3:1), measured on
the screenshot's pixels. Run as a program it prints the table of every control."""
import sys
from itertools import chain

from contrast_measure import BUTTON_FIGURE, button_figure, text_figure
from screen_tour import home_cards, tour


def measure(language="zh"):
    """(screen, path, what, ratio, needed) for every text and button of the tour in `language`."""
    rows = []
    for screen in chain(tour(language), home_cards(language)):
        for shown in screen.texts:
            ratio, needed, _, _ = text_figure(screen.png, shown)
            rows.append((screen.name, shown["path"], "text " + shown["kinds"]["Text"]["text"].replace("\n", " "),
                         ratio, needed))
        for shown in screen.buttons:
            figure = button_figure(screen.png, shown)
            if figure:
                rows.append((screen.name, shown["path"], "button", figure[0], BUTTON_FIGURE))
    return rows


def test_every_text_and_button_reads_on_every_screen():
    rows = measure()
    assert {r[0] for r in rows} >= {"home", "level", "win", "lose", "settings", "shop_cats", "shop_toys",
                                    "shop_bgs", "rules", "lesson_1", "lesson_5", "ending", "map", "records", "daily"}
    failing = [f"{screen} {path} ({what}): {ratio:.2f}:1, needs {needed}"
               for screen, path, what, ratio, needed in rows if ratio < needed]
    assert not failing, "\n".join(failing)


def test_every_text_and_button_reads_on_every_screen_in_english():
    failing = [f"{screen} {path} ({what}): {ratio:.2f}:1, needs {needed}"
               for screen, path, what, ratio, needed in measure("en") if ratio < needed]
    assert not failing, "\n".join(failing)


def main():
    for screen, path, what, ratio, needed in measure():
        mark = "" if ratio >= needed else "  FAILS"
        print(f"{screen:18} {ratio:5.2f} / {needed}  {what:24.24}  {path}{mark}")


if __name__ == "__main__":
    sys.exit(main())
