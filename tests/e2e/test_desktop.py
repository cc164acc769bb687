#!/usr/bin/env python3
"""The desktop plumbing the routing tests stand on, checked under a real X server and session bus:
`gio open` reaches the default handler, Chromium started through its desktop entry shows the page
it was given, and an installed Forkwright is a web-link handler the bus can start.

usage: test_desktop.py BUILD_DIR
"""

import os
import sys

from browsers import Chromium
from checks import Checks
from session import run_in_session, wait_for

ID = "app.forkwright.Forkwright"


def recorder_receives_gio_open(session):
    recorded = os.path.join(session.tree, "recorded")
    script = os.path.join(session.bin, "fw-recorder")
    with open(script, "w") as f:
        f.write('#!/bin/sh\nprintf "%s\\n" "$@" >> "$FW_E2E_TREE/recorded"\n')
    os.chmod(script, 0o755)
    session.write_desktop_entry("fw-recorder", "Recorder", f"{script} %u")
    session.set_default_handler("fw-recorder.desktop")
    assert session.default_handler("http") == "fw-recorder.desktop", session.default_handler("http")
    url = session.pages.url("/recorded?a=1&b=two%20words")
    status, output = session.launch(["gio", "open", url])
    assert status == 0, f"gio open exited {status}: {output}"
    lines = wait_for("the recorder to be run", lambda: os.path.exists(recorded) and open(recorded).read())
    assert lines.splitlines() == [url], lines


def chromium_shows_page_from_desktop_entry(session):
    chromium = Chromium(session)
    url = session.pages.url("/through-the-desktop-entry")
    status, output = session.launch(["gio", "launch", chromium.desktop_entry, url])
    assert status == 0, f"gio launch exited {status}: {output}"
    page = chromium.wait_for_page(url)
    assert page["title"] == "fw-e2e /through-the-desktop-entry", page
    processes = chromium.browser_processes()
    assert len(processes) == 1, processes
    assert f"--user-data-dir={chromium.user_data_dir}" in processes[0][1], processes


def installed_forkwright_is_a_link_handler(session, build_dir):
    session.install(build_dir)
    handlers = session.run(["gio", "mime", "x-scheme-handler/https"]).stdout
    assert f"{ID}.desktop" in handlers, handlers
    session.set_default_handler(f"{ID}.desktop")
    for scheme in ("http", "https"):
        assert session.default_handler(scheme) == f"{ID}.desktop", session.default_handler(scheme)
    assert f"'{ID}'" in session.activatable_names(), "the session bus does not see the service file"


def main(session):
    build_dir = os.path.abspath(sys.argv[1])
    checks = Checks()
    checks.run("gio open reaches the default handler", recorder_receives_gio_open, session)
    checks.run("Chromium started through its desktop entry shows the page",
               chromium_shows_page_from_desktop_entry, session)
    checks.run("installed Forkwright is a web-link handler the bus can start",
               installed_forkwright_is_a_link_handler, session, build_dir)
    return checks.status()


if __name__ == "__main__":
    run_in_session(main)
