#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a headless GNOME Shell as a player would, with the keyboard and the mouse:
keys and clicks through the Shell's remote desktop interface, the windows read from its window
list and what the screen shows from its pictures, all by gnomedrive. Run by tests/desktops/gnome
inside the Shell's session, whose keys repeat after 400 ms, every 400 ms.
Arguments: the game's program, its menu entry's file name, gnomedrive and a folder for the
pictures."""
import os
import subprocess
import sys
import time

from screenpicture import ScreenPicture

DRIVE = None  # gnomedrive, answering one command after another
GAME = None  # the game's process, ended on a failure
PICTURE = None  # where the pictures go
ERRORS = []  # what gnomedrive could not do, the last told on a failure

ALT, RIGHT, DOWN, UP, RETURN, TAB, END = "ffe9", "ff53", "ff54", "ff52", "ff0d", "ff09", "ff57"
J, K, W, ESCAPE, SPACE, F4 = "6a", "6b", "77", "ff1b", "20", "ffc1"
PADDLE1 = (0, 255, 0)  # clLime
PADDLE2 = (255, 0, 0)  # clRed
BALL = (0, 255, 255)  # clAqua
# The playing area's size, the paddles' tops at start and a paddle key's step, in the game.
AREA_WIDTH, AREA_HEIGHT, START, STEP = 686, 360, 136, 20


def fail(message):
    print("gnome: " + message)
    if GAME and GAME.poll() is None:
        GAME.kill()
    sys.exit(1)


def ask(*command):
    """gnomedrive's answer to the command, its lines; None when it failed."""
    DRIVE.stdin.write(" ".join(command) + "\n")
    DRIVE.stdin.flush()
    lines = []
    while True:
        line = DRIVE.stdout.readline()
        if not line:
            fail(f"gnomedrive ended at {command}")
        line = line.rstrip("\n")
        if line == "ok":
            return lines
        if line.startswith("error: "):
            ERRORS.append(line)
            return None
        lines.append(line)


def must(*command):
    answer = ask(*command)
    if answer is None:
        fail(f"gnomedrive could not do {command}: {ERRORS[-1]}")
    return answer


def windows():
    """The Shell's windows: (has the keyboard, the menu entry it is tied to, title); none while
    the Shell does not answer yet."""
    return [(line.split("\t")[0] == "1", *line.split("\t")[1:3])
            for line in ask("windows") or []]


def keys(*pressed):
    must("keys", *pressed)


def wait_for_window(title, shown=True):
    deadline = time.monotonic() + 10
    seen = []
    while time.monotonic() < deadline:
        seen = windows()
        if any(focus and name == title for focus, _, name in seen) if shown else all(
                name != title for _, _, name in seen):
            return
        time.sleep(0.1)
    fail(f"the window \"{title}\" did not {'come up with the keyboard' if shown else 'go'}: "
         f"{seen}")


def screen():
    """The whole screen as the Shell draws it."""
    must("picture", PICTURE)
    with open(PICTURE, "rb") as file:
        try:
            return ScreenPicture(file.read())
        except ValueError as error:
            fail(str(error))


def open_options():
    """Settings > Options... through the menu: Alt selects File, Right moves to Settings, Down
    opens it on its first item."""
    keys(ALT, RIGHT, DOWN, RETURN)
    wait_for_window("Options")


class Area:
    """Where the playing area stands on the screen, found by the paddles at start."""

    def __init__(self):
        deadline = time.monotonic() + 10
        while True:
            seen = screen()
            # Runs as wide as a paddle: the window's icon has the paddles' colours too.
            paddle1, paddle2 = seen.box(PADDLE1, width=12), seen.box(PADDLE2, width=12)
            if paddle1 and paddle2 and paddle1[1] == paddle2[1] and paddle1[3] - paddle1[1] == 59:
                self.left, self.top = paddle1[0], paddle1[1] - START
                self.centre = self.ball(seen)
                if self.centre is not None:
                    return
            if time.monotonic() > deadline:
                fail(f"the paddles are not seen side by side, 60 high, with the ball at start: "
                     f"{paddle1} {paddle2}")
            time.sleep(0.1)

    def column(self, player):
        """A paddle's column on the screen, (x, y, width, height)."""
        return (self.left + (0 if player == 1 else AREA_WIDTH - 14), self.top, 14, AREA_HEIGHT)

    def paddle(self, player, seen=None):
        """A paddle's top in the game, None where it is not seen."""
        box = (seen or screen()).box(PADDLE1 if player == 1 else PADDLE2, self.column(player))
        return box and box[1] - self.top

    def ball(self, seen=None):
        """The ball's box on the screen, None where it is not seen."""
        return (seen or screen()).box(BALL, (self.left, self.top, AREA_WIDTH, AREA_HEIGHT))

    def steady_paddle(self, player):
        """A paddle's top once it has stopped moving."""
        seen = self.paddle(player)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            time.sleep(0.5)
            again = self.paddle(player)
            if again == seen:
                return again
            seen = again
        fail(f"player {player}'s paddle does not stop moving: its top is at {seen}")

    def wait_for_paddle(self, player, what, condition):
        deadline = time.monotonic() + 10
        seen = None
        while time.monotonic() < deadline:
            seen = self.paddle(player)
            if seen is not None and condition(seen):
                return seen
            time.sleep(0.05)
        fail(f"{what}: player {player}'s paddle's top is at {seen}")

    def press_until(self, player, key, what, condition):
        """Presses the key until the player's paddle meets the condition: GNOME Shell 51 tells
        a window has the keyboard a while before the keys reach it."""
        deadline = time.monotonic() + 20
        while True:
            keys(key)
            for _ in range(5):
                seen = self.paddle(player)
                if seen is not None and condition(seen):
                    return
                time.sleep(0.2)
            if time.monotonic() > deadline:
                fail(f"{what}: player {player}'s paddle's top is at {seen}")

    def click(self, x, y):
        """Clicks at x, y of the playing area."""
        must("click", str(self.left + x), str(self.top + y))


def start_game(program, entry):
    global GAME
    GAME = subprocess.Popen([program])
    deadline = time.monotonic() + 20
    while not any(name == "Tavorin!" for _, _, name in windows()):
        if GAME.poll() is not None or time.monotonic() > deadline:
            fail("no window \"Tavorin!\" came up")
        time.sleep(0.1)
    # The Shell starts in its overview, which Escape leaves; the game's window then has the
    # keyboard (Escape does nothing there).
    deadline = time.monotonic() + 20
    while not any(focus and name == "Tavorin!" for focus, _, name in windows()):
        if time.monotonic() > deadline:
            fail(f"the window \"Tavorin!\" did not come up with the keyboard: {windows()}")
        keys(ESCAPE)
        time.sleep(0.5)
    # The Shell finds the menu entry (its icon, its name) by the window's application id.
    tied = {app for _, app, name in windows() if name == "Tavorin!"}
    if tied != {entry}:
        fail(f"the main window is tied to {tied}, not to the menu entry {entry}")
    # GNOME Shell 51 passes the keys on to the window only once it has been clicked, though it
    # tells it has the keyboard before: a click on the playing area, which does nothing in the
    # game. Then the keys reach the game: A, player 1's down key, moves the paddle.
    area = Area()
    area.click(AREA_WIDTH // 2, AREA_HEIGHT - 40)
    area.press_until(1, "61", "A should move player 1's paddle down", lambda top: top > START)
    return area


def options_preview(area):
    """Where the Options show player 1's paddle: lime beside the playing area's left column."""
    column = area.column(1)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        seen = screen()
        for rect in ((0, area.top, column[0], seen.height - area.top),
                     (column[0] + column[2], area.top, seen.width, seen.height - area.top)):
            box = seen.box(PADDLE1, rect, width=12)
            if box:
                return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
        time.sleep(0.1)
    fail("the Options' preview of player 1's paddle is not seen")


def held_keys(area, options):
    """A paddle key held moves its paddle at the desktop's rate, and stops when the window loses
    the keyboard, though the key is not released. The main window has the keyboard, the Options
    stand open behind it."""
    # Held 1.3 s, at 400 ms: the press and three repeats, four steps down of the eight from the
    # start to the bottom; a repeat of its own, faster, would go all the way.
    start = area.steady_paddle(2)
    keys("+" + DOWN)
    time.sleep(1.3)
    keys("-" + DOWN)
    held = area.steady_paddle(2)
    if not 2 <= (held - start) / STEP <= 6:
        fail(f"Down held for 1.3 s moved player 2's paddle from {start} to {held}, not two to six "
             "steps at the desktop's repeat rate")
    # Up held until it repeats, then a click gives the Options the keyboard: the paddle stops.
    keys("+" + UP)
    area.wait_for_paddle(2, "Up held should move player 2's paddle up twice",
                         lambda top: top <= held - 2 * STEP)
    must("click", *map(str, options))
    wait_for_window("Options")
    stopped = area.paddle(2)
    time.sleep(1.5)
    later = area.paddle(2)
    keys("-" + UP)
    if stopped == 0:
        fail("player 2's paddle reached the top before the Options had the keyboard")
    if later != stopped:
        fail(f"Up held went on moving player 2's paddle, from {stopped} to {later}, while the "
             "Options had the keyboard")
    print(f"gnome: a held key moved the paddle {(held - start) // STEP} steps, and stopped when "
          "the window lost the keyboard")


def score_box(area, title):
    """A point: with both paddles at the top, the ball, started level from the centre by Play!,
    passes them. The box that says who scored, titled with the program's name, comes up with
    the keyboard while the ball waits where it left; Return closes it, and the ball is back in
    the centre."""
    keys(*[K] * 8, *[UP] * 8)  # enough, unless some are lost
    area.press_until(1, K, "K should take player 1's paddle to the top", lambda top: top == 0)
    area.press_until(2, UP, "Up should take player 2's paddle to the top", lambda top: top == 0)
    keys(SPACE)  # Play! has the keyboard focus
    wait_for_window(title)
    left = area.ball()
    if left == area.centre:
        fail(f"the ball stands in the centre, at {left}, while the box says a player scored")
    keys(RETURN)
    wait_for_window(title, shown=False)
    wait_for_window("Tavorin!")
    deadline = time.monotonic() + 10
    while area.ball() != area.centre:
        if time.monotonic() > deadline:
            fail(f"the ball is at {area.ball()}, not back in the centre {area.centre}, once the "
                 "score box has gone")
        time.sleep(0.1)
    print("gnome: a point brought up the score box with the keyboard; Return closed it, and "
          "the ball was centred again")
    area.press_until(1, J, "J should move player 1's paddle down", lambda top: top > 0)


def open_and_click(opener, item):
    """Clicks opener, then item once a menu or a list has been drawn there."""
    before = screen().pixel(*item)
    must("click", *map(str, opener))
    deadline = time.monotonic() + 10
    while screen().pixel(*item) == before:
        if time.monotonic() > deadline:
            fail(f"a click at {opener} opened nothing at {item}")
        time.sleep(0.1)
    must("click", *map(str, item))


def open_list(opener, items):
    """Clicks a drop-down list's box at opener, then its last item, found in the picture of the
    open list: what the click changed, in a band down through the box, once it has stopped
    changing; the list holds that many items, its rows evenly spaced."""
    before = screen()
    band = (opener[0] - 40, opener[1] - 10 * 22, 81, 20 * 22)
    must("click", *map(str, opener))
    deadline = time.monotonic() + 10
    seen = None
    while True:
        time.sleep(0.2)
        again = screen().changed(before, band)
        if again and again == seen and again[1] <= opener[1] <= again[3]:
            break
        if time.monotonic() > deadline:
            fail(f"a click at {opener} opened no list over it: what changed is {again}")
        seen = again
    _, top, _, bottom = seen
    # Halfway up the last row, a little higher for the list's frame.
    must("click", str(opener[0]), str(bottom - (bottom - top + 1) // (2 * items)))
    return seen


def choose_with_the_mouse(area):
    """The mouse alone: Settings > Options..., the Player 2 page, "Choose..." at the end of its
    up key's list: the key capture has the keyboard and takes W, which then moves the paddle."""
    # The menu bar stands just above the playing area, Settings second in it.
    settings = (area.left + 70, area.top - 11)
    open_and_click(settings, (settings[0] + 27, settings[1] + 21))
    wait_for_window("Options")
    # The Options' places from their preview of the paddle on the first page.
    x, y = options_preview(area)
    must("click", str(x - 33), str(y - 436))  # the page "Player 2"
    # "Choose..." ends the up key's list, the sixth of its items.
    shown = open_list((x - 64, y - 187), 6)
    print(f"gnome: the up key's list stood open at {shown} (left, top, right, bottom, as far as "
          "seen in the band through its box)")
    wait_for_window("Select Key")
    keys(W)
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")
    keys(RETURN)  # OK
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")
    area.press_until(2, W, "W, taken by the key capture for player 2's up key, should move "
                     "player 2's paddle up", lambda top: top < START)
    print("gnome: the key capture opened with the mouse had the keyboard and took W")


def ends_well(at):
    """The game ends, with status 0, after what was done at `at`."""
    try:
        status = GAME.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail(f"the game did not end at {at}")
    if status != 0:
        fail(f"the game ended with {status} at {at}")


def main():
    global DRIVE, PICTURE
    program, entry, drive, folder = sys.argv[1:5]
    PICTURE = os.path.join(folder, "screen.ppm")
    DRIVE = subprocess.Popen([drive], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    # The Shell answers once it has started.
    deadline = time.monotonic() + 30
    while ask("windows") is None:
        if time.monotonic() > deadline:
            fail("GNOME Shell does not answer")
        time.sleep(0.2)
    area = start_game(program, entry)
    print(f"gnome: the game's window has the keyboard, tied to its menu entry {entry}")

    open_options()
    # Five Tabs lead to player 1's down key, End picks its "Choose...": the key capture, shown
    # for the first time, takes J and goes, giving the keyboard back to the Options.
    keys(*[TAB] * 5, END)
    wait_for_window("Select Key")
    keys(J)
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")
    # One Tab more to the up key; Alt+Down opens its list, End and Return choose "Choose..." in
    # the list: the key capture, shown again, has the keyboard, and goes once it has taken K.
    keys(TAB, "+" + ALT, DOWN, "-" + ALT, END, RETURN)
    wait_for_window("Select Key")
    keys(K)
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")
    print("gnome: the key capture, shown and shown again from a drop-down list, took the keys")
    keys(RETURN)  # OK
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")

    # A click on the playing area, on its side away from the Options, gives the main window the
    # keyboard.
    open_options()
    options = options_preview(area)
    beside = (AREA_WIDTH - 60 if options[0] < area.left + AREA_WIDTH // 2 else 60,
              AREA_HEIGHT - 40)
    area.click(*beside)
    wait_for_window("Tavorin!")
    held_keys(area, options)
    # Settings > Options... brings the open Options forward again, with the keyboard.
    area.click(*beside)
    wait_for_window("Tavorin!")
    open_options()
    print("gnome: Settings > Options... brought the open Options forward, with the keyboard")
    # Cancel, below the preview: GNOME Shell 51 lets the held key act in the Options once they
    # have the keyboard, moving the list that has the focus; OK would apply what it then shows.
    must("click", str(options[0] - 41), str(options[1] + 116))
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")

    score_box(area, os.path.basename(program))

    # File > Exit: Alt and Down open File on New Game; Exit is the fourth item.
    keys(ALT, DOWN, DOWN, DOWN, DOWN, RETURN)
    ends_well("File > Exit")
    print("gnome: File > Exit ended the game")

    # A second start, to be played with the mouse and ended with the window's close.
    area = start_game(program, entry)
    choose_with_the_mouse(area)
    keys("+" + ALT, F4, "-" + ALT)  # GNOME's close
    ends_well("Alt+F4")
    print("gnome: Alt+F4 closed the window, and the game ended")


main()
