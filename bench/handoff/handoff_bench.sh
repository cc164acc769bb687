#!/usr/bin/env bash
# Whole-process timing of handing a link to a running instance (`forkwright URL`), against the
# floor of spawning /bin/true, both measured in the same run. Run it under a session bus:
#   dbus-run-session -- bash bench/handoff/handoff_bench.sh build/release/src/app [runs]
source "$(dirname "$0")/../../tests/app/instance/common.sh"
runs=${2:-200}
start_display
make_recorder
write_config
export QT_QPA_PLATFORM=xcb

"$bin_dir/forkwright" --at-login &
pids+=($!)
# Wait until the instance holds its name, so the timed runs only hand links over.
for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner app.forkwright.Forkwright | grep -q true && break
    sleep 0.1
done
"$bin_dir/forkwright" "https://example.org/warm-up"
wait_for_links 1 20

time_runs() {
    python3 - "$runs" "$@" <<'PY'
import subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
samples = []
for i in range(runs):
    args = [a.replace("{i}", str(i)) for a in command]
    start = time.perf_counter()
    subprocess.run(args, check=True)
    samples.append(time.perf_counter() - start)
samples.sort()
print(f"{samples[len(samples) // 2] * 1000:.3f}")
PY
}

floor=$(time_runs /bin/true)
handoff=$(time_runs "$bin_dir/forkwright" "https://example.org/bench/{i}")
ratio=$(python3 -c "print(f'{$handoff / $floor:.1f}')")
echo "median /bin/true:        ${floor} ms"
echo "median forkwright URL:   ${handoff} ms"
echo "ratio:                   ${ratio}x (goal: under 10x)"
wait_for_links $((runs + 1)) 60 || echo "warning: not every link reached the recorder yet"
