#!/usr/bin/env python3
"""Links clicked on the desktop travel through an installed Forkwright to real browsers.

Forkwright is installed into a temporary prefix and made the default handler; Chromium and Firefox
ESR create their own profiles; an application opens links the way desktop programs do (`gio open`),
which starts Forkwright through the session bus on the first link.

1. A rule with openNow sends a link to a Chromium profile: Chromium shows the page in that profile.
2. A link no rule matches brings up the picker at the pointer; the number key of a Firefox profile
   opens it in Firefox with that profile.
3. With Alt held the picker comes up although a rule matches; Escape closes it and nothing opens.

Exits 77 (skipped) when the installed program cannot take links yet: started by the bus, it rejects
its arguments as a usage error, or it owns its name without the freedesktop Application interface.

usage: test_routing.py BUILD_DIR
"""

import json
import os
import re
import sys
import time
import uuid

from browsers import Chromium, Firefox
from checks import Checks, Skip, skipped
from session import log, run_in_session, wait_for

ID = "app.forkwright.Forkwright"
OBJECT_PATH = "/app/forkwright/Forkwright"
CHROMIUM_PROFILE = "Profile 1"
FIREFOX_PROFILE = "Work"
POINTER = (520, 360)


def config_path():
    return os.path.join(os.environ["XDG_CONFIG_HOME"], "Forkwright", "config.json")


def write_config(source_dir):
    """The sample configuration's appearance, no entries (Forkwright finds the browsers itself),
    one rule: links whose address contains "/to-chromium" open at once in the Chromium profile."""
    with open(os.path.join(source_dir, "examples", "config.json")) as f:
        config = json.load(f)
    config["entries"] = []
    config["onMatch"] = "openNow"
    config["rules"] = [{"id": str(uuid.uuid4()).upper(), "isEnabled": True, "kind": "contains",
                        "pattern": "/to-chromium", "targetID": f"chromium#{CHROMIUM_PROFILE}"}]
    os.makedirs(os.path.dirname(config_path()), exist_ok=True)
    with open(config_path(), "w") as f:
        json.dump(config, f, indent=2)


class Routing:
    def __init__(self, session, build_dir, source_dir):
        self.session = session
        self.chromium = Chromium(session)
        self.firefox = Firefox(session)
        # Forkwright lists a browser's profiles as entries of their own once it has two or more.
        for directory in ("Default", CHROMIUM_PROFILE):
            self.chromium.create_profile(directory)
        for name in ("Home", FIREFOX_PROFILE):
            self.firefox.create_profile(name)
        write_config(source_dir)
        session.install(build_dir)
        session.set_default_handler(f"{ID}.desktop")
        self.instance = None

    def click_link(self, url):
        """Opens `url` as an application does; on the first link, finds the instance the bus
        started, or raises Skip when Forkwright cannot take links."""
        status, output = self.session.launch(["gio", "open", url])
        if self.instance is None:
            try:
                # When the bus could not start it, `gio open` has already said so.
                self.instance = wait_for("Forkwright to own its bus name", lambda: self.session.bus_owner_pid(ID),
                                         timeout=40 if status == 0 else 2)
            except TimeoutError:
                details = f"`gio open` exited {status}: {output.strip() or 'no output'}"
                # A program without the instance mode refuses the bus's start as a usage error;
                # anything else (a crash, a missing file) is a fault to report, not a reason to skip.
                if re.search(r"exited with status 2\b", output):
                    raise Skip(f"the installed program does not yet run as the instance that takes links "
                               f"from the bus ({details})")
                raise AssertionError(f"no running Forkwright owns {ID} ({details})")
            if "org.freedesktop.Application" not in self.session.introspect(ID, OBJECT_PATH):
                raise Skip(f"{ID} is owned but {OBJECT_PATH} offers no org.freedesktop.Application")
            log("Forkwright runs as process", self.instance)
        assert status == 0, f"gio open exited {status}: {output}"

    def close_leftover_pickers(self):
        """After a failed scenario, Escape closes what it left on screen, so the next one starts
        clean (a picker still open would queue its link)."""
        for _ in range(3):
            if not self.windows():
                return
            self.session.xdotool("key", "Escape")
            time.sleep(1)

    def windows(self):
        return set(self.session.visible_windows(self.instance)) if self.instance else set()

    def wait_for_picker(self, before):
        return wait_for("the picker", lambda: sorted(self.windows() - before), timeout=30)[0]

    def opened_anywhere(self, url):
        in_chromium = any(p["url"] == url for p in self.chromium.pages() or [])
        in_process = any(url in " ".join(argv) for _, argv in self.session.processes())
        return in_chromium or in_process

    # -- the scenarios ---------------------------------------------------------------------------
    def rule_opens_chromium_profile(self):
        url = self.session.pages.url("/to-chromium/report")
        before = self.windows()
        self.click_link(url)
        self.chromium.wait_for_page(url)
        processes = self.chromium.browser_processes()
        assert any(f"--profile-directory={CHROMIUM_PROFILE}" in line for _, line in processes), processes
        assert not (self.windows() - before), "a window came up although the rule opens the link at once"

    def picker_digit_opens_firefox_profile(self):
        url = self.session.pages.url("/no-rule-matches")
        self.session.xdotool("mousemove", str(POINTER[0]), str(POINTER[1]))
        before = self.windows()
        self.click_link(url)
        picker = self.wait_for_picker(before)
        x, y, width, height = self.session.window_geometry(picker)
        assert x - 40 <= POINTER[0] <= x + width + 40 and y - 40 <= POINTER[1] <= y + height + 40, \
            f"picker at {x},{y} {width}x{height} is not at the pointer {POINTER}"
        digit = self.number_key_of_firefox_profile()
        self.session.xdotool("key", str(digit))
        argv = self.firefox.running_profile(url)
        assert ("-P" in argv and argv[argv.index("-P") + 1] == FIREFOX_PROFILE) or \
            any(self.firefox.profile_path(FIREFOX_PROFILE) in a for a in argv), argv
        wait_for(f"Firefox to lock the {FIREFOX_PROFILE} profile", lambda: self.firefox.is_locked(FIREFOX_PROFILE))
        wait_for("the picker to close", lambda: picker not in self.windows(), timeout=10)

    def alt_shows_picker_and_escape_opens_nothing(self):
        url = self.session.pages.url("/to-chromium/with-alt-held")
        before = self.windows()
        self.session.xdotool("keydown", "alt")
        try:
            self.click_link(url)
            picker = self.wait_for_picker(before)
        finally:
            self.session.xdotool("keyup", "alt")
        self.session.xdotool("key", "Escape")
        wait_for("the picker to close", lambda: picker not in self.windows(), timeout=10)
        time.sleep(3)  # long enough for a launch that should not happen
        assert not self.opened_anywhere(url), f"{url} was opened after Escape"

    def number_key_of_firefox_profile(self):
        """The picker numbers the first nine visible entries in the configuration's order."""
        def visible_entries():
            try:
                with open(config_path()) as f:
                    return [e for e in json.load(f).get("entries", []) if e.get("isVisible", True)]
            except (OSError, ValueError):
                return None
        entries = wait_for("Forkwright to save the browsers it found", visible_entries, timeout=10)
        for index, entry in enumerate(entries[:9]):
            if entry.get("bundleID", "").startswith("firefox") and entry.get("profileName") == FIREFOX_PROFILE:
                return index + 1
        raise AssertionError(f"no number key for Firefox {FIREFOX_PROFILE}: {[e.get('id') for e in entries]}")


def main(session):
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    routing = Routing(session, build_dir, source_dir)
    checks = Checks()
    scenarios = [
        ("an openNow rule opens the link in the Chromium profile", routing.rule_opens_chromium_profile),
        ("Alt shows the picker although a rule matches; Escape opens nothing",
         routing.alt_shows_picker_and_escape_opens_nothing),
        ("no rule: the picker at the pointer, a number key opens the Firefox profile",
         routing.picker_digit_opens_firefox_profile),
    ]
    try:
        for name, scenario in scenarios:
            routing.close_leftover_pickers()
            checks.run(name, scenario)
    except Skip as reason:
        return skipped(str(reason))
    return checks.status()


if __name__ == "__main__":
    run_in_session(main)
