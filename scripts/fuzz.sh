#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each one briefly from its seed corpus in fuzz/corpus/. Any crash, leak, sanitizer
# report or hang fails the run; the input that caused it is kept in build-fuzz/findings/.
#
#   FUZZ_SECONDS=25 bash scripts/fuzz.sh            every target for 25 s (the default)
#   FUZZ_SECONDS=600 bash scripts/fuzz.sh level_record   one target (its name without fuzz_)
#   FUZZ_RUNS=10000000 bash scripts/fuzz.sh save_record  a number of executions instead of a time
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
bash scripts/packages.sh "${BUILD_PACKAGES[@]}" clang
SECONDS_EACH=${FUZZ_SECONDS:-25}
TARGETS=(level_record save_record cloud_payload atlas_xml bitmap_font input_file deploy_settings)
if [ $# -gt 0 ]; then TARGETS=("$@"); TARGETS=("${TARGETS[@]#fuzz_}"); fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSC_FUZZ=ON \
  -DSC_BUILD_TESTS=OFF -DSC_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/findings
# Each target is one process on one core: as many run at once as there are jobs, and their
# reports are printed in the targets' order once they have all ended.
fuzz_one() {
  local t=$1 corpus seeds=fuzz/corpus/$1 limit=(-max_total_time="$SECONDS_EACH") rc=0
  corpus=$(mktemp -d)
  echo "== fuzz_$t for ${FUZZ_RUNS:+$FUZZ_RUNS runs}${FUZZ_RUNS:-${SECONDS_EACH}s} (seeds: $seeds)"
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  ./build-fuzz/fuzz/fuzz_"$t" "$corpus" "$seeds" "${limit[@]}" \
    -timeout=10 -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/findings/"$t"- 2>build-fuzz/fuzz_"$t".log || rc=$?
  rm -rf "$corpus"
  if [ "$rc" -ne 0 ]; then
    tail -n 40 build-fuzz/fuzz_"$t".log
    echo "fuzz_$t found a fault; the input is in build-fuzz/findings/"
    return 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" build-fuzz/fuzz_"$t".log || true
}
pids=()
for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  fuzz_one "$t" >build-fuzz/fuzz_"$t".out 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat build-fuzz/fuzz_"${TARGETS[$i]}".out
done
[ "$failed" -eq 0 ] || exit 1
echo "Fuzzing found nothing."
