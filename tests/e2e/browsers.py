"""Real browsers in the test session: Chromium (headless, remote debugging) and Firefox ESR."""

import configparser
import json
import os
import signal

from session import devtools_pages, free_port, log, wait_for


class Chromium:
    """Debian's /usr/bin/chromium wrapper starts CHROMIUM_FLAGS from scratch, so the environment
    variable alone never reaches the browser. A user-level chromium.desktop (same desktop ID, so
    every program still sees "chromium") runs a wrapper that puts $CHROMIUM_FLAGS on the command
    line; Chromium is then started through its desktop entry like any other browser."""

    def __init__(self, session):
        self.session = session
        self.port = free_port()
        self.user_data_dir = os.path.join(os.environ["XDG_CONFIG_HOME"], "chromium")
        os.environ["CHROMIUM_FLAGS"] = " ".join([
            "--headless=new", "--no-sandbox", f"--remote-debugging-port={self.port}",
            f"--user-data-dir={self.user_data_dir}", "--no-first-run", "--password-store=basic",
            "--disable-gpu", "--disable-dev-shm-usage"])
        session.export_to_bus("CHROMIUM_FLAGS")
        wrapper = os.path.join(session.bin, "chromium-with-flags")
        with open(wrapper, "w") as f:
            f.write('#!/bin/sh\n# shellcheck disable=SC2086\nexec /usr/bin/chromium $CHROMIUM_FLAGS "$@"\n')
        os.chmod(wrapper, 0o755)
        self.desktop_entry = session.write_desktop_entry("chromium", "Chromium", f"{wrapper} %U",
                                                         mime="text/html;x-scheme-handler/http;x-scheme-handler/https;")

    def pages(self):
        return devtools_pages(self.port)

    def wait_for_page(self, url, timeout=90):
        def opened():
            pages = self.pages() or []
            return next((p for p in pages if p.get("url") == url and p.get("title", "").startswith("fw-e2e")), None)
        return wait_for(f"Chromium to show {url}", opened, timeout=timeout)

    def browser_processes(self):
        """(pid, command line as one string) of Chromium's browser processes, not its helpers."""
        found = []
        for pid, argv in self.session.processes():
            joined = " ".join(argv)
            if joined.startswith("/usr/lib/chromium/chromium") and " --type=" not in joined:
                found.append((pid, joined))
        return found

    def create_profile(self, directory):
        """Lets Chromium create a profile folder and record it in Local State, then stops it."""
        process = self.session.start(["/usr/bin/chromium", *os.environ["CHROMIUM_FLAGS"].split(),
                                      f"--profile-directory={directory}", "about:blank"],
                                     stdout=open(os.devnull, "w"), stderr=open(os.devnull, "w"))
        local_state = os.path.join(self.user_data_dir, "Local State")

        def recorded():
            try:
                with open(local_state) as f:
                    return directory in json.load(f).get("profile", {}).get("info_cache", {})
            except (OSError, ValueError):
                return False
        wait_for("Chromium's page list", lambda: self.pages() is not None, timeout=90)
        process.send_signal(signal.SIGTERM)
        process.wait(timeout=30)
        wait_for(f"Local State to list {directory}", recorded, timeout=10)
        # A stopped Chromium leaves its lock behind; the next start would take it over anyway.
        for leftover in ("SingletonLock", "SingletonSocket", "SingletonCookie"):
            try:
                os.unlink(os.path.join(self.user_data_dir, leftover))
            except OSError:
                pass
        log("chromium profile", directory, "created")


class Firefox:
    def __init__(self, session):
        self.session = session
        self.root = os.path.join(os.environ["XDG_CONFIG_HOME"], "mozilla", "firefox")

    def create_profile(self, name):
        """Firefox creates the profile itself (a one-word name: it takes what follows a space as a
        folder path)."""
        assert " " not in name
        self.session.run(["firefox-esr", "--headless", "-CreateProfile", name], timeout=60)
        wait_for(f"profiles.ini to list {name}", lambda: self.profile_path(name), timeout=10)
        log("firefox profile", name, "created")

    def profile_path(self, name):
        ini = configparser.ConfigParser(interpolation=None)
        for folder in (self.root, os.path.join(os.environ["HOME"], ".mozilla", "firefox")):
            if ini.read(os.path.join(folder, "profiles.ini")):
                for section in ini.sections():
                    if ini.get(section, "Name", fallback=None) == name:
                        path = ini.get(section, "Path")
                        relative = ini.get(section, "IsRelative", fallback="1") == "1"
                        return os.path.join(folder, path) if relative else path
        return None

    def processes(self):
        return [(pid, argv) for pid, argv in self.session.processes()
                if argv and os.path.basename(argv[0]).startswith("firefox") and "-contentproc" not in argv]

    def running_profile(self, url, timeout=90):
        """The argv of the Firefox process that was started for `url`, once its profile is locked."""
        def started():
            return next((argv for _, argv in self.processes() if url in argv), None)
        return wait_for(f"Firefox to start for {url}", started, timeout=timeout)

    def is_locked(self, name):
        path = self.profile_path(name)
        return path is not None and os.path.lexists(os.path.join(path, "lock"))

