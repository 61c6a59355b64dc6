#!/usr/bin/env bash
# Reports the alignment of every loadable segment of the ELF files named, from their program
# headers (readelf -lW), and fails if any is below 16 KB: Play's rule for the native libraries
# of apps that target Android 15 and later. A larger power of two (64 KB) is as good.
#   bash scripts/elf-page-align.sh FILE...
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 FILE..." >&2; exit 2; }
bad=0
for f in "$@"; do
  aligns=$(readelf -lW "$f" 2>/dev/null | awk '$1 == "LOAD" { print $NF }') || true
  if [ -z "$aligns" ]; then
    echo "$f: no loadable segments (not an ELF program or library?)" >&2
    bad=1
    continue
  fi
  least=""
  for a in $aligns; do
    v=$((a))
    if [ -z "$least" ] || [ "$v" -lt "$least" ]; then least=$v; fi
  done
  if [ "$least" -ge 16384 ] && [ $((least & (least - 1))) -eq 0 ]; then
    echo "$f: LOAD segments aligned to $((least / 1024)) KB: fits 16 KB pages"
  else
    echo "$f: a LOAD segment is aligned to $least bytes: does not fit 16 KB pages" >&2
    bad=1
  fi
done
exit $bad
