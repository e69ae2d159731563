#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a Wayland session as a player would: real keys typed with wtype or pressed
by their places on a real layout's keyboard (presskeys), and what the screen shows read from
pictures taken with grim. Run by tests/wayland/run inside sway.
Arguments: the game's program, its menu entry (.desktop file), and presskeys."""
import json
import os
import subprocess
import sys
import time

from screenpicture import ScreenPicture

PADDLE1 = (0, 255, 0)  # clLime
PADDLE2 = (255, 0, 0)  # clRed
BALL = (0, 255, 255)  # clAqua
STEP = 20
CLOSES = 10
PRESSKEYS = None
# The paddles' tops in the game, 136 at start, with the highest and lowest a paddle 60 high takes.
START, TOP, BOTTOM = 136, 0, 300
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


def screen():
    """The whole screen, as grim saves it in PPM."""
    data = subprocess.run(["grim", "-t", "ppm", "-"], check=True, capture_output=True).stdout
    try:
        return ScreenPicture(data)
    except ValueError as error:
        fail(f"grim: {error}")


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
                    # A desktop finds the menu entry (its icon, its name) by the app id, the
                    # entry's own name.
                    if window.get("app_id") != window_class:
                        fail(f"the window's app id {window.get('app_id')!r} is not the menu "
                             f"entry's name {window_class!r}")
                    return window
            time.sleep(0.1)
        fail("no focused window \"Tavorin!\" came up")

    def look(self):
        """Where the two paddles' tops are, and the ball's box, on the screen now."""
        picture = screen()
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


def press_places(layout, *places):
    """Presses and releases the keys at these places (X11 keycodes) on a keyboard of the layout."""
    subprocess.run([PRESSKEYS, layout, *map(str, places)], check=True)


def sway_window(name):
    for window in sway_windows():
        if window.get("name") == name:
            return window
    return None


def wait_for_window(name, shown=True):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        window = sway_window(name)
        if (window is not None and window.get("focused")) if shown else window is None:
            return
        time.sleep(0.1)
    fail(f"the window \"{name}\" did not {'come up focused' if shown else 'go'}")


def app_id(path):
    """The application id a desktop matches with the menu entry: the entry's file name, without
    its extension."""
    return os.path.basename(path).removesuffix(".desktop")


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


# Each row: the compositor's repeat delay (ms) and rate (a second; 0: no repeat), the keys held
# together and for how long (ms), and the fewest and most moves of each held key's paddle. Player
# 1's paddle starts at the top and walks down with A, 15 moves to the bottom; player 2's at the
# bottom, up with Up. A desktop program would take about 11 steps in the first and third rows,
# one in the others.
REPEAT_ROWS = [
    ("delay 250 ms, 40 a second", 250, 40, ["a"], 500, 5, 15),
    ("delay 900 ms", 900, 25, ["a"], 700, 1, 1),
    ("delay 250 ms, 10 a second", 250, 10, ["a"], 1250, 8, 14),
    ("repeat off", 250, 0, ["a", "Up"], 1200, 1, 1),
]


def steady_look(game):
    """The screen once the paddles have stopped moving."""
    seen = game.look()
    while True:
        time.sleep(0.3)
        again = game.look()
        if again[:2] == seen[:2]:
            return again
        seen = again


def held_keys_follow_the_compositor(program, window_class):
    for name, delay, rate, keys, hold, fewest, most in REPEAT_ROWS:
        subprocess.run(["swaymsg", "-q", f"input type:keyboard repeat_delay {delay}"], check=True)
        subprocess.run(["swaymsg", "-q", f"input type:keyboard repeat_rate {rate}"], check=True)
        game = Game(program, window_class)
        start = game.wait_until("the game's first picture", lambda seen: None not in seen[:3])[0]
        top, bottom = start - START + TOP, start - START + BOTTOM
        type_keys("q" * 7, *["-k", "Down"] * 9)
        game.wait_until(f"{name}: Q and Down should take the paddles to the edges",
                        lambda seen: seen[:2] == (top, bottom))
        command = ["wtype", "-s", "300"]
        for key in keys:
            command += ["-P", key]
        command += ["-s", str(hold)]
        for key in keys:
            command += ["-p", key]
        subprocess.run(command, check=True)
        paddle1, paddle2 = steady_look(game)[:2]
        moves1, moves2 = (paddle1 - top) // STEP, (bottom - paddle2) // STEP
        if not fewest <= moves1 <= most or (moves2 != 0) != ("Up" in keys) or (
                "Up" in keys and not fewest <= moves2 <= most):
            fail(f"{name}: holding {' and '.join(keys)} for {hold} ms moved the paddles "
                 f"{moves1} and {moves2} times, not {fewest} to {most}")
        game.close()
        print(f"wayland: {name}: held for {hold} ms, the paddles moved {moves1} and {moves2} "
              "times")
    subprocess.run(["swaymsg", "-q", "input type:keyboard repeat_delay 600"], check=True)
    subprocess.run(["swaymsg", "-q", "input type:keyboard repeat_rate 25"], check=True)


def azerty_comma_and_m_are_two_keys(program, window_class):
    """AZERTY types M where US has the semicolon (place 47), and a comma at the US M (58)."""
    game = Game(program, window_class)
    start = game.wait_until("the game's first picture", lambda seen: None not in seen[:3])[0]
    open_options()
    # Five Tabs lead to player 1's down key, End picks its "Choose...", which opens the key
    # capture; one Tab more to the up key.
    for tabs, place in ((5, 47), (1, 58)):
        type_keys("-d", "50", *["-k", "Tab"] * tabs, "-k", "End")
        wait_for_window("Select Key")
        press_places("fr", place)
        wait_for_window("Select Key", shown=False)
    type_keys("-k", "Return")  # OK
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")
    press_places("fr", 58, 58, 47)
    paddle1 = start - 2 * STEP + STEP
    game.wait_until(f"AZERTY's comma key twice and its M once should leave player 1's paddle's "
                    f"top at {paddle1}", lambda seen: seen[0] == paddle1)
    game.close()
    print("wayland: AZERTY's comma and M, captured in the Options, are two keys")


def open_options():
    """Settings > Options... through the menu: Alt selects File, Right moves to Settings, Down
    opens it on its first item."""
    type_keys("-d", "100", "-k", "Alt_L", "-k", "Right", "-k", "Down", "-k", "Return")
    wait_for_window("Options")


def a_key_capture_shown_again_takes_the_key(program, window_class):
    """The key capture shown a second time, now from the drop-down list itself (the path a mouse
    takes as well), takes the keyboard: the next key is captured, not given to the Options."""
    game = Game(program, window_class)
    game.wait_until("the game's first picture", lambda seen: None not in seen[:3])
    open_options()
    # Five Tabs lead to player 1's down key, End picks its "Choose...": the key capture, shown for
    # the first time, takes J and goes.
    type_keys("-d", "50", *["-k", "Tab"] * 5, "-k", "End")
    wait_for_window("Select Key")
    type_keys("j")
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")
    # One Tab more to the up key; Alt+Down opens its list, End and Return choose "Choose..." in
    # the list: the key capture, shown again, has the keyboard, and goes once it has taken K,
    # giving the keyboard back to the Options, which the Return that chose left open (sway sends
    # the keys of an open list to the dialog's window, where the press would go on to OK).
    type_keys("-d", "50", "-k", "Tab", "-M", "alt", "-k", "Down", "-m", "alt", "-k", "End",
              "-k", "Return")
    wait_for_window("Select Key")
    type_keys("k")
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")
    game.close()
    print("wayland: the key capture shown again from a drop-down list took the next key, and "
          "the Options stayed open")


def options_come_forward_from_behind_the_main_window(program, window_class):
    """Settings > Options... while the Options stand open behind the main window brings them
    forward with the keyboard."""
    # A window that asks for the keyboard (xdg-activation) gets it here, as on GNOME and KDE;
    # sway's own default only marks it urgent.
    subprocess.run(["swaymsg", "-q", "focus_on_window_activation focus"], check=True)
    game = Game(program, window_class)
    game.wait_until("the game's first picture", lambda seen: None not in seen[:3])
    open_options()
    subprocess.run(["swaymsg", "-q", '[title="^Tavorin!$"] focus'], check=True)
    wait_for_window("Tavorin!")
    open_options()
    game.close()
    subprocess.run(["swaymsg", "-q", "focus_on_window_activation urgent"], check=True)
    print("wayland: Settings > Options... brought the open Options forward, with the keyboard")


def main():
    global PRESSKEYS
    program, desktop, PRESSKEYS = sys.argv[1], sys.argv[2], sys.argv[3]
    game = Game(program, app_id(desktop))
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
        Game(program, app_id(desktop), "wayland-egl").close()
    print(f"wayland: the game ended each of {CLOSES} times its window was closed on wayland-egl")

    held_keys_follow_the_compositor(program, app_id(desktop))
    azerty_comma_and_m_are_two_keys(program, app_id(desktop))
    a_key_capture_shown_again_takes_the_key(program, app_id(desktop))
    options_come_forward_from_behind_the_main_window(program, app_id(desktop))


main()
