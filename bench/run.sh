#!/usr/bin/env bash
# Forkwright's speed and footprint, each figure beside a floor measured in the same run.
#   bash bench/run.sh [--quick]
# Builds the release programs and benchmarks when needed (build/release), runs the whole-program
# figures on a virtual X server and a private session bus, then the core benchmarks, and prints one
# table. --quick takes fewer samples (for a check that everything runs, not for figures).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$source_dir/build/release
quick=${1:-}

cd "$source_dir"
if [[ ! -e $build_dir/build.ninja ]]; then
    cmake --preset release >/dev/null
fi
cmake --build --preset release -j"${FW_BENCH_JOBS:-2}" --target forkwright forkwright-app bench_router bench_config \
    bench_discovery bench_picker bench_store >/dev/null

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

machine="$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo)"
echo "Forkwright benchmarks — $(date -u '+%Y-%m-%d %H:%M UTC') — $machine — load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

python3 "$source_dir/bench/desktop/desktop_bench.py" "$build_dir" $quick | grep '^ROW|' >>"$rows" || {
    echo "the whole-program benchmark failed" >&2
    exit 1
}

# Core benchmarks: the figure and its floor come from the same run of one benchmark program.
min_time=0.5
[[ $quick == --quick ]] && min_time=0.05
core() {
    "$build_dir/bench/$1/bench_$1" --benchmark_min_time="$min_time" --benchmark_format=json 2>/dev/null
}

core router | python3 -c '
import json, sys
runs = {b["name"]: b["cpu_time"] for b in json.load(sys.stdin)["benchmarks"]}
floor = runs["BM_LinkPreparation"]
goals = {"20/1": ("20 mixed rules", 2.0), "1000/0": ("1,000 domain and exact-host rules", 5.0),
         "1000/1": ("1,000 rules, a quarter regular expressions", 50.0)}
for args, (label, goal) in goals.items():
    ours, walked = runs["BM_FirstMatchIndexed/" + args], runs["BM_FirstMatchWalk/" + args]
    print(f"ROW|rules, no match: {label}|{ours:.2f} us|{floor:.2f} us (reading the link)|"
          f"walking every rule: {walked:.1f} us|<= {goal:g} us|{\"met\" if ours <= goal else \"NOT MET\"}")
print(f"ROW|rule index build, 1,000 mixed rules (once per change)|{runs[\"BM_IndexBuild/1000/1\"]:.0f} us|—|—|—|—")
' >>"$rows"

for name in config discovery picker store; do
    core "$name" | python3 -c '
import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    unit = b.get("time_unit", "ns")
    print(f"ROW|{sys.argv[1]}: {b[\"name\"]}|{b[\"cpu_time\"]:.1f} {unit}|—|—|—|—")
' "$name" >>"$rows"
done

python3 - "$rows" <<'PY'
import sys
rows = [line.rstrip("\n").split("|")[1:] for line in open(sys.argv[1]) if line.startswith("ROW|")]
header = ["figure", "value", "floor (same run)", "against the floor", "goal", "verdict"]
widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
def show(r):
    print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")
show(header)
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    show(r)
PY
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
