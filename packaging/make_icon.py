#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the game's 256x256 icon: the island in its sea under a violet sky, a palm, and the
crew's rocket on its pad. Plain python3, no imaging library: shapes are tested per sample,
four by four samples per pixel, and written as an RGBA PNG.

    python3 packaging/make_icon.py packaging/org.liftoffisle.LiftoffIsle.png
"""
import math
import struct
import sys
import zlib

SIZE = 256
SAMPLES = 4


def hex_colour(text, alpha=255):
    return (int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16), alpha)


SKY_TOP = hex_colour("#3b2a6e")
SKY_LOW = hex_colour("#d77fa1")
SEA = hex_colour("#2e8fb8")
SEA_FOAM = hex_colour("#bfeaf2")
SAND = hex_colour("#f1d49a")
GRASS = hex_colour("#5aa351")
TRUNK = hex_colour("#8a5a2b")
LEAF = hex_colour("#2f7d3b")
HULL = hex_colour("#eef1f5")
TRIM = hex_colour("#d9463b")
WINDOW = hex_colour("#5b7fa6")
FLAME = hex_colour("#ffb13b")
PAD = hex_colour("#7d8591")


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def in_rect(x, y, x0, y0, x1, y1):
    return x0 <= x <= x1 and y0 <= y <= y1


def in_triangle(x, y, a, b, c):
    def side(p, q):
        return (x - q[0]) * (p[1] - q[1]) - (p[0] - q[0]) * (y - q[1])

    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def in_leaf(x, y, cx, cy, angle, length, width):
    # An ellipse turned by `angle`, starting at the palm's top.
    dx, dy = x - cx, y - cy
    u = dx * math.cos(angle) + dy * math.sin(angle) - length / 2
    v = -dx * math.sin(angle) + dy * math.cos(angle)
    return (u / (length / 2)) ** 2 + (v / width) ** 2 <= 1.0


def colour_at(x, y):
    """The colour of one sample; None outside the rounded square."""
    r = 44  # corner radius of the icon's square
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    # Rocket, in front of everything: body, nose, fins, window, flame.
    if in_triangle(x, y, (170, 58), (155, 92), (185, 92)):
        return TRIM
    if in_ellipse(x, y, 170, 122, 9, 9):
        return WINDOW
    if in_rect(x, y, 155, 92, 185, 170):
        return HULL
    if in_triangle(x, y, (155, 140), (155, 172), (140, 174)) or in_triangle(
            x, y, (185, 140), (185, 172), (200, 174)):
        return TRIM
    if in_triangle(x, y, (160, 170), (180, 170), (170, 190)):
        return FLAME
    if in_rect(x, y, 146, 186, 194, 194):
        return PAD
    # Palm: leaves, then trunk.
    top = (84, 104)
    for angle in (-2.8, -2.1, -1.2, -0.4, 0.3):
        if in_leaf(x, y, top[0], top[1], angle, 48, 9):
            return LEAF
    bend = 84 + (y - 104) * 0.12
    if 104 <= y <= 182 and abs(x - bend) <= 5:
        return TRUNK
    # Island: grass over sand, a ring of foam, the sea, the sky.
    if in_ellipse(x, y, 128, 184, 92, 26):
        return GRASS if in_ellipse(x, y, 122, 182, 70, 16) and y < 186 else SAND
    if in_ellipse(x, y, 128, 190, 106, 32):
        return SEA_FOAM
    if y > 176:
        return SEA
    t = y / 176
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray([0])  # filter type: none
        for px in range(SIZE):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c is None:
                        continue
                    alpha = c[3] if len(c) == 4 else 255
                    for i in range(3):
                        total[i] += c[i] * alpha
                    total[3] += alpha
            n = SAMPLES * SAMPLES
            a = total[3] / n
            if total[3] == 0:
                row += bytes(4)
            else:
                row += bytes([round(total[i] / total[3]) for i in range(3)] + [round(a)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "org.liftoffisle.LiftoffIsle.png"
    with open(out, "wb") as f:
        f.write(png(render()))
