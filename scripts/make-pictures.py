#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws every picture of the game and its desktop icons, with nothing but the standard library.

Run it from anywhere; it rewrites the PNGs under src/resources/pictures and packaging/icons.
Shapes are tested at 4 x 4 points in each pixel, so their edges are smoothed.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SAMPLES = 4

LIME = (0, 255, 0, 255)
RED = (255, 0, 0, 255)
AQUA = (0, 255, 255, 255)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
FIELD = (40, 48, 64, 255)


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def window_icon():
    """The main window's 16 x 16 icon, drawn pixel by pixel: two paddles and the ball."""
    size = 16
    rows = [[FIELD] * size for _ in range(size)]
    for y in range(3, 11):
        rows[y][1] = rows[y][2] = LIME
    for y in range(6, 14):
        rows[y][13] = rows[y][14] = RED
    cx, cy = 7.5, 7.5
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= 2.6:
                rows[y][x] = AQUA
            elif d <= 3.3:
                rows[y][x] = BLACK
    return png(size, size, rows)


# Shapes: a bounding box (x0, y0, x1, y1) and a test whether a point lies inside.

class Shape:
    def __init__(self, box, inside):
        self.box, self.inside = box, inside


def circle(cx, cy, r):
    return Shape((cx - r, cy - r, cx + r, cy + r),
                 lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius
    return Shape((x0, y0, x1, y1), inside)


def line(x0, y0, x1, y1, width):
    """A stroke with round ends."""
    r = width / 2
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= r * r
    return Shape((min(x0, x1) - r, min(y0, y1) - r, max(x0, x1) + r, max(y0, y1) + r), inside)


def polygon(points):
    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return Shape((min(xs), min(ys), max(xs), max(ys)), inside)


def arc(cx, cy, r_inner, r_outer, start, end):
    """Part of a ring from angle start to end, in degrees, counter-clockwise from 3 o'clock."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not r_inner * r_inner <= d2 <= r_outer * r_outer:
            return False
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (angle - start) % 360 <= (end - start) % 360
    return Shape((cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer), inside)


def minus(shape, hole):
    return Shape(shape.box, lambda x, y: shape.inside(x, y) and not hole.inside(x, y))


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]

    def fill(self, shape, colour):
        x0, y0, x1, y1 = shape.box
        step = 1 / SAMPLES
        for py in range(max(0, math.floor(y0)), min(self.height, math.ceil(y1) + 1)):
            for px in range(max(0, math.floor(x0)), min(self.width, math.ceil(x1) + 1)):
                hits = sum(shape.inside(px + (i + 0.5) * step, py + (j + 0.5) * step)
                           for i in range(SAMPLES) for j in range(SAMPLES))
                if hits:
                    self.blend(px, py, colour, hits / SAMPLES ** 2)

    def blend(self, x, y, colour, coverage):
        r, g, b, a = self.pixels[y][x]
        alpha = colour[3] / 255 * coverage
        out = alpha + a * (1 - alpha)
        if out > 0:
            mix = [(c / 255 * alpha + d * a * (1 - alpha)) / out
                   for c, d in zip(colour[:3], (r, g, b))]
            self.pixels[y][x] = (*mix, out)

    def outlined(self, shape, colour, outline, width):
        """Fills the shape with the outline's colour, then its inside, grown inwards by width."""
        self.fill(shape, outline)
        self.fill(inset(shape, width), colour)

    def png(self):
        rows = [[tuple(round(c * 255) for c in px) for px in row] for row in self.pixels]
        return png(self.width, self.height, rows)


def inset(shape, width):
    """The points of a shape whose every neighbour at the given distance is inside it too."""
    offsets = [(width * math.cos(k * math.pi / 8), width * math.sin(k * math.pi / 8))
               for k in range(16)]
    return Shape(shape.box, lambda x, y: all(shape.inside(x + dx, y + dy) for dx, dy in offsets))


def desktop_icon(size):
    """The game's icon for the desktop: the window icon's paddles and ball, drawn to any size."""
    s = size / 64
    c = Canvas(size, size)
    c.outlined(rect(2 * s, 2 * s, 62 * s, 62 * s, 10 * s), FIELD, (20, 24, 34, 255), 2 * s)
    for k in range(5):
        c.fill(rect(31 * s, (8 + 11 * k) * s, 33 * s, (13 + 11 * k) * s), (90, 100, 120, 255))
    c.fill(rect(7 * s, 12 * s, 13 * s, 38 * s, 2 * s), LIME)
    c.fill(rect(51 * s, 26 * s, 57 * s, 52 * s, 2 * s), RED)
    c.outlined(circle(31 * s, 30 * s, 8 * s), AQUA, BLACK, max(1.0, 2 * s))
    return c.png()


def how_to_play_icon():
    """13 x 16: a sheet of paper with a question mark."""
    c = Canvas(13, 16)
    sheet = polygon([(0.5, 0.5), (8.5, 0.5), (12.5, 4.5), (12.5, 15.5), (0.5, 15.5)])
    c.outlined(sheet, (252, 252, 248, 255), (96, 104, 120, 255), 1)
    c.fill(polygon([(8.5, 0.5), (8.5, 4.5), (12.5, 4.5)]), (200, 204, 212, 255))
    blue = (30, 90, 200, 255)
    c.fill(arc(6.3, 6.2, 1.3, 3.0, -70, 190), blue)
    c.fill(line(7.6, 8.3, 6.3, 9.6, 1.7), blue)
    c.fill(line(6.3, 9.6, 6.3, 10.4, 1.7), blue)
    c.fill(circle(6.3, 12.9, 1.05), blue)
    return c.png()


def about_icon():
    """16 x 16: a blue disc with a white letter i."""
    c = Canvas(16, 16)
    c.outlined(circle(8, 8, 7.6), (40, 110, 210, 255), (20, 60, 140, 255), 1)
    c.fill(circle(8, 4.4, 1.35), WHITE)
    c.fill(rect(7, 6.6, 9, 12.2), WHITE)
    c.fill(rect(6, 6.6, 9, 7.6), WHITE)
    c.fill(rect(6, 11.4, 10, 12.4), WHITE)
    return c.png()


def cross_mark():
    """17 x 17: a red cross."""
    c = Canvas(17, 17)
    red = (210, 30, 30, 255)
    c.fill(line(4, 4, 13, 13, 3.2), red)
    c.fill(line(13, 4, 4, 13, 3.2), red)
    return c.png()


def error_mark():
    """19 x 17: an amber triangle with an exclamation mark."""
    c = Canvas(19, 17)
    c.outlined(polygon([(9.5, 0.6), (18.6, 16.4), (0.4, 16.4)]), (250, 180, 20, 255),
               (150, 90, 0, 255), 1)
    c.fill(line(9.5, 6, 9.5, 10.5, 2), BLACK)
    c.fill(circle(9.5, 13.4, 1.15), BLACK)
    return c.png()


def tick_mark():
    """18 x 19: a green tick."""
    c = Canvas(18, 19)
    green = (30, 160, 60, 255)
    c.fill(line(3, 10.5, 7, 15, 3.2), green)
    c.fill(line(7, 15, 15, 3.5, 3.2), green)
    return c.png()


def check_button_picture():
    """29 x 28: a magnifying glass over a down arrow, for "Check for updates"."""
    c = Canvas(29, 28)
    c.fill(circle(11.5, 11.5, 8.2), (200, 225, 250, 200))
    green = (30, 150, 60, 255)
    c.fill(line(11.5, 6.5, 11.5, 13, 2.2), green)
    c.fill(polygon([(7.5, 11.5), (15.5, 11.5), (11.5, 16)]), green)
    c.fill(minus(circle(11.5, 11.5, 10.2), circle(11.5, 11.5, 8.0)), (70, 80, 96, 255))
    c.fill(line(19, 19, 25.5, 25.5, 4.2), (110, 70, 40, 255))
    return c.png()


# A five-by-seven letter for the key caps of the About picture.
GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}


def about_picture():
    """211 x 154: the game's court over a keyboard whose playing keys wear the paddles' colours."""
    c = Canvas(211, 154)
    c.outlined(rect(8, 2, 203, 52, 5), FIELD, (20, 24, 34, 255), 1.5)
    for k in range(8):
        c.fill(rect(104.5, 7 + 5.5 * k, 106.5, 10 + 5.5 * k), (90, 100, 120, 255))
    c.fill(rect(13, 12, 17, 36, 1), LIME)
    c.fill(rect(194, 20, 198, 44, 1), RED)
    for k in range(6):
        c.fill(circle(24 + 13 * k, 27 - 1.2 * k, 1.1), (200, 210, 230, 120 + 20 * k))
    c.outlined(circle(110, 19, 4.5), AQUA, BLACK, 1)

    c.outlined(rect(3, 59, 208, 151, 8), (190, 196, 206, 255), (110, 116, 128, 255), 1.5)
    unit, left, top, pitch = 13, 8, 64, 17
    rows = [
        [1] * 13 + [2],
        [1.5] + [1] * 12 + [1.5],
        [1.75] + [1] * 11 + [2.25],
        [2.25] + [1] * 10 + [1.75, 1],
        [1.25, 1.25, 1.25, 6.25, 1, 1, 1, 1, 1],
    ]
    special = {(1, 1): ("Q", LIME), (2, 1): ("A", LIME), (3, 12): ("up", RED), (4, 7): ("down", RED)}
    for r, widths in enumerate(rows):
        x = left
        for k, w in enumerate(widths):
            x0, y0, x1, y1 = x + 0.8, top + r * pitch, x + w * unit - 0.8, top + r * pitch + 14
            label, cap = special.get((r, k), (None, (250, 250, 252, 255)))
            c.fill(rect(x0, y0 + 1.5, x1, y1 + 1.5, 2), (120, 126, 140, 255))
            c.fill(rect(x0, y0, x1, y1, 2), cap)
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            if label in GLYPHS:
                for gy, glyph_row in enumerate(GLYPHS[label]):
                    for gx, bit in enumerate(glyph_row):
                        if bit == "#":
                            gx0, gy0 = math.floor(cx) - 2 + gx, math.floor(cy) - 3 + gy
                            c.fill(rect(gx0, gy0, gx0 + 1, gy0 + 1), BLACK)
            elif label == "up":
                c.fill(polygon([(cx, cy - 3.5), (cx + 4, cy + 2.5), (cx - 4, cy + 2.5)]), BLACK)
            elif label == "down":
                c.fill(polygon([(cx, cy + 3.5), (cx + 4, cy - 2.5), (cx - 4, cy - 2.5)]), BLACK)
            x += w * unit
    return c.png()


def write(path, data):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    pictures = "src/resources/pictures/"
    write(pictures + "tavorin16.png", window_icon())
    write(pictures + "howto-icon.png", how_to_play_icon())
    write(pictures + "about-icon.png", about_icon())
    write(pictures + "about-picture.png", about_picture())
    write(pictures + "update-cross.png", cross_mark())
    write(pictures + "update-error.png", error_mark())
    write(pictures + "update-tick.png", tick_mark())
    write(pictures + "update-check.png", check_button_picture())
    write("packaging/icons/tavorin-16.png", window_icon())
    for size in (32, 48, 64, 128, 256):
        write(f"packaging/icons/tavorin-{size}.png", desktop_icon(size))
