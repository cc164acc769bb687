#!/usr/bin/env bash
# Runs every fuzz_* target in the given build folder for a number of seconds each.
set -euo pipefail
build_dir=${1:?build folder}
seconds=${2:-20}
status=0
for fuzzer in "$build_dir"/fuzz/*/fuzz_*; do
  [[ -x "$fuzzer" ]] || continue
  name=$(basename "$fuzzer")
  corpus_seed="$(dirname "$0")/../fuzz/$(basename "$(dirname "$fuzzer")")/corpus"
  work=$(mktemp -d)
  [[ -d "$corpus_seed" ]] && cp -r "$corpus_seed"/. "$work"/
  echo "== $name (${seconds}s)"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=0 "$work" \
      >"$work.log" 2>&1; then
    tail -50 "$work.log"
    status=1
  fi
  rm -rf "$work" "$work.log"
done
exit $status
