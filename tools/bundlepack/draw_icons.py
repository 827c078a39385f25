#!/usr/bin/env python3
"""Draws the UI icons of the atlas "UIIcons" as PNG files (data/bundles/icons/UIIcons.spriteatlas/).

Each icon is a few filled shapes with a dark outline, supersampled for smooth edges.
Standard library only. Run again after changing a shape; bundlepack packs the results.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 48
SAMPLES = 4  # per axis
OUTLINE = (70, 45, 30)


def png(path, pixels):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(shape):
    """shape(x, y) in [-1, 1]^2 returns a colour or None; averaged over the samples."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = ((px + (sx + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    y = ((py + (sy + 0.5) / SAMPLES) / SIZE) * 2 - 1
                    c = shape(x, y)
                    if c:
                        acc = [acc[0] + c[0], acc[1] + c[1], acc[2] + c[2], acc[3] + 255]
            n = SAMPLES * SAMPLES
            hits = acc[3] // 255
            if hits:
                row.append((acc[0] // hits, acc[1] // hits, acc[2] // hits, acc[3] // n))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def outlined(inside, fill, width=0.09):
    """Fill where inside(x, y) holds, outline where it holds for the grown shape only."""
    def shape(x, y):
        if inside(x, y, 0.0):
            return fill(x, y)
        if inside(x, y, width):
            return OUTLINE
        return None
    return shape


def circle(cx, cy, r):
    return lambda x, y, grow: (x - cx) ** 2 + (y - cy) ** 2 <= (r + grow) ** 2


def coin():
    def fill(x, y):
        inner = x * x + y * y <= 0.5 ** 2
        return (250, 200, 60) if inner else (230, 160, 40)
    return outlined(circle(0, 0, 0.8), fill)


def heart():
    def inside(x, y, grow):
        x, y = x / (1 + grow), -y / (1 + grow) + 0.1
        return (x * x + y * y - 0.5) ** 3 - x * x * y ** 3 * 1.2 <= 0
    shine = circle(-0.38, -0.35, 0.14)
    return outlined(inside, lambda x, y: (255, 200, 205) if shine(x, y, 0) else (235, 80, 90))


def star():
    def inside(x, y, grow):
        a = math.atan2(y, x) + math.pi / 2
        r = math.hypot(x, y)
        k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
        edge = 0.42 + (0.88 - 0.42) * abs(1 - 2 * k) ** 1.6
        return r <= edge + grow
    return outlined(inside, lambda x, y: (255, 215, 70))


def paw():
    pads = [circle(0, 0.32, 0.4), circle(-0.6, -0.22, 0.19), circle(-0.22, -0.6, 0.19),
            circle(0.22, -0.6, 0.19), circle(0.6, -0.22, 0.19)]
    return outlined(lambda x, y, g: any(p(x, y, g) for p in pads), lambda x, y: (250, 170, 180))


def gear():
    def inside(x, y, grow):
        r = math.hypot(x, y)
        a = math.atan2(y, x)
        tooth = 0.82 if math.cos(8 * a) > 0.2 - 3 * grow else 0.64
        return 0.25 - grow <= r <= tooth + grow
    return outlined(inside, lambda x, y: (150, 170, 190))


ICONS = {"coin": coin, "heart": heart, "star": star, "paw": paw, "gear": gear}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "data", "bundles", "icons", "UIIcons.spriteatlas")
    os.makedirs(out, exist_ok=True)
    for name, make in ICONS.items():
        png(os.path.join(out, name + ".png"), render(make()))


if __name__ == "__main__":
    main()
