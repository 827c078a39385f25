# Shared by the window benchmarks (peers.sh, home_sleep.sh): readings of a running program and
# the interleaved rounds. Sourced, not run.

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
# Wake-ups: voluntary context switches of all the program's threads.
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}'; }
click() {  # pid x y: a click at window point (x, y)
  local w
  w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)
  [ -n "$w" ] && xdotool mousemove --window "$w" "$2" "$3" click 1 >/dev/null 2>&1
}

# Runs each named function once a round; each round starts one further along, so that none
# always runs first or last. `before_round`, when defined, runs at the start of each.
interleave() {  # ROUNDS LABEL FUNCTION...
  local rounds=$1 label=$2 round i
  shift 2
  local subjects=("$@")
  for round in $(seq "$rounds"); do
    if declare -F before_round >/dev/null; then before_round; fi
    for i in "${!subjects[@]}"; do
      "${subjects[$(( (i + round - 1) % ${#subjects[@]} ))]}"
    done
    echo "$label: round $round done" >&2
  done
}
