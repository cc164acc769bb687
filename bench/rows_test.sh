#!/usr/bin/env bash
# The benchmark programs run to the end and bench/run.sh can read what they print: each core
# benchmark, run once briefly, makes its table rows, and the whole-program script compiles under
# this machine's Python. Figures are not judged here.
#   bash bench/rows_test.sh BUILD_DIR
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=offscreen

# Compiled in memory: nothing is written beside the scripts.
python3 -c 'import sys; [compile(open(f).read(), f, "exec") for f in sys.argv[1:]]' \
    "$here/core_rows.py" "$here/desktop/desktop_bench.py"
failed=0
for name in router config discovery picker store; do
    json=$("$build_dir/bench/$name/bench_$name" --benchmark_min_time=0.01 --benchmark_format=json 2>/dev/null) || {
        echo "bench_$name exited $?" >&2
        failed=1
        continue
    }
    rows=$(python3 "$here/core_rows.py" "$name" <<<"$json") || {
        echo "core_rows.py could not read bench_$name" >&2
        failed=1
        continue
    }
    if ! grep -q '^ROW|' <<<"$rows"; then
        echo "bench_$name made no rows" >&2
        failed=1
    fi
done
exit $failed
