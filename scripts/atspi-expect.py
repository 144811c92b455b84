#!/usr/bin/python3
"""Reads a running program's windows over the accessibility bus (AT-SPI) as a screen reader does.

    atspi-expect.py APP WINDOW 'ROLE: NAME' ...   every node is in the window (waits up to 10 s for it)
    atspi-expect.py APP WINDOW --press NAME        presses the window's button of that name
    atspi-expect.py APP WINDOW --focused 'ROLE: NAME' [SECONDS]   the node has the keyboard focus

APP is the application's accessible name ("Vapra"), WINDOW a window's title. Exits 1 and prints the
window's nodes when something is missing. Needs python3-pyatspi, a session bus and the AT-SPI bus.
"""
import sys
import time

import pyatspi


def nodes(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def find_window(app_name, title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != app_name:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == title and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
    return None


def window_titles(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    return [w.name for a in apps if a is not None and a.name == app_name
            for w in (a.getChildAtIndex(j) for j in range(a.childCount))
            if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]


def main():
    app_name, title, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
    seconds = float(wanted[2]) if wanted[:1] == ["--focused"] and len(wanted) > 2 else 10
    deadline = time.monotonic() + seconds
    while True:
        window = find_window(app_name, title)
        have = {f"{n.getRoleName()}: {n.name}" for n in nodes(window)} if window else set()
        if wanted[:1] == ["--press"]:
            missing = [] if f"push button: {wanted[1]}" in have else [f"push button: {wanted[1]}"]
        elif wanted[:1] == ["--focused"]:
            focused = {f"{n.getRoleName()}: {n.name}" for n in nodes(window)
                       if n.getState().contains(pyatspi.STATE_FOCUSED)} if window else set()
            missing = [] if wanted[1] in focused else [f"{wanted[1]} (focused)"]
        else:
            missing = [w for w in wanted if w not in have]
        if not missing or time.monotonic() > deadline:
            break
        time.sleep(0.3)
    if missing:
        print(f"atspi-expect: {title!r} of {app_name!r} lacks: {missing}", file=sys.stderr)
        for line in sorted(have):
            print(f"  {line}", file=sys.stderr)
        if window is None:
            print(f"  (no such window; showing: {window_titles(app_name)})", file=sys.stderr)
        return 1
    if wanted[:1] == ["--press"]:
        for n in nodes(window):
            if n.getRoleName() == "push button" and n.name == wanted[1]:
                n.queryAction().doAction(0)
                break
    return 0


sys.exit(main())
