#!/usr/bin/env bash
# Regenerates every asset with the tools in tools/. Usage: regen-assets.sh BUILD_DIR [--check]
# With --check the assets are made in a temporary folder and compared with assets/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mode=${2:-}
cmake -S . -B "$build" -DSC_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"
out=assets
if [ "$mode" = "--check" ]; then
  out=$(mktemp -d)
  cp -r assets/. "$out"/
fi
for gen in "$build"/tools/*/sc_gen_*; do
  [ -x "$gen" ] || continue
  echo "  $(basename "$gen")"
  "$gen" "$out"
done
if [ "$mode" = "--check" ]; then
  if ! diff -r -q assets "$out"; then
    echo "Regenerated assets differ from the committed ones." >&2
    exit 1
  fi
  rm -rf "$out"
fi
