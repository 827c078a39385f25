"""The over-filled cat reads for every eye, on the rendered pixels: under deuteranopia and
protanopia its count stands out from its pill by 4.5:1 (the digits keep their pure red; their
ring is what meets the pill), its pill and a satisfied cat's pill are 3:1 apart, and its pill
has a frame of its own that stands out from the cat's tile."""
import os
import tempfile

from board_solver import read_board, tap_taken_by
from meowsum_driver import Game, start_at
from screen_check import DEUTERANOPIA, PROTANOPIA, Png, contrast, luminance, luminance_linear, seen_by
from test_cat_states import SHOTS, pill_colour, plan
from contrast_measure import clip, commonest, distance, pixels_in, side_bands

EYES = (("normal", None), ("deuteranopia", DEUTERANOPIA), ("protanopia", PROTANOPIA))
RED = (255, 0, 0)


def seen(matrix, rgb):
    return luminance(rgb) if matrix is None else luminance_linear(seen_by(matrix, rgb))


def apart(matrix, a, b):
    return contrast(seen(matrix, a), seen(matrix, b))


def digits_edge(png, rect):
    """What the digits' red meets: the commonest colour within 2 pixels of a red pixel of the
    count that is no red itself (the pill, when nothing rings the digits)."""
    x0, y0, x1, y1 = clip(png, rect)
    red = {(x, y) for y in range(y0, y1) for x in range(x0, x1) if distance(png.pixel(x, y), RED) <= 24}
    near = {(x + dx, y + dy) for x, y in red for dx in range(-2, 3) for dy in range(-2, 3)} - red
    return commonest([png.pixel(x, y) for x, y in near if 0 <= x < png.width and 0 <= y < png.height
                      and distance(png.pixel(x, y), RED) > 40])


def test_an_over_filled_cat_reads_for_every_eye():
    os.makedirs(SHOTS, exist_ok=True)
    shot = os.path.join(SHOTS, "colour_blind.png")
    for seed in range(1, 40):
        with tempfile.TemporaryDirectory(prefix="meowsum-eyes-") as save:
            start_at(save, 12)
            with Game(save, seed=seed) as g:
                g.ok("tap /Canvas/UI_main/btn_main_start")
                cells, kinds = read_board(g)
                found = plan(cells)
                if not found:
                    continue
                drops, cat_of = found
                tap_taken_by(g, dict(kinds)[1])
                for slot in drops:
                    tap_taken_by(g, slot["path"] + "/emptyPos")
                g.ok("advance 0.6")  # the balls have landed; the lose card is 2 s away
                g.ok(f"screenshot {shot}")
                png = Png(shot)
                over, exact = cat_of["overfilled"], cat_of["satisfied"]
                count = g.get(over + "/CatPos/Numbers/hadNumtext")
                assert g.fields(over + "/CatPos/Numbers/hadNumtext", "Text")["color"] == [1, 0, 0, 1]
                assert g.fields(exact + "/CatPos/Numbers/hadNumtext", "Text")["color"] == [0, 1, 0, 1]
                pill = pill_colour(png, g.get(over + "/CatPos/Numbers")["rect"])
                exact_pill = pill_colour(png, g.get(exact + "/CatPos/Numbers")["rect"])
                assert min(distance(p, RED) for p in pixels_in(png, count["rect"])) <= 24, "the digits are drawn red"
                edge = digits_edge(png, count["rect"])
                assert edge is not None, "the over-filled digits meet the pill with their red alone"
                numbers = g.get(over + "/CatPos/Numbers")["rect"]
                # The frame's outer ring, 5 to 6 design pixels out from the pill.
                scale = numbers[2] / 96
                ring = (round(5 * scale), round(6 * scale))
                frame = commonest(side_bands(png, numbers, ring))
                tile = pill_colour(png, g.get(over + "/CatPos/Tile")["rect"])
                exact_frame = commonest(side_bands(png, g.get(exact + "/CatPos/Numbers")["rect"], ring))
                for name, matrix in EYES:
                    assert apart(matrix, edge, pill) >= 4.5, \
                        f"{name}: the over-filled count {edge} on {pill} is {apart(matrix, edge, pill):.2f}:1"
                    assert apart(matrix, frame, tile) >= 3, \
                        f"{name}: the over-filled pill's frame {frame} on the tile {tile}: {apart(matrix, frame, tile):.2f}:1"
                    if matrix is not None:
                        assert apart(matrix, pill, exact_pill) >= 3, \
                            f"{name}: pills {pill} and {exact_pill} are {apart(matrix, pill, exact_pill):.2f}:1 apart"
                assert distance(exact_frame, frame) > 40, "the frame is the over-filled pill's own"
                return
    raise AssertionError("no seed gave a board with all three states")
