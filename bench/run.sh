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
# Everything the release tree makes: the whole-program figures install it (manual page included).
cmake --build --preset release -j"${FW_BENCH_JOBS:-2}" >/dev/null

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

for name in router config discovery picker store; do
    core "$name" | python3 "$source_dir/bench/core_rows.py" "$name" >>"$rows"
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
