#!/usr/bin/env bash
# Links handed in by many senders at once with an open-at-once rule: each reaches the browser
# exactly once, and each sender's links are opened in the order it sent them. Links no rule takes
# queue in the picker and are shown one after another in order; Escape on each leaves none behind.
source "$(dirname "$0")/common.sh"
senders=${FW_FLOOD_SENDERS:-10}
per_sender=${FW_FLOOD_LINKS:-20}
queued=${FW_FLOOD_QUEUED:-15}

start_display
command -v openbox >/dev/null && { openbox --sm-disable >/dev/null 2>&1 & pids+=($!); }
make_recorder
# The stand-in notes its process id too: the instance starts one per link, in its own order.
cat >"$work/recorder.sh" <<SCRIPT
#!/bin/sh
printf '%s %s\n' "\$\$" "\$1" >>"$opened"
SCRIPT
write_config
export QT_QPA_PLATFORM=xcb QT_FORCE_STDERR_LOGGING=1
export QT_LOGGING_RULES="forkwright.picker.debug=true" QT_MESSAGE_PATTERN="fw-event %{message}"
log=$work/instance.log

"$bin_dir/forkwright" --at-login 2>"$log" &
instance=$!
pids+=($instance)
for _ in $(seq 100); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner app.forkwright.Forkwright 2>/dev/null | grep -q true && break
    sleep 0.1
done

# 1. The flood.
for s in $(seq "$senders"); do
    (
        for i in $(seq "$per_sender"); do
            "$bin_dir/forkwright" "https://example.org/flood/$s/$i" || echo "sender $s: link $i refused" >>"$work/refused"
        done
    ) &
done
wait_senders() { for job in $(jobs -p); do [[ " ${pids[*]} " == *" $job "* ]] || wait "$job"; done; }
wait_senders
total=$((senders * per_sender))
wait_for_links "$total" 300 || { echo "flood: $(wc -l <"$opened") of $total links arrived"; exit 1; }
sleep 1 # a link opened twice would show up now
[[ ! -e $work/refused ]] || { cat "$work/refused"; exit 1; }
cut -d' ' -f2 "$opened" | sort >"$work/got"
for s in $(seq "$senders"); do for i in $(seq "$per_sender"); do echo "https://example.org/flood/$s/$i"; done; done \
    | sort >"$work/want"
diff -u "$work/want" "$work/got" >/dev/null || { echo "flood: links lost or repeated"; diff -u "$work/want" "$work/got" | head -20; exit 1; }
# Process ids rise with each start, unless they wrapped around during the run.
low=$(cut -d' ' -f1 "$opened" | sort -n | head -1)
high=$(cut -d' ' -f1 "$opened" | sort -n | tail -1)
if ((high - low < $(cat /proc/sys/kernel/pid_max) / 2)); then
    for s in $(seq "$senders"); do
        sort -n "$opened" | cut -d' ' -f2 | grep "/flood/$s/" >"$work/order"
        seq "$per_sender" | sed "s|^|https://example.org/flood/$s/|" | diff -u - "$work/order" >/dev/null ||
            { echo "flood: sender $s's links opened out of order"; cat "$work/order"; exit 1; }
    done
else
    echo "flood: process ids wrapped around; order not checked"
fi
echo "flood: $total links from $senders senders, each once and in order"

# 2. The picker queue.
for i in $(seq "$queued"); do "$bin_dir/forkwright" "https://queue.test/$i"; done
painted() { grep -c '^fw-event painted: ' "$log" || true; }
for i in $(seq "$queued"); do
    for _ in $(seq 600); do (($(painted) >= i)) && break; sleep 0.05; done
    shown=$(grep '^fw-event painted: ' "$log" | sed -n "${i}p")
    [[ $shown == "fw-event painted: https://queue.test/$i" ]] || { echo "queue: picker $i showed '${shown}'"; exit 1; }
    xdotool key Escape
    for _ in $(seq 600); do (($(grep -c '^fw-event dismissed: ' "$log" || true) >= i)) && break; sleep 0.05; done
done
sleep 1
(($(painted) == queued)) || { echo "queue: $(painted) pickers shown for $queued links"; exit 1; }
left=$( (xdotool search --onlyvisible --pid "$instance" 2>/dev/null || true) | wc -l)
((left == 0)) || { echo "queue: $left windows left on screen"; exit 1; }
echo "queue: $queued links shown in order, none left behind"
