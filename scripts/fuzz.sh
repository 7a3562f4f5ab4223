#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in ./build-fuzz and runs every target for
# SECONDS, at most RAVELIN_FUZZ_JOBS (3) at a time; RAVELIN_FUZZ_TARGETS
# (e.g. "project chart_stream") builds and runs only those. Seeds come from our own
# writers (fuzz_seeds), the test fixtures and the stored findings. Prints the
# executions and findings of each target; findings (crash-*, leak-*, oom-*,
# timeout-*) stay in build-fuzz/runs/<target>/ for tests/data/fuzz-regressions/.
# Exit status 1 when any target found something.
set -euo pipefail
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${RAVELIN_FUZZ_BUILD_DIR:-$top/build-fuzz}"
jobs="${RAVELIN_FUZZ_JOBS:-3}"
runs="$build/runs"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRAVELIN_FUZZ=ON -DRAVELIN_BENCH=OFF
fi
if [[ -n "${RAVELIN_FUZZ_TARGETS:-}" ]]; then
  cmake --build "$build" --parallel 3 --target fuzz_seeds $(printf 'fuzz_%s ' $RAVELIN_FUZZ_TARGETS)
  targets=$(printf '%s\n' $RAVELIN_FUZZ_TARGETS | sort)
else
  cmake --build "$build" --parallel 3 --target fuzz_all
  targets=$(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' ! -name fuzz_seeds -printf '%f\n' |
    sed 's/^fuzz_//' | sort)
fi
rm -rf "$runs/seeds"
# The seed writer is built with the sanitizers too: the same suppressions.
LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp" "$build/fuzz/fuzz_seeds" "$runs/seeds" >/dev/null
fixtures="$top/tests/data"
for t in $targets; do
  seeds="$runs/seeds/$t"
  mkdir -p "$seeds" "$runs/$t/corpus" "$runs/$t/findings"
  case "$t" in
    xls) cp "$fixtures"/tables/*.xls "$seeds"/ ;;
    xlsx) cp "$fixtures"/tables/*.xlsx "$seeds"/ ;;
    text_table) cp "$fixtures"/tables/*.txt "$fixtures"/tables/*.csv "$seeds"/ ;;
    ini) cp "$top"/resources/*.ini "$seeds"/ 2>/dev/null || true ;;
  esac
  if [[ -d "$fixtures/fuzz-regressions/$t" ]]; then
    cp "$fixtures/fuzz-regressions/$t"/* "$seeds"/
  fi
done

run_target() {
  local t="$1"
  # A hang is an input that takes more than 10 s; more than 2 GB of memory or
  # a single allocation beyond 2 GB is a finding too.
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
  LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  QT_QPA_PLATFORM=offscreen \
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$runs/$t/findings/" \
      "$runs/$t/corpus" "$runs/seeds/$t" >"$runs/$t/log" 2>&1 || true
}
export -f run_target
export build runs seconds top
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_target {}'

status=0
printf '%-14s %14s %10s %9s\n' target executions 'per second' findings
for t in $targets; do
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$t/log" | grep -o '[0-9]*$' || echo '?')
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$runs/$t/log" | grep -o '[0-9]*$' || echo '?')
  found=$(find "$runs/$t/findings" -type f | wc -l)
  printf '%-14s %14s %10s %9s\n' "$t" "${execs:-?}" "${rate:-?}" "$found"
  if [[ "$found" -gt 0 ]]; then
    status=1
    find "$runs/$t/findings" -type f -printf '  %p\n'
  fi
done
exit "$status"
