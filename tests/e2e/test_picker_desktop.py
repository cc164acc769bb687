#!/usr/bin/env python3
"""The picker on a real X11 desktop: Xvfb with two monitors (the primary one on the right, as
`xrandr --setmonitor` makes them), openbox and a session bus, with Forkwright installed and made
the default handler. Links arrive as applications send them (`gio open`).

1. The picker is a transient panel: off the taskbar and the pager, on every desktop.
2. It opens on the monitor that holds the pointer, with the pointer over it, on either monitor.
3. A click anywhere outside closes it: on the desktop, on another application's window, and on
   Forkwright's own settings window, which keeps the focus.
4. `forkwright --make-default` typed in a terminal returns with status 0 and makes Forkwright the
   default handler.

usage: test_picker_desktop.py BUILD_DIR
"""

import json
import os
import subprocess
import sys
import time

os.environ.setdefault("FW_E2E_SCREEN", "2560x800")

from checks import Checks  # noqa: E402
from session import log, run_in_session, wait_for  # noqa: E402

ID = "app.forkwright.Forkwright"
# The left monitor is not primary; the primary one is on the right.
LEFT = (0, 0, 1280, 800)
RIGHT = (1280, 0, 1280, 800)


def inside(point, rect, margin=0):
    x, y, w, h = rect
    return x - margin <= point[0] < x + w + margin and y - margin <= point[1] < y + h + margin


class Desktop:
    def __init__(self, session, build_dir, source_dir):
        self.session = session
        self.instance = None
        self.link_count = 0
        self._set_monitors()
        with open(os.path.join(source_dir, "examples", "config.json")) as f:
            config = json.load(f)
        config["rules"] = []
        config["appearance"]["position"] = "cursor"
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Forkwright")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "config.json"), "w") as f:
            json.dump(config, f, indent=2)
        session.install(build_dir)
        session.set_default_handler(f"{ID}.desktop")

    def _set_monitors(self):
        run = self.session.run
        run(["xrandr", "--setmonitor", "fw-left", "1280/339x800/212+0+0", "none"])
        run(["xrandr", "--setmonitor", "fw-right", "1280/339x800/212+1280+0", "screen"])
        run(["xrandr", "--output", "screen", "--primary"])
        log(run(["xrandr", "--listmonitors"]).stdout.strip())

    # -- helpers ---------------------------------------------------------------------------------
    def windows(self):
        return set(self.session.visible_windows(self.instance)) if self.instance else set()

    def pointer_to(self, x, y):
        self.session.xdotool("mousemove", str(x), str(y))

    def show_picker(self, pointer):
        """Sends a link no rule matches with the pointer at `pointer`; returns the picker window."""
        self.pointer_to(*pointer)
        before = self.windows()
        self.link_count += 1
        url = f"http://127.0.0.1:9/fw-e2e-link-{self.link_count}"
        status, output = self.session.launch(["gio", "open", url])
        if self.instance is None:
            self.instance = wait_for("Forkwright to own its bus name", lambda: self.session.bus_owner_pid(ID),
                                     timeout=40)
        assert status == 0, f"gio open exited {status}: {output}"
        return wait_for("the picker", lambda: sorted(self.windows() - before), timeout=30)[0]

    def wait_closed(self, picker, what):
        wait_for(what, lambda: picker not in self.windows(), timeout=10)

    def click_at(self, x, y, button=1):
        self.pointer_to(x, y)
        time.sleep(0.3)
        self.session.xdotool("click", str(button))

    def close_leftovers(self):
        for _ in range(3):
            if not self.windows() - self.settings_windows():
                return
            self.session.xdotool("key", "Escape")
            time.sleep(1)

    def settings_windows(self):
        return {w for w in self.windows()
                if self.session.xdotool("getwindowname", str(w), check=False) == "Forkwright"
                and self.session.window_geometry(w)[2] >= 900}

    # -- the scenarios ---------------------------------------------------------------------------
    def picker_is_a_transient_panel(self):
        picker = self.show_picker((1900, 400))
        state = self.session.run(["xprop", "-id", str(picker), "_NET_WM_STATE", "_NET_WM_DESKTOP"]).stdout
        for atom in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
            assert atom in state, state
        assert "4294967295" in state or "_NET_WM_STATE_STICKY" in state, state
        self.session.xdotool("key", "Escape")
        self.wait_closed(picker, "Escape to close the picker")

    def opens_on_the_pointers_monitor(self):
        for name, monitor, pointer in (("right (primary)", RIGHT, (1900, 400)), ("left", LEFT, (400, 420))):
            picker = self.show_picker(pointer)
            x, y, w, h = self.session.window_geometry(picker)
            log(f"pointer on the {name} monitor at {pointer}: picker at {x},{y} {w}x{h}")
            assert inside((x, y), monitor) and inside((x + w - 1, y + h - 1), monitor), \
                f"the picker at {x},{y} {w}x{h} is not on the {name} monitor {monitor}"
            assert inside(pointer, (x, y, w, h)), f"the pointer {pointer} is not over the picker"
            self.session.xdotool("key", "Escape")
            self.wait_closed(picker, "Escape to close the picker")

    def click_on_the_desktop_closes(self):
        picker = self.show_picker((1900, 400))
        self.click_at(300, 700)  # the bare desktop of the other monitor
        self.wait_closed(picker, "a click on the desktop to close the picker")

    def click_on_another_application_closes(self):
        # xmessage sets no _NET_WM_PID: it is found by its title.
        other = self.session.start(["xmessage", "-title", "fw-e2e-other", "-geometry", "400x200+100+100",
                                    "another application"])
        try:
            window = wait_for("the other application's window", lambda: self.session.xdotool(
                "search", "--onlyvisible", "--name", "^fw-e2e-other$", check=False).split(), timeout=20)[0]
            x, y, _, _ = self.session.window_geometry(window)
            picker = self.show_picker((1900, 400))
            self.click_at(x + 20, y + 15)
            self.wait_closed(picker, "a click on another application to close the picker")
        finally:
            other.terminate()
            other.wait(timeout=10)

    def click_on_own_settings_window_closes_and_keeps_focus(self):
        self.session.run(["forkwright", "--settings"], timeout=60)
        settings = wait_for("the settings window", lambda: sorted(self.settings_windows()), timeout=30)[0]
        sx, sy, sw, sh = self.session.window_geometry(settings)
        picker = self.show_picker((sx + sw - 100, sy + sh - 100))
        px, py, pw, ph = self.session.window_geometry(picker)
        # A point of the settings window well away from the picker: its sidebar.
        target = (sx + 60, sy + 200)
        assert not inside(target, (px, py, pw, ph)), "the picker covers the whole settings window"
        self.click_at(*target)
        self.wait_closed(picker, "a click on the settings window to close the picker")
        time.sleep(1)
        active = int(self.session.xdotool("getactivewindow"))
        assert active == settings, f"the active window is {active}, not the settings window {settings}"

    def make_default_returns(self):
        self.session.set_default_handler("firefox-esr.desktop")
        try:
            result = subprocess.run(["forkwright", "--make-default"], capture_output=True, text=True, timeout=60)
            assert result.returncode == 0, f"exited {result.returncode}: {result.stderr}"
            for scheme in ("http", "https"):
                assert self.session.default_handler(scheme) == f"{ID}.desktop", \
                    self.session.default_handler(scheme)
            assert self.session.bus_owner_pid(ID) is None, "the command stayed as the running instance"
        finally:
            self.session.set_default_handler(f"{ID}.desktop")


def main(session):
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    desktop = Desktop(session, build_dir, source_dir)
    checks = Checks()
    checks.run("forkwright --make-default returns with its status", desktop.make_default_returns)
    scenarios = [
        ("the picker is a transient panel", desktop.picker_is_a_transient_panel),
        ("the picker opens on the pointer's monitor, the primary one on the right",
         desktop.opens_on_the_pointers_monitor),
        ("a click on the desktop closes the picker", desktop.click_on_the_desktop_closes),
        ("a click on another application closes the picker", desktop.click_on_another_application_closes),
        ("a click on the settings window closes the picker and keeps the focus there",
         desktop.click_on_own_settings_window_closes_and_keeps_focus),
    ]
    for name, scenario in scenarios:
        desktop.close_leftovers()
        checks.run(name, scenario)
    return checks.status()


if __name__ == "__main__":
    run_in_session(main)
