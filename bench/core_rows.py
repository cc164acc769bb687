#!/usr/bin/env python3
"""Table rows from one core benchmark program's JSON output (Google Benchmark), read on stdin.

usage: core_rows.py NAME < bench_NAME.json
  router: the three rule figures against their goals, beside the cost of reading the link (the
          floor, same run) and of walking every rule; then the index build.
  others: one row per benchmark.
"""

import json
import sys

name = sys.argv[1]
runs = json.load(sys.stdin)["benchmarks"]


def row(*cells):
    print("ROW|" + "|".join(cells))


if name == "router":
    times = {b["name"]: b["cpu_time"] for b in runs}
    floor = times["BM_LinkPreparation"]
    goals = {"20/1": ("20 mixed rules", 2.0), "1000/0": ("1,000 domain and exact-host rules", 5.0),
             "1000/1": ("1,000 rules, a quarter regular expressions", 50.0)}
    for args, (label, goal) in goals.items():
        ours = times["BM_FirstMatchIndexed/" + args]
        walked = times["BM_FirstMatchWalk/" + args]
        row(f"rules, no match: {label}", f"{ours:.2f} us", f"{floor:.2f} us (reading the link)",
            f"walking every rule: {walked:.1f} us", f"<= {goal:g} us", "met" if ours <= goal else "NOT MET")
    build = times["BM_IndexBuild/1000/1"]
    row("rule index build, 1,000 mixed rules (once per change)", f"{build:.0f} us", "—", "—", "—", "—")
else:
    for b in runs:
        row(f"{name}: {b['name']}", f"{b['cpu_time']:.1f} {b.get('time_unit', 'ns')}", "—", "—", "—", "—")
