#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plays the game in a headless GNOME Shell as a player would, with the keyboard: keys pressed
through the Shell's remote desktop interface and the windows read from its window list, both by
gnomedrive. Run by tests/desktops/gnome inside the Shell's session.
Arguments: the game's program, its menu entry's file name, and gnomedrive."""
import subprocess
import sys
import time

DRIVE = None
GAME = None  # the game's process, ended on a failure

ALT, RIGHT, DOWN, RETURN, TAB, END = "ffe9", "ff53", "ff54", "ff0d", "ff09", "ff57"
J, K, ESCAPE = "6a", "6b", "ff1b"


def fail(message):
    print("gnome: " + message)
    if GAME and GAME.poll() is None:
        GAME.kill()
    sys.exit(1)


def windows():
    """The Shell's windows: (has the keyboard, the menu entry it is tied to, title); none while
    the Shell does not answer yet."""
    listed = subprocess.run([DRIVE, "windows"], capture_output=True, text=True)
    return [(line.split("\t")[0] == "1", *line.split("\t")[1:3])
            for line in listed.stdout.splitlines()] if listed.returncode == 0 else []


def keys(*pressed):
    subprocess.run([DRIVE, "keys", *pressed], check=True)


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


def open_options():
    """Settings > Options... through the menu: Alt selects File, Right moves to Settings, Down
    opens it on its first item."""
    keys(ALT, RIGHT, DOWN, RETURN)
    wait_for_window("Options")


def main():
    global DRIVE, GAME
    program, entry, DRIVE = sys.argv[1], sys.argv[2], sys.argv[3]
    # The Shell answers once it has started.
    deadline = time.monotonic() + 30
    while subprocess.run([DRIVE, "windows"], capture_output=True).returncode != 0:
        if time.monotonic() > deadline:
            fail("GNOME Shell does not answer")
        time.sleep(0.2)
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

    # File > Exit: Alt and Down open File on New Game; Exit is the fourth item.
    keys(ALT, DOWN, DOWN, DOWN, DOWN, RETURN)
    try:
        status = GAME.wait(timeout=20)
    except subprocess.TimeoutExpired:
        fail("the game did not end at File > Exit")
    if status != 0:
        fail(f"the game ended with {status} at File > Exit")
    print("gnome: File > Exit ended the game")


main()
