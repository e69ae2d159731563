#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a headless KWin as a player would, with the keyboard and the mouse: keys and
clicks through KWin's fake input, the windows read from KWin's window list and the screen from
its screenshots, all by kwindrive. Run by tests/desktops/kwin inside KWin's session.
Arguments: the game's program, its menu entry's file name, and kwindrive."""
import os
import subprocess
import sys
import time

from screenpicture import ScreenPicture

DRIVE = None  # kwindrive, running for the whole play
PICTURES = True  # whether KWin gives pictures of the screen
CLICKS = True  # whether the game takes the clicks of KWin's fake pointer
GAME = None  # the game's process, ended on a failure
# The screen's picture, in the test's own folder.
PICTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen.ppm")

# Keys by their evdev codes.
ESCAPE, TAB, RETURN, ALT, SPACE, END = 1, 15, 28, 56, 57, 107
RIGHT, DOWN, UP = 106, 108, 103
J, K, L = 36, 37, 38
PADDLE1, PADDLE2, BALL = (0, 255, 0), (255, 0, 0), (0, 255, 255)  # clLime, clRed, clAqua
STEP = 20
EDGE = 40  # the paddles stand this near the main window's left and right edges
START, TOP, BOTTOM = 136, 0, 300  # a paddle's top at start, at the top and at the bottom
# Where Options' controls stand inside it: the "Player 2" tab, and the middle of the up key's list
# on a player's page (the page stands under the tab bar).
PLAYER2_TAB = (109, 70)
UP_LIST = (77, 320)
CANCEL, OK = (101, 623), (197, 623)


def fail(message):
    print("kwin: " + message)
    if GAME and GAME.poll() is None:
        GAME.kill()
    sys.exit(1)


def drive(*command):
    """Runs one command of kwindrive and returns the lines of its answer."""
    DRIVE.stdin.write(" ".join(map(str, command)) + "\n")
    DRIVE.stdin.flush()
    lines = []
    while (line := DRIVE.stdout.readline()) and line != "ok\n":
        if line.startswith("error: "):
            fail(f"kwindrive {command[0]}: {line[7:].strip()}")
        lines.append(line.rstrip("\n"))
    if not line:
        fail("kwindrive ended")
    return lines


class Window:
    def __init__(self, line):
        fields = line.split("\t")
        self.active, self.entry, self.title, self.over = fields[0] == "1", *fields[1:4]
        self.modal, self.popup = fields[4] == "1", fields[5] == "1"
        self.stack = int(fields[6])
        self.rect = tuple(map(int, fields[7:11]))

    def __repr__(self):
        return (f"{self.title or ('pop-up' if self.popup else 'untitled')}"
                f"{' (keyboard)' if self.active else ''}{' over ' + self.over if self.over else ''}"
                f" at {self.rect}")


def windows():
    return [Window(line) for line in drive("windows")]


def window(title):
    return next((w for w in windows() if w.title == title and not w.popup), None)


def keys(*codes):
    drive("keys", *codes)


def click(window_title, x, y):
    """Clicks at x, y inside the window of that title."""
    rect = window(window_title).rect
    drive("click", rect[0] + x, rect[1] + y)


def wait_for(what, condition):
    """Polls the window list until condition(windows) holds; returns what it returned."""
    deadline = time.monotonic() + 20
    seen = []
    while time.monotonic() < deadline:
        seen = windows()
        if found := condition(seen):
            return found
        time.sleep(0.1)
    fail(f"{what}: KWin shows {seen}")


def gone_within(title, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if all(w.title != title for w in windows()):
            return True
        time.sleep(0.1)
    return False


def wait_for_window(title, shown=True):
    if shown:
        return wait_for(f"the window \"{title}\" should come up with the keyboard",
                        lambda seen: next((w for w in seen if w.title == title and w.active),
                                          None))
    wait_for(f"the window \"{title}\" should go", lambda seen: all(w.title != title for w in seen))
    return None


def screen():
    """The screen, as kwindrive saves it in PPM."""
    drive("picture", PICTURE)
    with open(PICTURE, "rb") as file:
        try:
            return ScreenPicture(file.read())
        except ValueError as error:
            fail(str(error))


def top(picture, colour, rect):
    """The highest row inside rect (x, y, width, height) holding that colour, counted from the
    rect's top, or None."""
    box = picture.box(colour, rect)
    return None if box is None else box[1] - rect[1]


class Game:
    def __init__(self, program):
        global GAME
        self.area = 0
        self.process = GAME = subprocess.Popen([program])
        self.main = wait_for("the main window \"Tavorin!\" should come up with the keyboard",
                             lambda seen: next((w for w in seen
                                                if w.title == "Tavorin!" and w.active), None))
        # The game takes in the keyboard (its keymap) a moment after KWin has given it: a key
        # pressed before that is lost.
        time.sleep(1)
        if not PICTURES:
            return
        # The playing area's rows: the paddles stand at the same top at start.
        seen = self.wait_until("the game's first picture",
                               lambda seen: None not in seen and seen[0] == seen[1])
        self.area = seen[0] - START

    def look(self):
        """The paddles' tops and the ball's top in the playing area now: the paddles looked for at
        the main window's edges only, where no other window of the game stands."""
        picture = screen()
        x, y, width, height = window("Tavorin!").rect
        tops = (top(picture, PADDLE1, (x, y, EDGE, height)),
                top(picture, PADDLE2, (x + width - EDGE, y, EDGE, height)),
                top(picture, BALL, (x, y, width, height)))
        return tuple(top if top is None else top - self.area for top in tops)

    def wait_until(self, what, condition):
        deadline = time.monotonic() + 20
        seen = None
        while time.monotonic() < deadline:
            seen = self.look()
            if condition(seen):
                return seen
            time.sleep(0.05)
        fail(f"{what}: the screen shows paddle tops {seen[0]} and {seen[1]}, ball top {seen[2]}")

    def steady_look(self):
        """The screen once the paddles have stood still for a while."""
        seen, still = self.look(), 0
        while still < 3:
            time.sleep(0.2)
            again = self.look()
            still = still + 1 if again[:2] == seen[:2] else 0
            seen = again
        return seen

    def ended(self, how):
        try:
            status = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail(f"the game did not end at {how}")
        if status != 0:
            fail(f"the game ended with {status} at {how}")


def open_options():
    """Settings > Options... through the menu: Alt selects File, Right moves to Settings, Down
    opens it on its first item."""
    keys(ALT, RIGHT, DOWN, RETURN)
    return wait_for_window("Options")


def key_capture_takes(code):
    """The key capture comes up over the Options with the keyboard, takes the key and goes."""
    if wait_for_window("Select Key").stack < window("Options").stack:
        fail("the key capture came up with the keyboard, but behind the Options")
    keys(code)
    wait_for_window("Select Key", shown=False)
    wait_for_window("Options")


def keys_taken_move_the_paddles(game):
    """The keys taken: J down and K up for player 1, L up for player 2."""
    paddle1 = paddle2 = START
    for name, code, paddle1, paddle2 in (("J", J, paddle1 + STEP, paddle2),
                                         ("K", K, paddle1, paddle2),
                                         ("L", L, paddle1, paddle2 - STEP)):
        keys(code)
        game.wait_until(f"{name} should leave the paddles' tops at {paddle1} and {paddle2}",
                        lambda seen: seen[:2] == (paddle1, paddle2))
    print("kwin: the three keys taken move the paddles")


def a_held_key_is_let_go_with_the_keyboard(game):
    """Held, J walks player 1's paddle down from the top, step after step; a click on the
    Options (the keyboard goes to them) lets go of it before it reaches the bottom."""
    open_options()
    click("Tavorin!", 100, 200)
    wait_for_window("Tavorin!")
    keys("+%d" % J)
    game.wait_until("J held should move player 1's paddle down again and again",
                    lambda seen: seen[0] is not None and seen[0] >= TOP + 3 * STEP)
    click("Options", 150, 20)
    wait_for_window("Options")
    still = game.steady_look()[0]
    keys("-%d" % J)
    if still >= BOTTOM:
        fail("J held went on moving player 1's paddle after the keyboard went to the Options")
    print(f"kwin: J held moved player 1's paddle to {still}, and the Options taking the keyboard "
          "let go of it")
    keys(ESCAPE)
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")


def main():
    global DRIVE, PICTURES, CLICKS
    program, entry, drive_program = sys.argv[1], sys.argv[2], sys.argv[3]
    DRIVE = subprocess.Popen([drive_program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             text=True)
    if (started := DRIVE.stdout.readline()).startswith("no pictures: "):
        # KWin 6 composites with OpenGL only on a graphics device, and without one gives no
        # screenshots (6.3, Debian 13) or cancels them (Debian unstable's).
        PICTURES, why, started = False, started[13:].strip(), DRIVE.stdout.readline()
        print(f"kwin: KWin gives no pictures of the screen here ({why}): the checks that need "
              "them are left out")
    if started != "ok\n":
        fail(f"kwindrive could not start: {started.strip()}")
    game = Game(program)
    # KWin finds the menu entry (its icon, its name) by the window's application id.
    if game.main.entry != entry.removesuffix(".desktop"):
        fail(f"the main window is tied to {game.main.entry}, not to the menu entry {entry}")
    print(f"kwin: the game's window has the keyboard, tied to its menu entry {entry}")

    open_options()
    # Five Tabs lead to player 1's down key, End picks its "Choose...": the key capture, shown
    # for the first time, takes J and goes, giving the keyboard back to the Options.
    keys(*[TAB] * 5, END)
    key_capture_takes(J)
    # One Tab more to the up key; Alt+Down opens its list, End and Return choose "Choose..." in
    # the list: the key capture, shown again, takes K.
    keys(TAB, "+%d" % ALT, DOWN, "-%d" % ALT, END, RETURN)
    key_capture_takes(K)
    keys(RETURN)  # OK
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")

    # A click on the Options' Cancel closes them, where the game takes KWin's fake pointer: on
    # KWin 6 (Debian 13 and unstable, in a container) KWin itself follows it (a click activates
    # a window) but the game gets no clicks, and the test leaves out what needs them.
    open_options()
    click("Options", *CANCEL)
    if not gone_within("Options", 10):
        CLICKS = False
        print("kwin: the game takes no clicks from KWin's fake pointer here: the checks that need "
              "them are left out")
        keys(ESCAPE)
        wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")
    if CLICKS:
        # With the mouse: the "Player 2" tab, then player 2's up key's list, then its last item,
        # "Choose...": the key capture, shown again, takes L; then OK.
        open_options()
        click("Options", *PLAYER2_TAB)
        click("Options", *UP_LIST)
        popup = wait_for(f"a click on player 2's up key (the pointer at {drive('pointer')[0]}) "
                         "should open its list",
                         lambda seen: next((w for w in seen if w.popup), None))
        drive("click", popup.rect[0] + popup.rect[2] // 2, popup.rect[1] + popup.rect[3] - 10)
        key_capture_takes(L)
        click("Options", *OK)
        wait_for_window("Options", shown=False)
        wait_for_window("Tavorin!")
    print("kwin: the key capture, shown, shown again from a drop-down list by the keyboard"
          f"{' and by the mouse' if CLICKS else ''}, had the keyboard each time")
    if PICTURES and CLICKS:
        keys_taken_move_the_paddles(game)

    # The Options, left open, lose the keyboard at a click on the main window (KWin keeps them
    # above it, as its dialog); Settings > Options... gives it back to them, over the main window.
    open_options()
    if CLICKS:
        click("Tavorin!", 100, 200)
    else:
        drive("activate", "Tavorin!")
    wait_for_window("Tavorin!")
    options = open_options()
    if options.stack < window("Tavorin!").stack:
        fail("the Options came up with the keyboard, but behind the main window")
    print("kwin: Settings > Options... brought the open Options forward, with the keyboard")
    keys(ESCAPE)
    wait_for_window("Options", shown=False)
    wait_for_window("Tavorin!")

    # Both paddles to the top, out of the ball's way, and Play! (which has the keyboard focus
    # from the start): the ball goes straight out at one side, and the point's box comes up over
    # the main window with the keyboard.
    keys(*[K] * 8, *[L if CLICKS else UP] * 8)
    if PICTURES:
        game.wait_until("the paddles should go to the top", lambda seen: seen[:2] == (TOP, TOP))
    keys(SPACE)
    box = wait_for("a point should bring up its box with the keyboard",
                   lambda seen: next((w for w in seen if w.active and w.title not in
                                      ("Tavorin!", "Options", "Select Key")), None))
    if box.over != "Tavorin!":
        fail(f"the point's box \"{box.title}\" does not stand over the main window but over "
             f"{box.over!r}")
    keys(RETURN)
    wait_for_window(box.title, shown=False)
    wait_for_window("Tavorin!")
    print(f"kwin: the point's box \"{box.title}\" stood over the main window with the "
          f"keyboard{' (modal)' if box.modal else ''}, and Return closed it")

    if PICTURES and CLICKS:
        a_held_key_is_let_go_with_the_keyboard(game)

    # File > Exit: Alt and Down open File on New Game; Exit is the fourth item.
    keys(ALT, DOWN, DOWN, DOWN, DOWN, RETURN)
    game.ended("File > Exit")
    print("kwin: File > Exit ended the game")
    game = Game(program)
    drive("close", "Tavorin!")
    game.ended("KWin's closing of its window")
    print("kwin: KWin's closing of the main window ended the game")


main()
