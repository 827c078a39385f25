"""A cat's three states (short, satisfied, over-filled) read without colour vision: each count
stands out from its pill, and under deuteranopia and protanopia every pair of states differs by
a shape (the mark by the numbers) or by a 3:1 contrast of the pill."""
import os
import random
import tempfile

from board_solver import read_board, neighbours, tap_taken_by
from meowsum_driver import Game, start_at
from screen_check import (DEUTERANOPIA, PROTANOPIA, Png, contrast, hex_rgb, luminance, luminance_linear,
                          over, seen_by)

SHOTS = os.path.join(os.path.dirname(os.environ.get("MEOWSUM", "build/meowsum")), "screens")
STATES = ("short", "satisfied", "overfilled")


def plan(cells):
    """Drops of kind 1 after which one cat is short, one exact and, with the last drop, one over."""
    cats = [c for c in cells.values() if c["Type"] == 1]
    slots = [c for c in cells.values() if c["Type"] == 0]

    def totals(drops):
        total = {c["path"]: 0 for c in cats}
        for s in drops:
            for n in neighbours(cells, s["Onex"], s["Oney"]):
                if n["Type"] == 1:
                    total[n["path"]] += (1 + s["addNum"]) * (s["DNum"] + 1)
        return total

    rng = random.Random(1)
    for _ in range(3000):
        order = rng.sample(slots, len(slots))
        for cut in range(1, len(order)):
            drops, last = order[:cut], order[cut]
            before, after = totals(drops), totals(drops + [last])
            if any(before[c["path"]] > c["TypeNum"] for c in cats):
                break
            state = {}
            for c in cats:
                t = after[c["path"]]
                state[c["path"]] = "short" if t < c["TypeNum"] else "satisfied" if t == c["TypeNum"] else "overfilled"
            # Only the last drop over-fills, so every cat is on screen as the level is lost.
            if all(before[c["path"]] <= c["TypeNum"] for c in cats) and set(state.values()) == set(STATES):
                return drops + [last], {s: next(p for p, v in state.items() if v == s) for s in STATES}
    return None


def pill_colour(png, rect):
    """The pill's own colour: the commonest pixel of its middle band left of the numbers."""
    x, y, w, h = (round(v) for v in rect)
    seen = {}
    for yy in range(y + h // 3, y + 2 * h // 3):
        for xx in range(x + max(2, w // 40), x + w // 8):
            p = png.pixel(xx, yy)
            seen[p] = seen.get(p, 0) + 1
    return max(seen, key=seen.get)


def mark_shape(png, rect, matrix):
    """What a viewer with this deficiency sees inside the mark's box (its middle, within the
    rim): the light pixels, as a set."""
    x, y, w, h = (round(v) for v in rect)
    return {(dx, dy) for dy in range(h // 5, h - h // 5) for dx in range(w // 5, w - w // 5)
            if luminance_linear(seen_by(matrix, png.pixel(x + dx, y + dy))) > 0.4}


def shape_distance(a, b):
    """How much two light shapes differ: 0 the same, 1 nothing in common."""
    return len(a ^ b) / max(1, len(a | b))


def test_three_states_differ_by_shape_or_contrast_under_colour_blindness():
    os.makedirs(SHOTS, exist_ok=True)
    shot = os.path.join(SHOTS, "cat_states.png")
    for seed in range(1, 40):
        with tempfile.TemporaryDirectory(prefix="meowsum-states-") as save:
            start_at(save, 12)
            with Game(save, seed=seed) as g:
                g.ok("tap /Canvas/UI_main/btn_main_start")
                cells, kinds = read_board(g)
                found = plan(cells)
                if not found:
                    continue
                drops, cat_of = found
                tap_taken_by(g, dict((k, p) for k, p in kinds)[1])
                for slot in drops:
                    tap_taken_by(g, slot["path"] + "/emptyPos")
                g.ok("advance 0.6")  # the balls have landed; the lose card is 2 s away
                g.ok(f"screenshot {shot}")
                png = Png(shot)
                looks = {}
                for state, cat in cat_of.items():
                    numbers = g.get(cat + "/CatPos/Numbers")
                    text = g.fields(cat + "/CatPos/Numbers/hadNumtext", "Text")
                    tile = hex_rgb(g.fields(cat + "/CatPos/Tile", "Image")["color"])[0]
                    back, alpha = hex_rgb(g.fields(cat + "/CatPos/Numbers", "Image")["color"])
                    ink = hex_rgb(text["color"])[0]
                    ratio = contrast(luminance(ink), luminance(over(back, alpha, tile)))
                    assert ratio >= 4.5, f"{state}: count {ink} on pill {back} is {ratio:.2f}:1"
                    # Where the marks sit, also on the cat that shows none.
                    tile_rect = g.get(cat + "/CatPos/Tile")["rect"]
                    shown_mark = g.get(cat_of["satisfied"] + "/CatPos/satisfiedMark")["rect"]
                    shown_tile = g.get(cat_of["satisfied"] + "/CatPos/Tile")["rect"]
                    mark = [tile_rect[0] + shown_mark[0] - shown_tile[0], tile_rect[1] + shown_mark[1] - shown_tile[1],
                            shown_mark[2], shown_mark[3]]
                    looks[state] = (pill_colour(png, numbers["rect"]), mark)
                    shown = {m: g.active(f"{cat}/CatPos/{m}") for m in ("satisfiedMark", "overMark")}
                    assert shown == {"satisfiedMark": state == "satisfied", "overMark": state == "overfilled"}, state
                assert g.fields(cat_of["satisfied"] + "/CatPos/CatAnime", "SkeletonAnimation")["overlay"] == "manzu"
                for matrix, name in ((DEUTERANOPIA, "deuteranopia"), (PROTANOPIA, "protanopia")):
                    for i, a in enumerate(STATES):
                        for b in STATES[i + 1:]:
                            pills = contrast(luminance_linear(seen_by(matrix, looks[a][0])),
                                             luminance_linear(seen_by(matrix, looks[b][0])))
                            differ = shape_distance(mark_shape(png, looks[a][1], matrix),
                                                    mark_shape(png, looks[b][1], matrix))
                            assert pills >= 3 or differ >= 0.5, \
                                f"{name}: {a} and {b} differ by {pills:.2f}:1 and by {differ:.0%} of the marks' shapes"
                return
    raise AssertionError("no seed gave a board with all three states")
