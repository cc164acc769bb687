#!/usr/bin/env bash
# Two programs started at the same moment with no instance running end as one instance, and
# every link given to either is routed exactly once.
source "$(dirname "$0")/common.sh"
start_display
make_recorder
write_config
export QT_QPA_PLATFORM=xcb

for round in 1 2 3; do
    : >"$opened"
    "$bin_dir/forkwright" --at-login "https://example.org/a$round" "https://example.org/b$round" &
    first=$!
    "$bin_dir/forkwright" --at-login "https://example.org/c$round" &
    second=$!
    pids+=($first $second)
    wait_for_links 3 30 || { echo "round $round: only $(wc -l <"$opened") links arrived"; cat "$opened"; exit 1; }
    sleep 1 # anything routed twice would show up now
    sort "$opened" >"$work/got"
    printf '%s\n' "https://example.org/a$round" "https://example.org/b$round" "https://example.org/c$round" \
        | sort >"$work/want"
    diff -u "$work/want" "$work/got" || { echo "round $round: links lost or repeated"; exit 1; }
    # Exactly one of the two is still running: the instance.
    running=0
    for pid in $first $second; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
    [[ $running -eq 1 ]] || { echo "round $round: $running instances running"; exit 1; }
    kill $first $second 2>/dev/null || true
    wait $first $second 2>/dev/null || true
done
echo "race: ok"
