# Sourced by the scripts that build libraries from Debian's source packages (scripts/web-libs.sh,
# scripts/desktop-sdl.sh).

# apt-get source needs a deb-src line: the same archive as the binary packages.
need_debian_sources() {
  apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && return 0
  local sudo="" src=/etc/apt/sources.list.d/strikecolumn-web-src.sources
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  awk 'BEGIN{RS=""; ORS="\n\n"} /Types: deb/ && /debian/ {sub(/Types: deb/, "Types: deb-src"); print}' \
    /etc/apt/sources.list.d/debian.sources | $sudo tee "$src" >/dev/null
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq
}

# The version apt would fetch of a source package.
source_version() { apt-cache showsrc "$1" | awk '/^Version:/{print $2; exit}'; }

# Fetches and unpacks source packages into a folder: unpack_sources DIR PACKAGE...
unpack_sources() {
  local dir=$1; shift
  (cd "$dir" && apt-get source -qq --download-only "$@" >/dev/null &&
    for d in *.dsc; do dpkg-source -q --no-check -x "$d" >/dev/null 2>&1; done)
}

# The unpacked tree of a source package: source_dir DIR PACKAGE
source_dir() { find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | head -1; }

# Configures, builds and installs one library's source into $prefix; its output goes to
# $work/NAME.log, whose last lines are shown when a step fails:
#   cmake_library NAME SOURCE CMAKE-OPTIONS...
# CONFIGURE, an array the caller sets (empty, or e.g. (emcmake)), comes before the configuring cmake.
cmake_library() {
  local name=$1 dir=$2 log=$work/$1.log; shift 2
  "${CONFIGURE[@]}" cmake -S "$dir" -B "$work/build-$name" -G "Unix Makefiles" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$log" 2>&1 || { tail -30 "$log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "${JOBS:-$(nproc)}" >>"$log" 2>&1 ||
    { tail -30 "$log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$log" 2>&1
}

# A cache folder of built libraries, keyed: library_cache LABEL ROOT KEY sets `out` (the folder),
# and returns 0 when it is already built; otherwise it makes `work`, a work folder beside it that
# goes when the script ends, however it ends.
library_cache() {
  out=$2/$3
  if [ -f "$out/done" ]; then
    echo "$1: cached in $out" >&2
    return 0
  fi
  mkdir -p "$2"
  work=$(mktemp -d "$2/.work.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  trap 'exit 1' INT TERM  # a build stopped half way leaves no work folder either
  return 1
}

# Moves a built prefix into the cache whole: a build that stops half way leaves no cache behind.
library_cache_done() {
  rm -rf "$out"
  mv "$1" "$out"
  touch "$out/done"
}
