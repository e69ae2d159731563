#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a Wayland session as a player would: real keys typed with wtype, and what
the screen shows read from pictures taken with grim. Run by tests/wayland/run inside sway.
Arguments: the game's program, then its menu entry (.desktop file)."""
import json
import os
import subprocess
import sys
import time

PADDLE1 = (0, 255, 0)  # clLime
PADDLE2 = (255, 0, 0)  # clRed
BALL = (0, 255, 255)  # clAqua
STEP = 20
CLOSES = 10
GAME = None  # the game's process, ended on a failure


def fail(message):
    print("wayland: " + message)
    if GAME and GAME.poll() is None:
        GAME.kill()
    sys.exit(1)


def sway_windows():
    tree = json.loads(subprocess.run(["swaymsg", "-r", "-t", "get_tree"], check=True,
                                     capture_output=True, text=True).stdout)
    found = []
    nodes = [tree]
    while nodes:
        node = nodes.pop()
        if node.get("app_id") is not None or node.get("shell") is not None:
            found.append(node)
        nodes += node.get("nodes", []) + node.get("floating_nodes", [])
    return found


class Picture:
    """The whole screen, as grim saves it in PPM."""

    def __init__(self):
        data = subprocess.run(["grim", "-t", "ppm", "-"], check=True,
                              capture_output=True).stdout
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            fail("grim gave no 8-bit PPM picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def box(self, colour, rect):
        """The smallest (left, top, right, bottom) holding every pixel of that colour inside
        rect (x, y, width, height), or None."""
        wanted = bytes(colour)
        x, y, width, height = rect
        left = top = right = bottom = None
        for row in range(max(y, 0), min(y + height, self.height)):
            start = (row * self.width + max(x, 0)) * 3
            end = (row * self.width + min(x + width, self.width)) * 3
            at = self.pixels.find(wanted, start, end)
            while at != -1 and (at - start) % 3:
                at = self.pixels.find(wanted, at + 1, end)
            if at == -1:
                continue
            last = self.pixels.rfind(wanted, start, end)
            while (last - start) % 3:
                last = self.pixels.rfind(wanted, start, last + 2)
            column, last_column = (at - start) // 3 + x, (last - start) // 3 + x
            top = row if top is None else top
            bottom = row
            left = column if left is None else min(left, column)
            right = last_column if right is None else max(right, last_column)
        return None if top is None else (left, top, right, bottom)


class Game:
    def __init__(self, program, window_class, platform=None):
        global GAME
        environment = dict(os.environ, QT_QPA_PLATFORM=platform) if platform else None
        self.process = GAME = subprocess.Popen([program], env=environment)
        self.window = self.wait_for_window(window_class)
        r = self.window["rect"]
        self.rect = (r["x"], r["y"], r["width"], r["height"])

    def wait_for_window(self, window_class):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                fail(f"the game ended at start with {self.process.returncode}")
            for window in sway_windows():
                if window.get("name") == "Tavorin!" and window.get("focused"):
                    if window.get("shell") != "xdg_shell":
                        fail(f"the window is not a native Wayland one: {window.get('shell')}")
                    # A desktop finds the menu entry (its icon, its name) by the app id.
                    if window.get("app_id") != window_class:
                        fail(f"the window's app id {window.get('app_id')!r} is not the menu "
                             f"entry's StartupWMClass {window_class!r}")
                    return window
            time.sleep(0.1)
        fail("no focused window \"Tavorin!\" came up")

    def look(self):
        """Where the two paddles' tops are, and the ball's box, on the screen now."""
        picture = Picture()
        paddle1 = picture.box(PADDLE1, self.rect)
        paddle2 = picture.box(PADDLE2, self.rect)
        return (paddle1 and paddle1[1], paddle2 and paddle2[1],
                picture.box(BALL, self.rect), paddle1, paddle2)

    def wait_until(self, what, condition):
        deadline = time.monotonic() + 10
        seen = None
        while time.monotonic() < deadline:
            seen = self.look()
            if condition(seen):
                return seen
            time.sleep(0.05)
        fail(f"{what}: the screen shows paddle tops {seen[0]} and {seen[1]}, ball {seen[2]}")

    def close(self):
        subprocess.run(["swaymsg", "-q", f"[pid={self.process.pid}] kill"], check=True)
        try:
            status = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail("the game did not end when its window was closed")
        if status != 0:
            fail(f"the game ended with {status} when its window was closed")


def type_keys(*keys):
    # One wtype call for the whole sequence: each call brings a keyboard of its own, whose
    # first key can be lost while the game takes in its keymap, hence the pause first.
    subprocess.run(["wtype", "-s", "300", "-d", "30", *keys], check=True)


def desktop_entry(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line.rstrip("\n").split("=", 1)[1]
    fail(f"{path} has no {key}")


# Each row: what is typed, then how far it moves player 1's and player 2's paddles, in the game
# that the rows before it left.
KEY_ROWS = [
    ("Q", ["q"], -STEP, 0),
    ("A twice", ["aa"], 2 * STEP, 0),
    ("Shift+Q", ["-M", "shift", "q", "-m", "shift"], -STEP, 0),
    ("up arrow", ["-k", "Up"], 0, -STEP),
    ("down arrow twice", ["-k", "Down", "-k", "Down"], 0, 2 * STEP),
    # Z moves nothing; the A after it shows when Z has been taken in.
    ("unbound Z, then A", ["z", "a"], STEP, 0),
]


def main():
    program, desktop = sys.argv[1], sys.argv[2]
    game = Game(program, desktop_entry(desktop, "StartupWMClass"))
    paddle1, paddle2, ball, box1, box2 = game.wait_until(
        "the game's first picture", lambda seen: None not in seen[:3])
    if box1[3] - box1[1] + 1 != 60 or box2[3] - box2[1] + 1 != 60 or paddle1 != paddle2:
        fail(f"the paddles stand at {box1} and {box2} at start, not side by side, 60 high")

    for name, keys, move1, move2 in KEY_ROWS:
        paddle1 += move1
        paddle2 += move2
        type_keys(*keys)
        game.wait_until(f"{name} should leave the paddles' tops at {paddle1} and {paddle2}",
                        lambda seen: seen[:2] == (paddle1, paddle2))

    # Play! has the keyboard focus at start; Space presses it. Play! itself moves the ball one
    # step: only a ball seen in three more places shows a rally that goes on.
    type_keys("-k", "space")
    places = set()

    def rally_goes_on(seen):
        if seen[2] is not None and seen[2][:2] != ball[:2]:
            places.add(seen[2][:2])
        return len(places) >= 3

    game.wait_until("Space on Play! should start a rally that moves the ball on", rally_goes_on)
    paddle1 -= STEP
    type_keys("q")
    game.wait_until(f"Q in a rally should leave player 1's paddle's top at {paddle1}",
                    lambda seen: seen[0] == paddle1)
    game.close()
    print("wayland: the keys moved the paddles by 20 each, and Play! started a rally")

    # Qt's Wayland plug-ins, the EGL one too, can hang as they close their connection; the game
    # ends all the same, every time.
    for _ in range(CLOSES):
        Game(program, desktop_entry(desktop, "StartupWMClass"), "wayland-egl").close()
    print(f"wayland: the game ended each of {CLOSES} times its window was closed on wayland-egl")


main()
