"""Takes a headless screenshot of every screen into the build folder and checks that each is
drawn (not blank) and differs from the others."""
import hashlib
import os
import struct
import tempfile
import zlib

from board_solver import read_board, solve, play_drops, lose_current_level
from meowsum_driver import Game


def png_pixels(path):
    """Width, height and the RGB(A) rows of a PNG written by the game (8-bit, no interlace)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            chunks["IHDR"] = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks["IHDR"][:10])
    return width, height, colour, zlib.decompress(idat)


def distinct_colours(path):
    width, height, colour, raw = png_pixels(path)
    channels = {2: 3, 6: 4}[colour]
    stride = width * channels + 1
    seen = set()
    for row in range(0, height, 37):
        line = raw[row * stride + 1:(row + 1) * stride]
        for col in range(0, width * channels, channels * 23):
            seen.add(line[col:col + 3])
    return len(seen)


def test_every_screen_draws_its_own_picture():
    out = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "screens")
    os.makedirs(out, exist_ok=True)
    shots = {}

    def shot(g, name):
        path = os.path.join(out, name + ".png")
        g.ok(f"screenshot {path}")
        shots[name] = path

    with tempfile.TemporaryDirectory(prefix="meowsum-screens-") as save:
        with Game(save, seed=5, extra=["--date", "2027-01-05"]) as g:
            shot(g, "main")
            g.ok("tap /Canvas/UI_main/btn_home_map")
            shot(g, "map")
            g.ok("tap /Canvas/UI_map/Card/btn_records")
            shot(g, "records")
            g.ok("tap /Canvas/UI_records/Card/btn_records_close")
            g.ok("tap /Canvas/UI_map/Card/btn_map_close")
            g.ok("tap /Canvas/UI_main/DailyStrip")
            shot(g, "daily")
            g.ok("tap /Canvas/UI_daily/Card/btn_daily_close")
            g.ok("tap /Canvas/UI_main/btn_main_start")
            g.ok("advance 1")
            shot(g, "guide")
            g.ok("advance 5")
            g.ok("tap /Canvas/UI_guide/Card/UI_guide_btn")
            g.ok("advance 0.5")
            shot(g, "play")
            cells, kinds = read_board(g)
            drops = solve(cells, kinds)
            play_drops(g, kinds, drops[:1])
            g.ok("advance 0.25")
            shot(g, "drop")
            play_drops(g, kinds, drops[1:])
            g.ok("advance 2")
            shot(g, "win")
            g.ok("tap /Canvas/UI_Win/Card/btn_nextLevel")
            g.ok("advance 0.5")
            lose_current_level(g)
            shot(g, "lose")
            g.ok("tap /Canvas/UI_Lose/Card/btn_reStartLevel")
            g.ok("tap /Canvas/UI_Game/TopBar/btn_setting")
            shot(g, "settings")
            g.ok("tap /Canvas/UI_setting/Card/btn_setting_shop")
            g.ok("advance 0.3")
            shot(g, "shop_cats")
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_toys")
            shot(g, "shop_toys")
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_bgs")
            shot(g, "shop_bgs")
            g.ok("tap /Canvas/UI_shop/Card/Tabs/btn_cats")
            g.ok("tap /Canvas/UI_shop/Card/ObjPos/#1")  # the cheapest skin: bought
            g.ok("advance 0.5")
            shot(g, "reveal")
            g.ok("tap /Canvas/UI_Get/Card/btn_Close")
            g.ok("tap /Canvas/UI_shop/Card/ObjPos/#7")  # far too dear: a tip
            g.ok("advance 0.4")
            shot(g, "tip")
    digests = {}
    for name, path in shots.items():
        assert distinct_colours(path) > 12, f"{name} looks blank"
        digest = hashlib.sha256(png_pixels(path)[3]).hexdigest()
        assert digest not in digests, f"{name} is the same picture as {digests.get(digest)}"
        digests[digest] = name


def main():
    test_every_screen_draws_its_own_picture()


if __name__ == "__main__":
    main()
