#!/usr/bin/env python3
"""The settings window on a laptop-sized 1366 × 768 screen under openbox: its whole frame, title bar
included, lies on the screen, so the bottom of the sidebar (the default-browser card) can be seen.

usage: test_small_screen.py BUILD_DIR
"""

import os
import re
import sys

from checks import Checks
from session import run_in_session, wait_for

SCREEN = (1366, 768)


def frame_of(session, window):
    """(left, top, right, bottom) of the window with the window manager's frame around it."""
    info = session.run(["xwininfo", "-id", str(window)]).stdout
    value = lambda label: int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))
    x, y = value("Absolute upper-left X"), value("Absolute upper-left Y")
    width, height = value("Width"), value("Height")
    extents = session.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"]).stdout
    numbers = [int(n) for n in re.findall(r"\d+", extents.split("=", 1)[-1])] if "=" in extents else []
    if len(numbers) != 4:
        return None  # not framed yet
    left, right, top, bottom = numbers
    return (x - left, y - top, x + width + right, y + height + bottom)


def settings_window_fits(session, build_dir):
    program = os.path.join(build_dir, "src", "app", "forkwright")
    process = session.start([program, "--settings"])
    windows = wait_for("the settings window", lambda: session.visible_windows(process.pid))
    last = {}

    def fits():
        last["frame"] = frame_of(session, windows[0])
        frame = last["frame"]
        return frame and frame[0] >= 0 and frame[1] >= 0 and frame[2] <= SCREEN[0] and frame[3] <= SCREEN[1]

    try:
        wait_for("the framed window to fit the screen", fits, timeout=20)
    except Exception:
        raise AssertionError(f"frame {last.get('frame')} does not fit the {SCREEN[0]}x{SCREEN[1]} screen")
    # Taller than the screen at its first size: the fitted window uses the whole height.
    frame = last["frame"]
    assert frame[3] - frame[1] >= SCREEN[1] - 8, f"frame {frame} wastes the screen's height"


def main(session):
    checks = Checks()
    checks.run("the settings window fits a 1366x768 screen", settings_window_fits, session,
               os.path.abspath(sys.argv[1]))
    return checks.status()


if __name__ == "__main__":
    os.environ.setdefault("FW_E2E_SCREEN", "1366x768")
    run_in_session(main)
