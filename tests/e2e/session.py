"""A throw-away desktop session for end-to-end tests.

`run_in_session(main)` builds a temporary home (HOME, XDG_* pointing into it), runs the script again
inside `dbus-run-session` so that the session bus sees the temporary data folders (and so finds the
D-Bus service file installed there), and inside starts Xvfb on a free display and openbox. Every
process started on behalf of the test carries a marker in its environment and is ended at the end,
even those the browsers or Forkwright detach into their own sessions.
"""

import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

MARKER = "FW_E2E_TREE"
SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
TOOLS = ["Xvfb", "openbox", "dbus-run-session", "gio", "gdbus", "xdg-mime", "xdotool", "xprop", "xrandr",
         "xmessage", "flock", "update-desktop-database", "chromium", "firefox-esr"]


def log(*parts):
    print("[e2e]", *parts, flush=True)


def wait_for(what, predicate, timeout=30.0, interval=0.2):
    """Polls `predicate` until it returns something true; returns it, or raises TimeoutError."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def marked_processes(tree):
    """Process ids whose environment carries this test's marker, or whose arguments name its tree
    (Chromium writes its process title over its environment), this process excluded."""
    needle = f"{MARKER}={tree}".encode() + b"\0"
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as f:
                marked = needle in f.read() + b"\0"
            with open(f"/proc/{name}/cmdline", "rb") as f:
                marked = marked or tree.encode() in f.read()
        except OSError:
            continue
        if marked:
            found.append(int(name))
    return found


def end_processes(tree):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = [p for p in marked_processes(tree) if p != os.getppid()]
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        try:
            wait_for("marked processes to end", lambda: not [p for p in marked_processes(tree)
                                                             if p != os.getppid()], timeout=5)
            return
        except TimeoutError:
            continue


def cmdline(pid):
    """A process's arguments. Chromium rewrites its own as one string joined by spaces, so checks
    on it look at the joined form."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return [a.decode(errors="replace") for a in f.read().rstrip(b"\0").split(b"\0")]
    except OSError:
        return []


def session_environment(tree):
    """The environment of a throw-away login below `tree`: its own home and runtime folder, the
    prefix's programs and data first, no display or bus yet. The folders are created."""
    home = os.path.join(tree, "home")
    env = dict(os.environ)
    env.update({
        MARKER: tree,
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
        "XDG_RUNTIME_DIR": os.path.join(tree, "runtime"),
        "XDG_DATA_DIRS": os.pathsep.join([os.path.join(tree, "prefix", "share"), "/usr/local/share", "/usr/share"]),
        "XDG_CONFIG_DIRS": "/etc/xdg",
        "XDG_CURRENT_DESKTOP": "X-Generic",
        "XDG_SESSION_TYPE": "x11",
        "PATH": os.pathsep.join([os.path.join(tree, "prefix", "bin"), env.get("PATH", "/usr/bin:/bin")]),
    })
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                 "CHROMIUM_FLAGS", "MOZ_HEADLESS", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"):
        env.pop(name, None)
    for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        os.makedirs(env[folder], exist_ok=True)
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    return env


def run_in_session(main):
    """Entry point of a test script: sets up the home and the bus, then calls main(session)."""
    tree = os.environ.get(MARKER)
    if tree:
        session = Session(tree)
        try:
            sys.exit(main(session))
        finally:
            session.close()

    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        log(f"SKIP: missing {', '.join(missing)}; `bash scripts/install-deps.sh --test` installs them")
        sys.exit(SKIP)

    tree = tempfile.mkdtemp(prefix="fw-e2e-")
    env = session_environment(tree)
    try:
        result = subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)
        code = result.returncode
    finally:
        end_processes(tree)
        if os.environ.get("FW_E2E_KEEP"):
            log("kept", tree)
        else:
            shutil.rmtree(tree, ignore_errors=True)
    sys.exit(code)


class PageServer(http.server.ThreadingHTTPServer):
    """Serves /anything as a small page titled after its path, so a browser's open pages can be
    recognised."""

    def __init__(self):
        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = f"<!doctype html><title>fw-e2e {self.path}</title><p>{self.path}".encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        super().__init__(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server_address[1]}{path}"


class Session:
    def __init__(self, tree):
        self.tree = tree
        self.home = os.environ["HOME"]
        self.prefix = os.path.join(tree, "prefix")
        self.bin = os.path.join(tree, "bin")
        os.makedirs(self.bin, exist_ok=True)
        self.children = []
        self.pages = PageServer()
        self._start_display()

    # -- processes -------------------------------------------------------------------------------
    def start(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, **kwargs)
        self.children.append(process)
        return process

    def run(self, args, check=True, timeout=60, env=None, **kwargs):
        result = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                timeout=timeout, **kwargs)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} exited {result.returncode}: {result.stderr.strip()}")
        return result

    def launch(self, args, timeout=60):
        """Runs a command that may leave long-lived children (gio open, a launcher): its output goes
        to a log file, so a browser holding the output open does not keep the call waiting.
        Returns the exit status and what the command itself wrote."""
        log_path = os.path.join(self.tree, "launch.log")
        with open(log_path, "a+") as out:
            start = out.tell()
            status = subprocess.run(args, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                                    timeout=timeout).returncode
            out.seek(start)
            return status, out.read()

    def processes(self):
        """(pid, argv) of this session's processes."""
        return [(pid, cmdline(pid)) for pid in marked_processes(self.tree)]

    def close(self):
        self.pages.shutdown()
        for process in reversed(self.children):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.children):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()

    # -- the display -----------------------------------------------------------------------------
    def _start_display(self):
        read_end, write_end = os.pipe()
        # FW_E2E_SCREEN: the screen's size, for tests of small screens or of several monitors;
        # -noreset keeps monitors set with `xrandr --setmonitor` when a client disconnects.
        size = os.environ.get("FW_E2E_SCREEN", "1280x800")
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp",
                    "-noreset"],
                   pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        os.environ["DISPLAY"] = f":{number}"
        log("display", os.environ["DISPLAY"], "bus", os.environ.get("DBUS_SESSION_BUS_ADDRESS"))
        self.export_to_bus("DISPLAY")
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("openbox to manage the screen", lambda: "window id" in self.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout)

    def xdotool(self, *args, check=True):
        return self.run(["xdotool", *args], check=check).stdout.strip()

    def visible_windows(self, pid):
        out = self.xdotool("search", "--onlyvisible", "--pid", str(pid), check=False)
        return [int(w) for w in out.split()]

    def window_geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        values = dict(line.split("=", 1) for line in self.xdotool(
            "getwindowgeometry", "--shell", str(window)).splitlines() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    # -- the desktop's handlers ------------------------------------------------------------------
    def install(self, build_dir):
        here = os.path.dirname(os.path.abspath(__file__))
        self.run(["bash", os.path.join(here, "install_into.sh"), build_dir, self.prefix], timeout=300)

    def set_default_handler(self, desktop_id):
        for scheme in ("http", "https"):
            self.run(["gio", "mime", f"x-scheme-handler/{scheme}", desktop_id])

    def default_handler(self, scheme="https"):
        return self.run(["xdg-mime", "query", "default", f"x-scheme-handler/{scheme}"]).stdout.strip()

    def write_desktop_entry(self, desktop_id, name, exec_line, mime="x-scheme-handler/http;x-scheme-handler/https;"):
        folder = os.path.join(os.environ["XDG_DATA_HOME"], "applications")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, desktop_id + ".desktop")
        with open(path, "w") as f:
            f.write(f"[Desktop Entry]\nType=Application\nName={name}\nExec={exec_line}\nMimeType={mime}\n"
                    "NoDisplay=true\n")
        return path

    # -- the session bus -------------------------------------------------------------------------
    def bus_owner_pid(self, name):
        result = self.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                           "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                           name], check=False)
        if result.returncode != 0:
            return None
        return int(result.stdout.strip().strip("(),").split()[-1])

    def export_to_bus(self, *names):
        """Programs the bus starts (Forkwright, through its service file) get these variables too."""
        pairs = ", ".join(f"'{n}': '{os.environ[n]}'" for n in names)
        self.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path",
                  "/org/freedesktop/DBus", "--method", "org.freedesktop.DBus.UpdateActivationEnvironment",
                  "{" + pairs + "}"])

    def activatable_names(self):
        """What the bus can start, after it has read its service folders again (as a new login
        would: the prefix's folder did not exist when this bus started)."""
        bus = ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus"]
        self.run(bus + ["--method", "org.freedesktop.DBus.ReloadConfig"])
        return self.run(bus + ["--method", "org.freedesktop.DBus.ListActivatableNames"]).stdout

    def introspect(self, name, path):
        return self.run(["gdbus", "introspect", "--session", "--dest", name, "--object-path", path],
                        check=False).stdout


def devtools_pages(port):
    """The pages a Chromium with --remote-debugging-port=port has open, or None while it is not up."""
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as reply:
            return [p for p in json.load(reply) if p.get("type") == "page"]
    except (OSError, ValueError):
        return None
