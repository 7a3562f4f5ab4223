#!/usr/bin/env bash
# Builds the test programs of the windows (controls, app, datapages,
# analysispage, report, mappage) with AddressSanitizer and
# UndefinedBehaviorSanitizer in ./build-asan and runs each of them once.
# Every sanitizer report stops its program with a failure, so a test program
# passes only when it ran without any report. Leak reports are off: the
# platform libraries keep caches until exit that would drown real findings.
# Arguments: test program names to run only those (default: all six).
# Exit status 1 when any program failed; its log stays in build-asan/sanitize/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${RAVELIN_ASAN_BUILD_DIR:-$top/build-asan}"
jobs="${RAVELIN_ASAN_JOBS:-4}"
programs=("$@")
if [[ ${#programs[@]} -eq 0 ]]; then
  programs=(test_controls test_app test_datapages test_analysispage test_report test_mappage)
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVELIN_ASAN=ON -DRAVELIN_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=all"
fi
cmake --build "$build" --parallel "$jobs" --target "${programs[@]}"

logs="$build/sanitize"
mkdir -p "$logs"
status=0
for p in "${programs[@]}"; do
  start=$(date +%s)
  if ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1" \
     UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
     QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
     "$build/tests/$p" >"$logs/$p.log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
  fi
  printf '%-20s %-7s %5ss\n' "$p" "$result" "$(( $(date +%s) - start ))"
  if [[ $result == FAILED ]]; then
    grep -m 5 -E 'runtime error|ERROR: AddressSanitizer|\[  FAILED  \]' "$logs/$p.log" | sed 's/^/  /' || true
  fi
done
exit "$status"
