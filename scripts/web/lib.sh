# Shared by scripts/web/build-libs and scripts/web/check-libs: where the web build keeps things,
# which Debian source each library comes from, and how that source is fetched.
# Sourced, not run; expects ROOT (the clone) to be set.

BUILD_WEB="$ROOT/build-web"
WEB_CACHE="${MEOWSUM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/meowsum-web}"
if ! EMSCRIPTEN_VERSION="$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null)" || [ -z "$EMSCRIPTEN_VERSION" ]; then
  echo "web: Debian's emscripten is not installed (make web-deps installs it)" >&2
  exit 1
fi
# Emscripten's own system libraries (libc, libc++...) depend only on its version.
EMSCRIPTEN_HOME="$WEB_CACHE/emscripten-${EMSCRIPTEN_VERSION//[^A-Za-z0-9.+-]/_}"

# Replaces FILE with standard input, atomically, and only when the content changed (so CMake
# does not reconfigure for a toolchain file rewritten as it was).
write_file() {
  local file=$1 temporary
  temporary=$(mktemp "$file.XXXXXX")
  cat >"$temporary"
  if cmp -s "$temporary" "$file"; then
    rm -f "$temporary"
  else
    chmod 644 "$temporary"
    mv -f "$temporary" "$file"
  fi
}

# The package's emscripten set-up has a frozen cache in /usr; ours is a copy whose cache of system
# libraries is writable and kept in EMSCRIPTEN_HOME, with wrappers that always use it.
write_emscripten_setup() {
  local config="$EMSCRIPTEN_HOME/emscripten.config" tool
  mkdir -p "$EMSCRIPTEN_HOME/bin" "$EMSCRIPTEN_HOME/cache"
  {
    grep -v -e '^FROZEN_CACHE' -e '^CACHE *=' /usr/share/emscripten/.emscripten
    echo "FROZEN_CACHE = False"
    echo "CACHE = '$EMSCRIPTEN_HOME/cache'"
  } | write_file "$config"
  # NODE_PATH: emscripten's optimiser needs Debian's acorn, which a node from outside Debian's
  # packages does not look for in /usr/share/nodejs.
  for tool in emcc em++ emar emranlib em-config embuilder; do
    printf '#!/bin/sh\nEM_CONFIG=%s NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} exec /usr/bin/%s "$@"\n' \
      "'$config'" "$tool" |
      write_file "$EMSCRIPTEN_HOME/bin/$tool"
    chmod +x "$EMSCRIPTEN_HOME/bin/$tool"
  done
}

# Prints the version of a -dev package the desktop build uses: the installed one, or the one
# this machine would install.
desktop_version() {
  local dev=$1
  if dpkg-query -W -f='${db:Status-Abbrev}' "$dev" 2>/dev/null | grep -q '^ii'; then
    dpkg-query -W -f='${Version}' "$dev"
  else
    apt-cache policy "$dev" | awk '/Candidate:/ && $2 != "(none)" {print $2}'
  fi
}

# Prints "source-package version" for the Debian source of a -dev package at VERSION. A version
# the archive no longer carries (a security update replaced it) gives way to the one this
# machine would install now.
debian_source() {
  local dev=$1 version=$2 record
  if ! apt-cache madison "$dev" | awk -F'|' '{gsub(/ /, "", $2); print $2}' | grep -qxF "$version"; then
    echo "web: $dev $version is no longer in the archive; building its successor" >&2
    version=$(apt-cache policy "$dev" | awk '/Candidate:/ {print $2}')
  fi
  record=$(apt-cache show --no-all-versions "$dev=$version")
  awk -v dev="$dev" -v version="$version" '
    /^Source:/ { source = $2; if ($3 ~ /^\(/) { gsub(/[()]/, "", $3); version = $3 } }
    END { print (source == "" ? dev : source), version }' <<<"$record"
}

# The private apt set-up: the machine's Debian entries as deb-src, with lists and cache of its
# own under build-web/apt, so the machine's apt state is never touched.
APT_DIR="$BUILD_WEB/apt"
APT_OPTIONS=(
  -o Dir::Etc::SourceList=/dev/null
  -o Dir::Etc::SourceParts="$APT_DIR/sources.list.d"
  -o Dir::State::Lists="$APT_DIR/lists"
  -o Dir::Cache="$APT_DIR/cache"
)
if [ "$(id -u)" -eq 0 ]; then
  # The build folders are not the _apt user's to write; apt would fall back to root with a warning.
  APT_OPTIONS+=(-o APT::Sandbox::User=root)
fi

apt_source_update() {
  [ -n "${APT_SOURCE_READY:-}" ] && return 0
  mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
  local entry
  rm -f "$APT_DIR"/sources.list.d/*
  for entry in /etc/apt/sources.list.d/*.sources; do
    [ -f "$entry" ] && grep -q '^URIs:.*debian' "$entry" || continue
    sed 's/^Types:.*/Types: deb-src/' "$entry" >"$APT_DIR/sources.list.d/$(basename "$entry")"
  done
  for entry in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$entry" ] || continue
    grep -E '^deb\s.*debian' "$entry" | sed 's/^deb\s/deb-src /' >>"$APT_DIR/sources.list.d/debian.list"
  done
  if ! grep -qs . "$APT_DIR"/sources.list.d/*; then
    echo "web: found no Debian entry in /etc/apt to take deb-src from" >&2
    return 1
  fi
  apt-get "${APT_OPTIONS[@]}" update -qq
  APT_SOURCE_READY=1
}

# The versions of a source package the archive offers, newest first.
source_versions() {
  apt-cache "${APT_OPTIONS[@]}" showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -Vru
}

# Unpacks Debian's source package (with Debian's patches applied) into the empty folder DIR.
# Should the mirror fail to serve that version (it happens to a fresh security update), takes the
# newest one it serves, and says so.
fetch_source() {
  local package=$1 version=$2 dir=$3 candidate
  apt_source_update
  for candidate in "$version" $(source_versions "$package" | grep -vxF "$version"); do
    if (cd "$dir" && apt-get "${APT_OPTIONS[@]}" source -qq --only-source "$package=$candidate"); then
      if [ "$candidate" != "$version" ]; then
        echo "web: Debian's $package $version could not be fetched; building $candidate" >&2
      fi
      return 0
    fi
    find "$dir" -mindepth 1 -delete
  done
  echo "web: no version of Debian's $package could be fetched" >&2
  return 1
}
