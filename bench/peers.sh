#!/usr/bin/env bash
# Meowsum beside two other small games and a bare SDL window, under one virtual display, in one
# run: first drawn frame, peak memory at start + 3 s and with a level started, CPU with a level
# animating and on a still screen. The programs take turns round by round (interleaved); each
# figure is the median of the rounds. Installs the peers from Debian when they are missing.
#   bench/peers.sh [ROUNDS]      (default 5; build first: make build)
#   bench/peers.sh --install     only install the peers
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
