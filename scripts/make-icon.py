#!/usr/bin/env python3
"""Draws the game's 16 x 16 window icon: a lime and a red paddle with an aqua ball between."""
import struct
import sys
import zlib


def png(width, height, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon():
    size = 16
    field = (40, 48, 64, 255)
    rows = [[field] * size for _ in range(size)]
    for y in range(3, 11):
        rows[y][1] = rows[y][2] = (0, 255, 0, 255)
    for y in range(6, 14):
        rows[y][13] = rows[y][14] = (255, 0, 0, 255)
    cx, cy = 7.5, 7.5
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= 2.6:
                rows[y][x] = (0, 255, 255, 255)
            elif d <= 3.3:
                rows[y][x] = (0, 0, 0, 255)
    return png(size, size, rows)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(icon())
