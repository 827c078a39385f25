#!/usr/bin/env bash
# How much the window costs while the player only looks: the home screen (its cat idling on its
# own beat), the play screen (a level's cats idling at the display's rate) and a still screen
# (the settings card over the home, under which the cat holds still), side by side under one
# virtual display. The screens take turns round by round (interleaved), each in a program of
# its own; each figure is the median of the rounds.
#   bench/home_sleep.sh [ROUNDS] [SECONDS]     (default 5 rounds of 30 s; build first: make build)
#   OTHER=DIR/meowsum bench/home_sleep.sh       another build (an earlier commit's) beside
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-5}
seconds=${2:-30}
if [ -z "${SLEEP_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || scripts/install-deps
  exec env SLEEP_DISPLAY=1 xvfb-run -a -s "-screen 0 600x1000x24 -br -nolisten tcp" "$0" "$@"
fi
[ -x build/meowsum ] || { echo "home_sleep: build/meowsum is missing: make build first" >&2; exit 1; }

save=$(mktemp -d)
results=$(mktemp)
trap 'rm -rf "$save" "$results"' EXIT
hz=$(getconf CLK_TCK)

source bench/window_bench.sh
tap() { click "$@"; sleep 1.5; }

# How each screen is reached from the start.
reach_home() { :; }
reach_play() { tap "$1" 270 605; tap "$1" 270 715; }  # start, then the first level's rules card
reach_still() { tap "$1" 50 35; }                      # the settings gear

measure() {  # screen program [column]
  local screen=$1 program=$2 column=${3:-} pid c0 w0 c1 w1
  rm -rf "${save:?}/$screen$column"
  "$program" --save-dir "$save/$screen$column" >/dev/null 2>&1 &
  pid=$!
  sleep 3
  "reach_$screen" "$pid"
  sleep 1
  c0=$(cpu_ticks "$pid"); w0=$(wakeups "$pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$pid"); w1=$(wakeups "$pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  echo "$screen|$column|$(( c1 - c0 ))|$(( w1 - w0 ))" >> "$results"
}

subjects=(home play still)
home() { measure home build/meowsum; }
play() { measure play build/meowsum; }
still() { measure still build/meowsum; }
if [ -n "${OTHER:-}" ]; then
  [ -x "$OTHER" ] || { echo "home_sleep: OTHER=$OTHER is no program" >&2; exit 1; }
  subjects+=(other_home other_play other_still)
  other_home() { measure home "$OTHER" other; }
  other_play() { measure play "$OTHER" other; }
  other_still() { measure still "$OTHER" other; }
fi
echo "home_sleep: $rounds interleaved rounds of ${seconds} s; about" \
  "$(( rounds * ${#subjects[@]} * (seconds + 6) / 60 + 1 )) minutes" >&2
interleave "$rounds" home_sleep "${subjects[@]}"

python3 - "$results" "$hz" "$seconds" <<'PY'
import statistics, sys
path, hz, seconds = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
runs = {}
for line in open(path):
    screen, column, ticks, wakes = line.strip().split("|")
    runs.setdefault((screen, column), []).append((int(ticks) / hz / seconds * 100, int(wakes) / seconds))
labels = {"home": "home screen (cat on its beat)", "play": "play screen (a level idling)",
          "still": "still screen (settings over the home)"}
targets = {"home": "at most 0.3 %", "play": "-", "still": "0.0 %, no wake-ups"}
columns = [c for c in ("", "other") if ("home", c) in runs]
print(f"{len(runs[('home', '')])} interleaved rounds of {seconds:.0f} s, medians; one Xvfb 600x1000x24\n")
head = [f"{'CPU'}{' (OTHER)' if c else ''} | wake-ups a second{' (OTHER)' if c else ''}" for c in columns]
print("| screen | " + " | ".join(head) + " | target |")
print("|---" * (2 * len(columns) + 2) + "|")
for screen in ("home", "play", "still"):
    cells = []
    for c in columns:
        cpu = statistics.median(r[0] for r in runs[(screen, c)])
        wakes = statistics.median(r[1] for r in runs[(screen, c)])
        cells.append(f"{cpu:.2f} % | {wakes:.1f}")
    print(f"| {labels[screen]} | " + " | ".join(cells) + f" | {targets[screen]} |")
PY
