#!/usr/bin/env python3
"""The Debian package, built from this build's install rules, installed on this machine with apt-get
and used as a user would: the installed `forkwright --help`, its manual page, the desktop entry GIO
offers for web links, made the default in a throw-away home, and a link opened through the desktop
that the session bus hands to the installed program, which shows its picker. Purging the package
leaves none of its files behind.

Installs into the system, so it runs only as root (CI); anywhere else it reports itself skipped.

usage: test_package.py BUILD_DIR
"""

import fcntl
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

from checks import Checks
from session import MARKER, SKIP, log, run_in_session, wait_for

ID = "app.forkwright.Forkwright"
PROGRAM = "/usr/bin/forkwright"


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited {result.returncode}:\n{result.stdout}{result.stderr}")
    return result.stdout


def project_version(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt")) as f:
        match = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.+)$", f.read(), re.M)
    return match.group(1)


def build_package(build_dir, out_dir):
    """cpack from the build folder, under the lock other installs from this build take."""
    with open(os.path.join(build_dir, ".install.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        run(["cpack", "-G", "DEB", "-B", out_dir], cwd=build_dir, timeout=600)
    packages = glob.glob(os.path.join(out_dir, "forkwright_*.deb"))
    assert len(packages) == 1, packages
    return packages[0]


# -- inside the throw-away session ---------------------------------------------------------------

def help_and_manual(session, version):
    result = session.run([PROGRAM, "--help"])
    assert result.stdout.startswith("Usage: forkwright"), result.stdout
    assert session.run([PROGRAM, "--version"]).stdout == f"forkwright {version}\n"
    page = session.run(["man", "-w", "forkwright"]).stdout.strip()
    assert page == "/usr/share/man/man1/forkwright.1.gz", page
    text = session.run(["man", "-P", "cat", "forkwright"], env=dict(os.environ, MANWIDTH="100")).stdout
    for heading in ("Commands:", "Exit status:", "OPTIONS", "ENVIRONMENT", "FILES"):
        assert heading in text, f"the manual page has no {heading} section"
    assert "forkwright explain" in text and "XDG_CONFIG_HOME" in text, text


def desktop_offers_it_and_it_becomes_default(session):
    handlers = session.run(["gio", "mime", "x-scheme-handler/https"]).stdout
    assert f"\t{ID}.desktop\n" in handlers, handlers
    entries = [os.path.join(folder, "applications", f"{ID}.desktop")
               for folder in [os.environ["XDG_DATA_HOME"]] + os.environ["XDG_DATA_DIRS"].split(os.pathsep)]
    found = [entry for entry in entries if os.path.exists(entry)]
    assert found == [f"/usr/share/applications/{ID}.desktop"], found
    session.set_default_handler(f"{ID}.desktop")
    for scheme in ("http", "https"):
        assert session.default_handler(scheme) == f"{ID}.desktop", session.default_handler(scheme)
    assert f"'{ID}'" in session.activatable_names(), "the session bus does not see the service file"


def link_reaches_the_installed_program(session):
    url = session.pages.url("/through-the-package")
    status, output = session.launch(["gio", "open", url])
    assert status == 0, f"gio open exited {status}: {output}"
    owner = wait_for("the bus to start Forkwright", lambda: session.bus_owner_pid(ID))
    program = os.readlink(f"/proc/{owner}/exe")
    assert program == "/usr/libexec/forkwright/forkwright-app", program
    # No rule and no browser entry to open at once: the picker shows the link.
    picker = wait_for("the picker", lambda: [
        w for w in session.visible_windows(owner)
        if 'WM_WINDOW_ROLE(STRING) = "picker"' in session.run(["xprop", "-id", str(w), "WM_WINDOW_ROLE"]).stdout])
    # xdotool may complain about the focus after sending; the picker closing is what counts.
    session.xdotool("key", "--window", str(picker[0]), "Escape", check=False)
    wait_for("the picker to close", lambda: not any(
        'WM_WINDOW_ROLE(STRING) = "picker"' in session.run(["xprop", "-id", str(w), "WM_WINDOW_ROLE"]).stdout
        for w in session.visible_windows(owner)))


def in_session(session):
    checks = Checks()
    version = os.environ["FW_PACKAGE_VERSION"]
    checks.run("installed forkwright --help, --version and manual page", help_and_manual, session, version)
    checks.run("the desktop offers the installed entry for web links and makes it the default",
               desktop_offers_it_and_it_becomes_default, session)
    checks.run("a link opened through the desktop reaches the installed program",
               link_reaches_the_installed_program, session)
    return checks.status()


# -- around it, as root --------------------------------------------------------------------------

def main():
    build_dir = os.path.abspath(sys.argv[1])
    if os.geteuid() != 0:
        log("SKIP: the package test installs into the system with apt-get; run it as root")
        return SKIP
    if subprocess.run(["dpkg-query", "-W", "forkwright"], capture_output=True).returncode == 0:
        log("SKIP: a forkwright package is already installed here; the test will not replace it")
        return SKIP
    for tool in ("cpack", "lintian", "apt-get", "man"):
        if not shutil.which(tool):
            log(f"SKIP: {tool} is missing; `bash scripts/install-deps.sh --test` installs it")
            return SKIP

    failures = 0
    out_dir = tempfile.mkdtemp(prefix="fw-package-")
    try:
        package = build_package(build_dir, out_dir)
        version = project_version(build_dir)
        name = os.path.basename(package)
        arch = run(["dpkg", "--print-architecture"]).strip()
        assert name == f"forkwright_{version}_{arch}.deb", name
        fields = run(["dpkg-deb", "--field", package, "Version", "Depends"])
        log(fields)
        assert f"Version: {version}\n" in fields, fields

        lint = subprocess.run(["lintian", "--fail-on", "error", "--tag-display-limit", "0", package],
                              capture_output=True, text=True)
        log(lint.stdout + lint.stderr)
        if lint.returncode != 0:
            log("FAIL lintian reports errors")
            failures += 1

        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        run(["apt-get", "install", "-y", "-q", "--no-install-recommends", package], env=env, timeout=600)
        try:
            installed = [path for path in run(["dpkg-query", "-L", "forkwright"]).splitlines()
                         if path and path not in ("/.",)]
            mime_cache = "/usr/share/applications/mimeinfo.cache"
            if ID not in open(mime_cache).read():
                log("FAIL the desktop database was not refreshed on install")
                failures += 1
            session = subprocess.run([sys.executable, os.path.abspath(__file__), build_dir],
                                     env=dict(os.environ, FW_PACKAGE_SESSION="1", FW_PACKAGE_VERSION=version))
            if session.returncode != 0:
                failures += 1
        finally:
            run(["apt-get", "purge", "-y", "-q", "forkwright"], env=env, timeout=600)

        left = [path for path in installed
                if os.path.isfile(path) or (os.path.isdir(path) and "forkwright" in path.lower())]
        if left:
            log("FAIL purging left: " + ", ".join(left))
            failures += 1
        if os.path.exists(mime_cache) and ID in open(mime_cache).read():
            log("FAIL the desktop database still offers Forkwright after the purge")
            failures += 1
    finally:
        shutil.rmtree(out_dir, ignore_errors=True)
    log("package test " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    if os.environ.get("FW_PACKAGE_SESSION") or os.environ.get(MARKER):
        run_in_session(in_session)
    else:
        sys.exit(main())
