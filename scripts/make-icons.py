#!/usr/bin/env python3
"""Draws the program's icon: data/icons/verbosa.svg and the PNG sizes of the
hicolor theme (data/icons/<N>/verbosa.png), from one list of shapes so that
the two never differ. Needs nothing beyond Python; run it after changing the
shapes and commit what it writes."""
import os
import struct
import zlib

# Shapes on a 256 x 256 canvas: rounded rectangles (x, y, w, h, radius) and
# circles (cx, cy, r), painted in order.
SHAPES = [
    ("rect", (8, 8, 240, 240, 48), (0x2E, 0x6D, 0xB4)),      # the page
    ("rect", (44, 58, 168, 26, 13), (0xFF, 0xFF, 0xFF)),     # lines of text
    ("rect", (44, 115, 128, 26, 13), (0xFF, 0xFF, 0xFF)),
    ("rect", (44, 172, 96, 26, 13), (0xFF, 0xFF, 0xFF)),
    ("circle", (190, 185, 30), (0xF5, 0xB3, 0x2E)),          # the new variant
]
SIZES = [16, 24, 32, 48, 64, 128, 256]
HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "icons")


def inside(shape, x, y):
    kind, g, _ = shape
    if kind == "circle":
        cx, cy, r = g
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    rx, ry, w, h, rad = g
    if x < rx or x > rx + w or y < ry or y > ry + h:
        return False
    nx = min(max(x, rx + rad), rx + w - rad)
    ny = min(max(y, ry + rad), ry + h - rad)
    return (x - nx) ** 2 + (y - ny) ** 2 <= rad * rad


def render(size, samples=4):
    scale = 256 / size
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    colour = None
                    for shape in SHAPES:
                        if inside(shape, x, y):
                            colour = shape[2]
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = samples * samples
            if acc[3] == 0:
                row += bytes(4)
            else:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]),
                              round(acc[2] / acc[3]), round(255 * acc[3] / n)])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
             'viewBox="0 0 256 256">']
    for kind, g, c in SHAPES:
        fill = "#%02X%02X%02X" % c
        if kind == "circle":
            parts.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (g + (fill,)))
        else:
            parts.append('  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
                         % (g + (fill,)))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


if __name__ == "__main__":
    with open(os.path.join(HERE, "verbosa.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        folder = os.path.join(HERE, str(size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "verbosa.png"), "wb") as f:
            f.write(render(size))
