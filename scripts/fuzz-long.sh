#!/usr/bin/env bash
# The long fuzz run: every target to a number of executions (10 M by default), a few at once, at
# low priority, from its seed corpus. Needs build-fuzz/ (FUZZ_SECONDS=1 bash scripts/fuzz.sh
# builds it). Logs and any finding go to the folder given (default /tmp/fzlong); the last lines
# are a table of executions, time and crashes per target.
#
#   FUZZ_RUNS=10000000 FUZZ_PARALLEL=5 bash scripts/fuzz-long.sh /tmp/fzlong
#   FUZZ_MAX_SECONDS=3000 ...   stops a slow target after that long (0: no limit)
#   FUZZ_UNTIL=23:10 ...        stops every target at that time (a target started late gets
#                               what is left); the table then gives the executions reached
# Targets start in the order below, the slowest first, so the quick ones share the last slots.
set -uo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-/tmp/fzlong}
RUNS=${FUZZ_RUNS:-10000000}
PARALLEL=${FUZZ_PARALLEL:-5}
MAX_SECONDS=${FUZZ_MAX_SECONDS:-0}
UNTIL=${FUZZ_UNTIL:+$(date -d "$FUZZ_UNTIL" +%s)}
TARGETS=(level_record bitmap_font save_record deploy_settings input_file cloud_payload atlas_xml)
mkdir -p "$OUT"
for t in "${TARGETS[@]}"; do
  [ -x build-fuzz/fuzz/fuzz_$t ] || { echo "fuzz-long: build-fuzz/fuzz/fuzz_$t is not built" >&2; exit 1; }
done

run_one() {
  local t=$1 corpus="$OUT/corpus_$1"
  mkdir -p "$corpus"
  local start=$(date +%s) limit=$MAX_SECONDS
  if [ -n "$UNTIL" ]; then
    local left=$(( UNTIL - start ))
    [ "$left" -lt 1 ] && left=1
    { [ "$limit" = 0 ] || [ "$left" -lt "$limit" ]; } && limit=$left
  fi
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    nice -n 10 ./build-fuzz/fuzz/fuzz_"$t" "$corpus" fuzz/corpus/"$t" -runs="$RUNS" \
    -max_total_time="$limit" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$OUT/$t-" > "$OUT/$t.log" 2>&1
  echo "$? $(( $(date +%s) - start ))" > "$OUT/$t.status"
}
export -f run_one
export OUT RUNS MAX_SECONDS UNTIL
printf '%s\n' "${TARGETS[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_one {}'

echo "| target | executions | seconds | exit | crashes |"
echo "|---|---|---|---|---|"
bad=0
for t in "${TARGETS[@]}"; do
  read -r rc secs < "$OUT/$t.status"
  execs=$(grep -m1 '^stat::number_of_executed_units' "$OUT/$t.log" | awk '{print $2}')
  crashes=$(ls "$OUT/$t-"* 2>/dev/null | wc -l)
  echo "| fuzz_$t | ${execs:-?} | $secs | $rc | $crashes |"
  [ "$rc" = 0 ] && [ "$crashes" = 0 ] || bad=1
done
exit $bad
