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
