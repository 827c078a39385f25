"""Every text on every screen fits its box in every language, as the renderer laid it out when
it drew the screen: at the label's own size (never shrunk to fit), its lines no wider and no
taller than the box. The English tour's screenshots are kept in the build folder
(screens-en/) to be looked at."""
from itertools import chain

from screen_tour import home_cards, tour

SCREENS = {"home", "map", "records", "daily", "rules", "lesson_1", "lesson_7", "guide", "level", "win", "lose",
           "settings", "shop_cats", "shop_toys", "shop_bgs", "reveal", "ending"}


def misfits(language):
    """(screens toured, texts measured, one line per text that does not fit)."""
    names, measured, bad = set(), 0, []
    for screen in chain(tour(language), home_cards(language)):
        names.add(screen.name)
        for shown in screen.texts:
            answer = screen.game.cmd(f"layout {shown['path']}")
            if not answer["ok"]:
                continue  # listed but not drawn: scrolled out of its window
            measured += 1
            lay = answer["layout"]
            words = shown["kinds"]["Text"]["text"].replace("\n", " ")
            if lay["drawnSize"] < lay["askedSize"]:
                bad.append(f"{screen.name} {shown['path']} ({words}): shrunk from {lay['askedSize']} to "
                           f"{lay['drawnSize']} px to fit {lay['boxWidth']}x{lay['boxHeight']}")
            elif lay["width"] > lay["boxWidth"] + 1 or lay["height"] > lay["boxHeight"] + 1:
                bad.append(f"{screen.name} {shown['path']} ({words}): {lay['width']}x{lay['height']} px "
                           f"in a box of {lay['boxWidth']}x{lay['boxHeight']}")
    return names, measured, bad


def check(language):
    names, measured, bad = misfits(language)
    assert names >= SCREENS, sorted(SCREENS - names)
    assert measured > 100, measured
    assert not bad, "\n".join(bad)


def test_every_text_fits_its_box_on_every_screen_in_chinese():
    check("zh")


def test_every_text_fits_its_box_on_every_screen_in_english():
    check("en")
