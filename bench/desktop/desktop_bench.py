#!/usr/bin/env python3
"""Whole-program timings of an installed Forkwright on a real X server and session bus, each beside
a floor measured in the same run.

Forkwright is installed into a temporary prefix and made the default web browser; a desktop
program opens links the way they all do (`gio open`). The floor of a click is `gio open` starting
a trivial handler (a shell script that only writes to a pipe). Forkwright notes when the picker's
first frame is drawn and when its status item is ready (debug log lines with a monotonic time
stamp); a browser stand-in writes each link it is given to the same pipe.

Prints one line per figure: `ROW|figure|value|floor|relation|goal|verdict`.

usage: desktop_bench.py BUILD_DIR [--quick]
"""

import json
import os
import queue
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from session import Session, end_processes, session_environment, wait_for  # noqa: E402

ID = "app.forkwright.Forkwright"
QUICK = "--quick" in sys.argv
HANDOFF_RUNS = 40 if QUICK else 200
CLICK_RUNS = 8 if QUICK else 20
COLD_RUNS = 5 if QUICK else 20
FLOOD_SENDERS = 20
FLOOD_LINKS = 200 if QUICK else 1000
QUEUED_LINKS = 20 if QUICK else 100


def row(figure, value, floor, relation, goal, met):
    verdict = "—" if met is None else "met" if met else "NOT MET"
    print(f"ROW|{figure}|{value}|{floor}|{relation}|{goal}|{verdict}", flush=True)


class Events:
    """Time-stamped lines from Forkwright's log and from the handlers' pipe."""

    LOG = re.compile(r"fw-event\s+(\d+\.\d+)\s+(.*)")

    def __init__(self, fifo):
        self.queue = queue.Queue()
        self.fifo = fifo
        os.mkfifo(fifo)
        threading.Thread(target=self._read_fifo, daemon=True).start()

    def follow(self, stream):
        threading.Thread(target=self._read_log, args=(stream,), daemon=True).start()

    def _read_log(self, stream):
        for raw in iter(stream.readline, b""):
            match = self.LOG.search(raw.decode(errors="replace"))
            if match:
                self.queue.put((float(match.group(1)), match.group(2).strip()))

    def _read_fifo(self):
        # Opened for reading and writing so that it never sees the end between two writers.
        fd = os.open(self.fifo, os.O_RDWR)
        with os.fdopen(fd, "rb", buffering=0) as pipe:
            pending = b""
            while True:
                chunk = pipe.read(65536)
                now = time.monotonic()
                pending += chunk
                while b"\n" in pending:
                    line, pending = pending.split(b"\n", 1)
                    self.queue.put((now, "handler: " + line.decode(errors="replace")))

    def drain(self):
        while True:
            try:
                self.queue.get_nowait()
            except queue.Empty:
                return

    def wait(self, predicate, timeout=30.0):
        """The (time, text) of the first event that satisfies `predicate`."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no matching event")
            stamp, text = self.queue.get(timeout=left)
            if predicate(text):
                return stamp, text


def median_ms(samples):
    return statistics.median(samples) * 1000.0


def memory_of(pid):
    """(VmRSS, Pss) in MB."""
    rss = pss = 0.0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1]) / 1024.0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                pss = int(line.split()[1]) / 1024.0
    return rss, pss


class Bench:
    def __init__(self, session, build_dir, events, work):
        self.session = session
        self.events = events
        self.work = work
        session.install(build_dir)
        self.program = os.path.join(session.prefix, "bin", "forkwright")
        self.recorder = self._handler("recorder", "Recorder")
        self.floor = self._handler("floor", "Floor")
        self._write_config()
        self.instance = None
        # The bus reads the prefix's service folder, as after a new login.
        if ID not in session.activatable_names():
            raise RuntimeError("the bus cannot start Forkwright")

    def _handler(self, desktop_id, name):
        script = os.path.join(self.work, desktop_id + ".sh")
        with open(script, "w") as f:
            f.write(f"#!/bin/sh\nprintf '{desktop_id} %s %s\\n' \"$$\" \"$1\" >{self.events.fifo}\n")
        os.chmod(script, 0o755)
        self.session.write_desktop_entry(desktop_id, name, f"{script} %u")
        return os.path.join(os.environ["XDG_DATA_HOME"], "applications", desktop_id + ".desktop")

    def _write_config(self):
        style = {"avatar": "", "colorHex": "#3B82F6", "iconMode": "badge", "label": "Recorder", "mono": "Re"}
        config = {
            "appearance": {"columns": 3, "layout": "Grid", "position": "cursor", "rows": 3, "showKeys": True,
                           "showLabels": True, "showLink": True, "showSubtitles": True, "size": "Medium",
                           "theme": "Dark"},
            "entries": [{"appPath": self.recorder, "browserName": "Recorder", "bundleID": "recorder",
                         "defaultStyle": style, "family": "other", "id": "recorder", "isCustom": True,
                         "isVisible": True, "launchMode": {"plain": {}}, "style": style}],
            "onMatch": "openNow",
            "rules": [{"id": str(uuid.uuid4()).upper(), "isEnabled": True, "kind": "contains",
                       "pattern": "/to-recorder/", "targetID": "recorder"}],
            "version": 1,
        }
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "Forkwright")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "config.json"), "w") as f:
            json.dump(config, f, indent=2)

    # -- the instance ------------------------------------------------------------------------------
    def start_instance(self):
        self.events.drain()
        start = time.monotonic()
        process = self.session.start([self.program, "--at-login"], stderr=subprocess.PIPE)
        self.events.follow(process.stderr)
        stamp, _ = self.events.wait(lambda t: t == "status item ready")
        wait_for("the bus name", lambda: self.session.bus_owner_pid(ID) == process.pid, timeout=30, interval=0.02)
        self.instance = process
        return stamp - start

    def stop_instance(self):
        pid = self.session.bus_owner_pid(ID)
        if self.instance and self.instance.poll() is None:
            self.instance.terminate()
            self.instance.wait(10)
        elif pid:
            os.kill(pid, signal.SIGTERM)
        wait_for("the bus name to be free", lambda: self.session.bus_owner_pid(ID) is None, timeout=30,
                 interval=0.02)
        self.instance = None

    def use_handler(self, desktop_id):
        self.session.set_default_handler(desktop_id + ".desktop")

    # -- single measurements -----------------------------------------------------------------------
    def handled_click(self, url, handler):
        """Seconds from `gio open` until the handler `handler` was started with `url`."""
        self.events.drain()
        start = time.monotonic()
        subprocess.run(["gio", "open", url], check=True)
        stamp, _ = self.events.wait(lambda t: t.startswith(f"handler: {handler} ") and t.endswith(" " + url))
        return stamp - start

    def picker_click(self, url, command=None):
        self.events.drain()
        start = time.monotonic()
        subprocess.run(command or ["gio", "open", url], check=True)
        stamp, _ = self.events.wait(lambda t: t == f"painted: {url}")
        self.dismiss()
        return stamp - start

    def dismiss(self):
        self.session.xdotool("key", "Escape")
        self.events.wait(lambda t: t.startswith("dismissed:"))

    # -- figures -----------------------------------------------------------------------------------
    def handoff(self):
        # A click meets an instance that is waiting: each hand-over starts once the link before it
        # has reached the browser stand-in. Back to back, each call also waits for the instance to
        # finish launching the browser for the link before it; that figure is shown for reference.
        floor, ours, rushed = [], [], []
        for i in range(HANDOFF_RUNS):
            start = time.perf_counter()
            subprocess.run(["/bin/true"], check=True)
            floor.append(time.perf_counter() - start)
            url = f"https://example.org/to-recorder/handoff-{i}"
            start = time.perf_counter()
            subprocess.run([self.program, url], check=True)
            ours.append(time.perf_counter() - start)
            self.events.wait(lambda t, url=url: url in t, timeout=60)
        for i in range(HANDOFF_RUNS):
            start = time.perf_counter()
            subprocess.run([self.program, f"https://example.org/to-recorder/rushed-{i}"], check=True)
            rushed.append(time.perf_counter() - start)
        ratio = median_ms(ours) / median_ms(floor)
        row(f"hand-over `forkwright URL` to a waiting instance (median of {HANDOFF_RUNS})",
            f"{median_ms(ours):.2f} ms", f"{median_ms(floor):.2f} ms (/bin/true)", f"{ratio:.1f}x", "<= 5x",
            ratio <= 5)
        row(f"hand-over back to back, each behind the last link's launch (median of {HANDOFF_RUNS})",
            f"{median_ms(rushed):.2f} ms", f"{median_ms(floor):.2f} ms (/bin/true)",
            f"{median_ms(rushed) / median_ms(floor):.1f}x", "—", None)
        # Every link handed over reaches the browser stand-in.
        for _ in range(HANDOFF_RUNS):
            self.events.wait(lambda t: "/to-recorder/rushed-" in t, timeout=120)

    def clicks(self):
        floors, pickers, rules = [], [], []
        for n in range(CLICK_RUNS):
            self.use_handler("floor")
            floors.append(self.handled_click(f"https://example.org/floor/{n}", "floor"))
            self.use_handler(ID)
            pickers.append(self.picker_click(f"https://example.org/pick/{n}"))
            rules.append(self.handled_click(f"https://example.org/to-recorder/{n}", "recorder"))
        floor = median_ms(floors)
        picker = median_ms(pickers) - floor
        rule = median_ms(rules) - floor
        row(f"click to painted picker, `gio open` (median of {CLICK_RUNS})", f"{median_ms(pickers):.1f} ms",
            f"{floor:.1f} ms (gio open → script)", f"+{picker:.1f} ms", "<= +30 ms", picker <= 30)
        row(f"rule hit to browser started, `gio open` (median of {CLICK_RUNS})", f"{median_ms(rules):.1f} ms",
            f"{floor:.1f} ms (gio open → script)", f"+{rule:.1f} ms", "<= +20 ms", rule <= 20)
        return floor

    def cold_start(self, floor):
        self.stop_instance()
        cold = []
        for n in range(COLD_RUNS):
            url = f"https://example.org/pick/cold-{n}"
            self.events.drain()
            start = time.monotonic()
            subprocess.run(["gio", "open", url], check=True)
            stamp, _ = self.events.wait(lambda t: t == f"painted: {url}", timeout=60)
            cold.append(stamp - start)
            self.dismiss()
            self.stop_instance()
        logins = [self._login_once() for _ in range(COLD_RUNS)]
        row(f"cold start: `gio open` activates, picker painted (median of {COLD_RUNS})",
            f"{median_ms(cold):.0f} ms", f"{floor:.1f} ms (gio open → script)", f"+{median_ms(cold) - floor:.0f} ms",
            "<= 300 ms", median_ms(cold) <= 300)
        row(f"at login: `forkwright --at-login` to status item (median of {COLD_RUNS})",
            f"{median_ms(logins):.0f} ms", "—", "—", "<= 300 ms", median_ms(logins) <= 300)

    def _login_once(self):
        seconds = self.start_instance()
        self.stop_instance()
        return seconds

    def memory(self):
        self.start_instance()
        time.sleep(3)
        rss, pss = memory_of(self.instance.pid)
        row("memory idle after login (VmRSS / Pss)", f"{rss:.1f} / {pss:.1f} MB", "—", "—", "<= 33 MB",
            rss <= 33)
        for n in range(20):
            self.picker_click(f"https://example.org/pick/memory-{n}")
        subprocess.run([self.program, "--settings"], check=True)
        window = wait_for("the settings window", lambda: self.session.xdotool(
            "search", "--onlyvisible", "--pid", str(self.instance.pid), "--name", "^Forkwright$", check=False))
        self.session.xdotool("windowactivate", "--sync", window.split()[0], check=False)
        self.session.xdotool("key", "ctrl+w", check=False)
        wait_for("the settings window to close", lambda: not self.session.xdotool(
            "search", "--onlyvisible", "--pid", str(self.instance.pid), "--name", "^Forkwright$", check=False))
        time.sleep(3)
        rss, pss = memory_of(self.instance.pid)
        row("memory idle after 20 pickers and the settings window (VmRSS / Pss)", f"{rss:.1f} / {pss:.1f} MB",
            "—", "—", "<= 36 MB", rss <= 36)
        return rss

    def flood(self, idle_rss, floor):
        record = []
        links = {s: [f"https://example.org/to-recorder/flood/{s}/{i}" for i in range(FLOOD_LINKS // FLOOD_SENDERS)]
                 for s in range(FLOOD_SENDERS)}
        failures = []

        def sender(s):
            for url in links[s]:
                if subprocess.run([self.program, url]).returncode != 0:
                    failures.append(url)

        self.events.drain()
        collector = threading.Thread(target=self._collect, args=(record, FLOOD_LINKS), daemon=True)
        collector.start()
        start = time.monotonic()
        threads = [threading.Thread(target=sender, args=(s,)) for s in range(FLOOD_SENDERS)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        sent = time.monotonic() - start
        collector.join(timeout=120)
        got = [(int(pid), url) for pid, url in record]
        urls = [url for _, url in got]
        exactly_once = sorted(urls) == sorted(u for s in links for u in links[s]) and not failures
        # Handlers are started in the order Forkwright launches them: their process ids rise.
        by_start = [url for _, url in sorted(got)]
        in_order = all([u for u in by_start if f"/flood/{s}/" in u] == links[s] for s in links)
        # Responsive again: the next clicks' pickers, as many as a figure of goal 2 would take.
        picker = median_ms([self.picker_click(f"https://example.org/pick/after-flood-{n}")
                            for n in range(5 if QUICK else 9)]) - floor
        time.sleep(5)
        rss, _ = memory_of(self.instance.pid)
        ok = exactly_once and in_order and picker <= 30 and rss <= idle_rss * 1.05 + 1
        row(f"flood: {FLOOD_LINKS} links from {FLOOD_SENDERS} senders, open-at-once rule",
            f"{len(urls)} recorded in {sent:.1f} s", "—",
            f"once: {'yes' if exactly_once else 'NO'}, order: {'yes' if in_order else 'NO'}, "
            f"next picker +{picker:.0f} ms, idle {rss:.1f} MB (was {idle_rss:.1f})",
            "each once, in order, responsive, memory back", ok)

        queued = [f"https://example.org/pick/queued-{i}" for i in range(QUEUED_LINKS)]
        self.events.drain()
        for url in queued:
            subprocess.run([self.program, url], check=True)
        shown = []
        for _ in queued:
            _, text = self.events.wait(lambda t: t.startswith("painted: "))
            shown.append(text[len("painted: "):])
            self.dismiss()
        time.sleep(1)
        leftover = self.session.visible_windows(self.instance.pid)
        ok = shown == queued and not leftover
        row(f"queue: {QUEUED_LINKS} links with no rule, Escape on each", f"{len(shown)} shown", "—",
            f"in order: {'yes' if shown == queued else 'NO'}, left behind: {len(leftover)}",
            "all in order, none left", ok)

    def _collect(self, record, count):
        while len(record) < count:
            _, text = self.events.wait(lambda t: t.startswith("handler: recorder ") and "/flood/" in t, timeout=120)
            _, _, pid, url = text.split(" ", 3)
            record.append((pid, url))


def prepare_environment(tree):
    os.environ.clear()
    os.environ.update(session_environment(tree))
    # Forkwright's timing notes, on standard error with a monotonic time stamp.
    os.environ.update({
        "QT_LOGGING_RULES": "forkwright.picker.debug=true;forkwright.start.debug=true",
        "QT_MESSAGE_PATTERN": "fw-event %{time boot} %{message}",
        "QT_FORCE_STDERR_LOGGING": "1",
    })


def main():
    build_dir = os.path.abspath(sys.argv[1])
    tree = tempfile.mkdtemp(prefix="fw-bench-")
    prepare_environment(tree)
    events = Events(os.path.join(tree, "handlers.fifo"))
    # A bus of our own, so the log of the instance it starts reaches us.
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
    events.follow(bus.stderr)
    session = Session(tree)
    try:
        bench = Bench(session, build_dir, events, tree)
        bench.start_instance()
        bench.handoff()
        floor = bench.clicks()
        bench.cold_start(floor)
        idle = bench.memory()
        bench.flood(idle, floor)
        bench.stop_instance()
    finally:
        session.close()
        bus.terminate()
        end_processes(tree)
        shutil.rmtree(tree, ignore_errors=True)


if __name__ == "__main__":
    main()
