#!/usr/bin/env bash
# Builds the test programs of the windows (controls, app, datapages,
# analysispage, report, mappage) and the program itself with
# AddressSanitizer and UndefinedBehaviorSanitizer in ./build-asan and runs
# each of them once. The program runs under a virtual X server: it opens an
# example project from its command line, a user's keys (xdotool) show each
# page in turn, and File > Exit ends it.
# Every sanitizer report stops its program with a failure, so a program
# passes only when it ran without any report. Leak reports are off: the
# platform libraries keep caches until exit that would drown real findings.
# Arguments: test program names to run only those (default: all six and the
# program; "ravelin" names the program).
# RAVELIN_ASAN_SHARDS=N runs each test program as N shards side by side
# (Google Test's own sharding); the long programs take about an hour each
# under the sanitizers when run as one process.
# Exit status 1 when any program failed; its log stays in build-asan/sanitize/.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${RAVELIN_ASAN_BUILD_DIR:-$top/build-asan}"
jobs="${RAVELIN_ASAN_JOBS:-4}"
shards="${RAVELIN_ASAN_SHARDS:-1}"
programs=("$@")
if [[ ${#programs[@]} -eq 0 ]]; then
  programs=(test_controls test_app test_datapages test_analysispage test_report test_mappage ravelin)
fi

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAVELIN_ASAN=ON -DRAVELIN_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=all"
fi
cmake --build "$build" --parallel "$jobs" --target "${programs[@]}"

logs="$build/sanitize"
mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The program itself: an example opened from the command line, every page
# shown with Ctrl+Tab from inside the page control, then Ctrl+Q. Settings
# and data go to a folder of their own. A question on exit is answered No.
# The run fails when the program does not end by itself in time.
run_program() {
  local home
  home=$(mktemp -d)
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
      set -u
      "$1" "$2" & pid=$!
      win=$(timeout 120 xdotool search --sync --onlyvisible --name "Ravelin" | head -1)
      [[ -n $win ]] || { kill "$pid"; wait "$pid"; exit 3; }
      sleep 5
      xdotool windowfocus --sync "$win"
      xdotool mousemove --window "$win" 640 300 click 1
      for _ in 1 2 3 4 5 6 7 8; do sleep 2; xdotool key ctrl+Tab; done
      sleep 2
      xdotool key ctrl+q
      for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 1; xdotool key alt+n 2>/dev/null; done
      if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid"; exit 4; fi
      wait "$pid"' run "$build/src/ravelin" "$top/resources/examples/step_drawdown_test.rvn"
  local rc=$?
  rm -rf "$home"
  return $rc
}

# One test program, as $shards shards side by side; every shard's log is
# appended to the program's log, and the program passes when each shard did.
run_tests() {
  local p=$1 i failed=0
  local pids=()
  for ((i = 0; i < shards; i++)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
      "$build/tests/$p" >"$logs/$p.shard$i.log" 2>&1 &
    pids+=($!)
  done
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed=1
    cat "$logs/$p.shard$i.log"
    rm -f "$logs/$p.shard$i.log"
  done
  return $failed
}

status=0
for p in "${programs[@]}"; do
  start=$(date +%s)
  if [[ $p == ravelin ]]; then
    run=(run_program)
  else
    run=(run_tests "$p")
  fi
  if "${run[@]}" >"$logs/$p.log" 2>&1 && ! grep -qE 'runtime error|ERROR: AddressSanitizer' "$logs/$p.log"; then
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
