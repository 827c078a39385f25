#!/usr/bin/env bash
# Meowsum beside two other small games and a bare SDL window, under one virtual display, in one
# run: first drawn frame, peak memory at start + 3 s and with a level started, CPU with a level
# animating and on the start screen (Meowsum's home, its cat idling on its beat). The programs
# take turns round by round (interleaved); each figure is the median of the rounds. Installs the
# peers from Debian when they are missing.
#   bench/peers.sh [ROUNDS]      (default 5; build first: make build)
#   bench/peers.sh --install     only install the peers
#   OTHER=DIR/meowsum bench/peers.sh   another build of Meowsum (an earlier commit's) beside, its
#                                      data folder beside it as build/'s is
set -euo pipefail
cd "$(dirname "$0")/.."

install_peers() {
  local missing=()
  for p in sgt-puzzles gnome-mines; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "peers: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

install_peers
[ "${1:-}" = "--install" ] && exit 0

rounds=${1:-5}
# A display of our own, with a plain background for the frame probe.
if [ -z "${PEERS_DISPLAY:-}" ]; then
  exec env PEERS_DISPLAY=1 xvfb-run -a -s "-screen 0 600x1000x24 -br -nolisten tcp" "$0" "$@"
fi
for tool in build/meowsum build/window_probe build/bare_sdl_window; do
  [ -x "$tool" ] || { echo "peers: $tool is missing: make build first" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "peers: xdotool is missing: scripts/install-deps" >&2; exit 1; }

save=$(mktemp -d)
results=$(mktemp)
trap 'rm -rf "$save" "$results"' EXIT
hz=$(getconf CLK_TCK)
window=4  # seconds of each CPU reading
source bench/window_bench.sh

# How each program starts a level (or, for the bare window, its animation).
level_meowsum() { click "$1" 270 605; }   # the start button
level_sgt() { click "$1" 120 145; }       # a cell: the first click starts the game
level_gnome() { click "$1" 200 160; sleep 1; click "$1" 300 260; }  # 8 x 8, then a cell
level_bare() { click "$1" 270 480; }

measure() {  # name level-function command...
  local name=$1 level=$2
  shift 2
  local pid ms
  read -r pid ms < <(build/window_probe -- "$@")
  [ -n "$pid" ] || return 0
  sleep 3
  local start_kib c0 w0 c1 w1 level_kib c2 c3
  start_kib=$(peak_kib "$pid"); c0=$(cpu_ticks "$pid"); w0=$(wakeups "$pid")
  sleep "$window"
  c1=$(cpu_ticks "$pid"); w1=$(wakeups "$pid")
  "$level" "$pid"
  sleep 3
  level_kib=$(peak_kib "$pid"); c2=$(cpu_ticks "$pid")
  sleep "$window"
  c3=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
  echo "$name|$ms|$start_kib|$level_kib|$(( c3 - c2 ))|$(( c1 - c0 ))|$(( w1 - w0 ))" >> "$results"
}

# The subjects, in the order of the table; each round starts one further along, so that no
# program always runs first (after the folder clean-up) or last.
subjects=(meowsum_default meowsum_returning meowsum_software meowsum_gpu sgt gnome bare)
if [ -n "${OTHER:-}" ]; then
  [ -x "$OTHER" ] || { echo "peers: OTHER=$OTHER is no program" >&2; exit 1; }
  subjects+=(meowsum_other)
fi
meowsum_other() { measure "Meowsum (OTHER)" level_meowsum "$OTHER" --save-dir "$save/o"; }
meowsum_default() { measure "Meowsum (default)" level_meowsum build/meowsum --save-dir "$save/a"; }
# A player's second start: the save folder, its store and its key exist already.
meowsum_returning() { measure "Meowsum (returning)" level_meowsum build/meowsum --save-dir "$save/kept"; }
meowsum_software() {
  measure "Meowsum (software forced)" level_meowsum build/meowsum --save-dir "$save/b" --renderer software
}
meowsum_gpu() { measure "Meowsum (GPU forced)" level_meowsum build/meowsum --save-dir "$save/c" --renderer gpu; }
# GTK would otherwise load OpenGL through Mesa's software rasterizer too (some 50 MB more):
# the peers at their most frugal, as Meowsum now is.
sgt() { measure "sgt-mines" level_sgt env GDK_GL=disable /usr/games/sgt-mines; }
gnome() { measure "gnome-mines" level_gnome env GDK_GL=disable /usr/games/gnome-mines; }
bare() {
  measure "bare SDL (software)" level_bare env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    build/bare_sdl_window
}

echo "peers: $rounds interleaved rounds; about $(( rounds * ${#subjects[@]} * 16 / 60 + 1 )) minutes" >&2
# The returning player starts once before the rounds.
(build/meowsum --save-dir "$save/kept" >/dev/null 2>&1 & pid=$!; sleep 3; kill $pid; wait $pid) || true
before_round() { rm -rf "${save:?}"/a "$save"/b "$save"/c "$save"/o; }
interleave "$rounds" peers "${subjects[@]}"

python3 - "$results" "$hz" "$window" <<'PY'
import statistics, sys
path, hz, window = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
runs = {}
for line in open(path):
    name, ms, start, level, anim, still, wakes = line.strip().split("|")
    runs.setdefault(name, []).append((ms, start, level, anim, still, wakes))

def median(values):
    values = [v for v in values if v not in ("", "-")]
    return statistics.median(float(v) for v in values) if values else None

rows = [("first drawn frame", lambda r: median(x[0] for x in r), "{:.1f} ms"),
        ("peak memory, start + 3 s", lambda r: median(x[1] for x in r) / 1024, "{:.1f} MB"),
        ("peak memory, a level started", lambda r: median(x[2] for x in r) / 1024, "{:.1f} MB"),
        ("CPU, level animating", lambda r: median(x[3] for x in r) / hz / window * 100, "{:.1f} %"),
        ("CPU, start screen", lambda r: median(x[4] for x in r) / hz / window * 100, "{:.2f} %"),
        ("wake-ups a second, start screen", lambda r: median(x[5] for x in r) / window, "{:.1f}")]
order = ["Meowsum (default)", "Meowsum (OTHER)", "Meowsum (returning)", "Meowsum (software forced)",
         "Meowsum (GPU forced)",
         "sgt-mines", "gnome-mines", "bare SDL (software)"]
names = [n for n in order if n in runs]
figures = {n: [f(runs[n]) for _, f, _ in rows] for n in names}
print(f"{len(next(iter(runs.values())))} interleaved rounds, medians; one Xvfb 600x1000x24\n")
print("| figure | " + " | ".join(names) + " |")
print("|---" * (len(names) + 1) + "|")
for i, (label, _, fmt) in enumerate(rows):
    cells = [fmt.format(figures[n][i]) if figures[n][i] is not None else "–" for n in names]
    print(f"| {label} | " + " | ".join(cells) + " |")

peers = [n for n in names if n in ("sgt-mines", "gnome-mines")]
me = figures.get("Meowsum (default)")
if me and peers:
    best_frame = min(figures[p][0] for p in peers if figures[p][0] is not None)
    best_memory = min(figures[p][2] for p in peers)
    print()
    print(f"first drawn frame: {me[0] / best_frame:.2f}x the best peer's (target at most 0.8x)")
    again = figures.get("Meowsum (returning)")
    if again:
        print(f"first drawn frame, returning: {again[0] / best_frame:.2f}x the best peer's")
    print(f"peak memory with a level: {me[2] / best_memory:.2f}x the best peer's (target at most 1.0x)")
    other = figures.get("Meowsum (OTHER)")
    if other:
        print(f"the other build: first drawn frame {other[0] / best_frame:.2f}x, peak memory with a level "
              f"{other[2] / best_memory:.2f}x the best peer's")
    print(f"CPU with a level animating: {me[3]:.1f} % (target at most 4 %)")
    print(f"CPU on the home screen: {me[4]:.2f} % (target at most 0.3 %; bench/home_sleep.sh has it beside a still screen)")
PY
