#!/usr/bin/python3
"""Every character of every catalogue (tablec's build/texts/characters.txt, read from
locale/*.po) and printable ASCII is in the character map of the fonts the game draws with: the
subset the site ships (build-web/font/, packed into the site's data) and the desktop's own face
(engine/render/font_locator_desktop.cpp). Debian's python3, which has fontTools."""
import os
import sys

from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHARACTERS = os.path.join(ROOT, "build", "texts", "characters.txt")
FONTS = [os.path.join(ROOT, "build-web", "font", "wqy-microhei-subset.ttf"),
         "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"]


def drawn_characters():
    with open(CHARACTERS, encoding="utf-8") as f:
        found = set(f.read()) | {chr(c) for c in range(0x20, 0x7F)}
    return sorted(c for c in found if c.isprintable())


def test_every_text_character_is_in_every_font():
    characters = drawn_characters()
    assert len(characters) > 95, "the catalogues' characters are there"
    for path in FONTS:
        font = TTFont(path, fontNumber=0, lazy=True)
        cmap = font.getBestCmap()
        missing = "".join(c for c in characters if ord(c) not in cmap)
        assert not missing, f"{path} has no glyph for {missing!r}"


def main():
    test_every_text_character_is_in_every_font()
    print("web: every text's character is in the game's fonts", file=sys.stderr)


if __name__ == "__main__":
    main()
