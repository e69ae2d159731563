# SPDX-License-Identifier: MIT
"""A picture of the whole screen in 8-bit PPM, as the desktop tests take it (grim, GNOME Shell's and
KWin's screenshots), and where colours stand in it. Copied beside each play by its runner."""


class ScreenPicture:
    def __init__(self, ppm):
        fields = ppm.split(maxsplit=4)
        if len(fields) < 5 or fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError("the picture is no 8-bit PPM")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def box(self, colour, rect=None, width=1):
        """The smallest (left, top, right, bottom) holding every run of at least width pixels of
        that colour in a row inside rect (x, y, width, height), the whole screen without one;
        None if there is none."""
        wanted = bytes(colour) * width
        x, y, columns, rows = rect or (0, 0, self.width, self.height)
        left = top = right = bottom = None
        for row in range(max(y, 0), min(y + rows, self.height)):
            start = (row * self.width + max(x, 0)) * 3
            end = (row * self.width + min(x + columns, self.width)) * 3
            at = self.pixels.find(wanted, start, end)
            while at != -1 and (at - start) % 3:
                at = self.pixels.find(wanted, at + 1, end)
            if at == -1:
                continue
            last = self.pixels.rfind(wanted, start, end)
            while (last - start) % 3:
                last = self.pixels.rfind(wanted, start, last + len(wanted) - 1)
            column, last_column = (at - start) // 3 + x, (last - start) // 3 + x + width - 1
            top = row if top is None else top
            bottom = row
            left = column if left is None else min(left, column)
            right = last_column if right is None else max(right, last_column)
        return None if top is None else (left, top, right, bottom)

    def changed(self, before, rect):
        """The smallest (left, top, right, bottom) holding every pixel inside rect (x, y, width,
        height) that differs from the picture before; None if none does."""
        x, y, columns, rows = rect
        x, right_edge = max(x, 0), min(x + columns, self.width)
        left = top = right = bottom = None
        for row in range(max(y, 0), min(y + rows, self.height)):
            start, end = (row * self.width + x) * 3, (row * self.width + right_edge) * 3
            now, then = self.pixels[start:end], before.pixels[start:end]
            if now == then:
                continue
            differing = [i // 3 for i in range(0, len(now), 3) if now[i:i + 3] != then[i:i + 3]]
            top = row if top is None else top
            bottom = row
            left = differing[0] + x if left is None else min(left, differing[0] + x)
            right = differing[-1] + x if right is None else max(right, differing[-1] + x)
        return None if top is None else (left, top, right, bottom)

    def pixel(self, x, y):
        at = (y * self.width + x) * 3
        return tuple(self.pixels[at:at + 3])
