"""Measures a shown screen on its pixels: each text's ink against what is behind it, each
button's fill or edge against what is around it (WCAG 2 contrast)."""
from screen_check import contrast, hex_rgb, luminance, over

LARGE_TEXT = 66  # design pixels: from this size text needs 3:1, below it 4.5:1
TEXT_FIGURE, LARGE_FIGURE, BUTTON_FIGURE = 4.5, 3.0, 3.0


def commonest(colours):
    seen = {}
    for c in colours:
        seen[c] = seen.get(c, 0) + 1
    return max(seen, key=seen.get) if seen else None


def clip(png, rect):
    x, y, w, h = rect
    x0, y0 = max(0, round(x)), max(0, round(y))
    x1, y1 = min(png.width, round(x + w)), min(png.height, round(y + h))
    return x0, y0, x1, y1


def pixels_in(png, rect):
    x0, y0, x1, y1 = clip(png, rect)
    return [png.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


def distance(a, b):
    return max(abs(p - q) for p, q in zip(a, b))


def text_figure(png, shown):
    """(ratio, needed, ink, back) for one text: the back is the commonest pixel of its rect, the
    ink its colour as drawn over that back, or its outline's where it has one and that stands
    out more, since the outline is what meets the back. The ink must be on screen: a text
    hidden under something is no text a player reads."""
    fields = shown["kinds"]["Text"]
    inside = pixels_in(png, shown["rect"])
    back = commonest(inside)
    ink, alpha = hex_rgb(fields["color"])
    ink = over(ink, alpha, back)
    drawn = min(distance(p, ink) for p in inside)
    assert drawn <= 24, f"{shown['path']} ({fields['text']}): its ink {ink} is nowhere in its rect"
    if fields.get("outlineWidth", 0) > 0:
        edge, edge_alpha = hex_rgb(fields["outlineColor"])
        edge = over(edge, edge_alpha, back)
        if contrast(luminance(edge), luminance(back)) > contrast(luminance(ink), luminance(back)):
            ink = edge
    size = fields["fontSize"] * abs(shown["scale"][1])
    needed = LARGE_FIGURE if size >= LARGE_TEXT else TEXT_FIGURE
    return contrast(luminance(ink), luminance(back)), needed, ink, back


def side_bands(png, rect, offsets):
    """The pixels at these distances outside (positive) or inside (negative) a rect's sides, along
    the middle half of each side, clear of rounded corners."""
    x, y, w, h = rect
    out = []
    for d in offsets:
        for t in range(round(w / 4), round(3 * w / 4)):
            for yy in (y - d, y + h - 1 + d):
                if 0 <= x + t < png.width and 0 <= yy < png.height:
                    out.append(png.pixel(round(x + t), round(yy)))
        for t in range(round(h / 4), round(3 * h / 4)):
            for xx in (x - d, x + w - 1 + d):
                if 0 <= xx < png.width and 0 <= y + t < png.height:
                    out.append(png.pixel(round(xx), round(y + t)))
    return out


def button_figure(png, shown):
    """(ratio, fill, edge, around) for one button: its fill (the commonest pixel inside), its
    edge (the commonest pixel of a band just inside its sides) and what is around it (just
    outside its sides); the better of fill and edge counts."""
    rect = shown["rect"]
    fill = commonest(pixels_in(png, rect))
    edge = commonest(side_bands(png, rect, (-2, -3, -4)))
    around = commonest(side_bands(png, rect, (1, 2)))
    if around is None:
        return None
    ratio = max(contrast(luminance(fill), luminance(around)), contrast(luminance(edge), luminance(around)))
    return ratio, fill, edge, around
