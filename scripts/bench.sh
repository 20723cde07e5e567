#!/usr/bin/env bash
# Measures WEXA and prints a table: the real binary in tmux (through script(1),
# which records every byte sent to the terminal) and the library through
# build/wexa_bench. Not part of the test command.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh
scripts/deps.sh
configure_release
cmake --build build -j"$jobs" --target wexa wexa_bench >/dev/null
bin=$(pwd)/build/wexa
dir=$(mktemp -d /tmp/wexa-bench-XXXXXX)
# The servers' sockets are in $dir too: tmux leaves them when it ends.
base="$dir/tmux"
sock="$base"
# The program is ended before its server: script(1) would keep it alive on its own terminal.
stop_program() { [ -s "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null; rm -f "$dir/pid"; }
trap 'stop_program; for s in "$base" "$base-table" "$base-start"; do tmux -S "$s" kill-server 2>/dev/null || true; done; rm -rf "$dir"' EXIT
build/wexa_bench --config "$dir/WEXA.CFG"

log=out.log
pane() { tmux -S "$sock" capture-pane -p -t bench; }
bytes() { stat -c %s "$dir/$log"; }
# Until the pane shows $1 (at most 30 s: a busy machine is slow to start it).
wait_for() {
  for _ in $(seq 1200); do pane | grep -qF -- "$1" && return 0; sleep 0.025; done
  echo "bench: the screen never showed '$1'" >&2; exit 1
}
# Until nothing more has been sent for 0.3 s.
settle() {
  local last=-1 now
  for _ in $(seq 100); do now=$(bytes); [ "$now" = "$last" ] && return 0; last=$now; sleep 0.3; done
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
row() { printf '%-44s %14s   %s\n' "$1" "$2" "${3:-}"; }

# The program in a new session, every byte it sends recorded in $log.
start() {
  tmux -S "$sock" new-session -d -s bench -x 80 -y 25 -c "$dir" \
    "TERM=xterm-256color script -q -f -c 'echo \$\$ > $dir/pid; exec $bin' $dir/$log"
}

t0=$(date +%s.%N)
start
wait_for "Key-in the BASE year"
t1=$(date +%s.%N)
settle
first=$(bytes)
pid=$(cat "$dir/pid")

hz=$(getconf CLK_TCK)
c0=$(cpu_ticks "$pid")
sleep 10
c1=$(cpu_ticks "$pid")

tmux -S "$sock" send-keys -t bench L
settle
tmux -S "$sock" send-keys -t bench Down
settle
before=$(bytes)
tmux -S "$sock" send-keys -t bench Down
settle
step=$(( $(bytes) - before ))
peak=$(awk '/VmHWM/ {print $2 " " $3}' "/proc/$pid/status")
tmux -S "$sock" send-keys -t bench Escape
sleep 0.3
tmux -S "$sock" send-keys -t bench Enter

# One browse step of the first dollar table: T, Enter, then one Down; a
# server of its own, as the first may still be on its way out.
log=table.log
sock="$base-table"
start
wait_for "Key-in the BASE year"
settle
tmux -S "$sock" send-keys -t bench T
wait_for "SELECT A CONFIGURATION."
settle
tmux -S "$sock" send-keys -t bench Enter
wait_for "952.38"
settle
before=$(bytes)
tmux -S "$sock" send-keys -t bench Down
settle
browse=$(( $(bytes) - before ))
stop_program
tmux -S "$sock" kill-server 2>/dev/null || true

# The time from the start to the first screen in directory $1, until the
# BASE prompt $2 shows: the median of five starts, each in a server of its
# own that ends with it.
startup_median() {
  local times=() a b
  for _ in 1 2 3 4 5; do
    a=$(date +%s.%N)
    tmux -S "$base-start" new-session -d -s bench -x 80 -y 25 -c "$1" "TERM=xterm-256color $bin"
    for _ in $(seq 3000); do tmux -S "$base-start" capture-pane -p -t bench | grep -qF -- "$2" && break; sleep 0.01; done
    b=$(date +%s.%N)
    tmux -S "$base-start" kill-server 2>/dev/null || true
    times+=("$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.0f", (b - a) * 1000}')")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}
# The same WEXA.CFG beside and without the WEXA.IDX that W in the database editor writes.
mkdir "$dir/without" "$dir/with"
cp "$dir/WEXA.CFG" "$dir/without/"
cp "$dir/WEXA.CFG" data/index_file.txt "$dir/with/"
mv "$dir/with/index_file.txt" "$dir/with/WEXA.IDX"
without=$(startup_median "$dir/without" "Key-in the BASE year 1749-1990")
with=$(startup_median "$dir/with" "Key-in the BASE year 1749-2025")

declare -A limit
while IFS=$'\t' read -r name value lim; do limit["$name"]="$value cells changed, $lim"; done < <(build/wexa_bench)

echo "WEXA benchmark ($(uname -m), $(date -u +%Y-%m-%dT%H:%MZ))"
row "figure" "measured" "beside it"
row "CPU while waiting for a key (10 s)" "$(awk -v d=$((c1 - c0)) -v hz="$hz" 'BEGIN {printf "%.4f core", d / hz / 10}')"
row "bytes sent: first full screen" "$first B" "${limit[first screen: cells drawn (library)]} (plus terminal set-up)"
row "bytes sent: one latch step" "$step B" "${limit[latch step: cells changed (library)]}"
row "start to first screen" "$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.0f ms", (b - a) * 1000}')" "tmux polled every 25 ms"
row "  the same, median of 5, without WEXA.IDX" "$without ms" "polled every 10 ms"
row "  the same, median of 5, with WEXA.IDX" "$with ms" \
  "$(awk -v a="$without" -v b="$with" 'BEGIN {printf "%.2f x the start without it (at most 1.1 x)", b / a}')"
row "peak resident memory" "$peak"
build/wexa_bench | while IFS=$'\t' read -r name value lim; do
  case "$name" in "table format"* | "key decoder"*) row "$name" "$value" "$lim" ;; esac
done
row "bytes sent: one table-browse step" "$browse B" "${limit[table browse step: cells changed (library)]}"
