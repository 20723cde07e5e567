#!/usr/bin/env bash
# Builds WEXA twice and runs every test:
# - build/, Release (the build packagers make): the unit, screen and storm
#   tests, each in a process of its own; all of them again in one process in
#   a random order, so that state one test leaves behind reaches the others;
#   then the tmux tests on the real binary, side by side.
# - build-sanitize/, clang with AddressSanitizer + UndefinedBehaviorSanitizer:
#   the unit, screen and storm tests, then the libFuzzer targets side by side.
# Ends with the wall time of each phase.
#   WEXA_SHUFFLE_SEED=N  replays the random order of seed N
#   WEXA_FUZZ_SECONDS=S  fuzzes each target S seconds (default 20)
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/builds.sh
# Mostly waiting on the program's own pauses: more at once than there are cores.
e2e_jobs=$(( jobs * 4 < 16 ? jobs * 4 : 16 ))
seed=${WEXA_SHUFFLE_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}

names=()
seconds=()
report() {
  echo
  echo "== phases ($jobs cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the end)"
  local total=0 i
  for i in "${!names[@]}"; do
    printf '%-44s %7.1f s\n' "${names[$i]}" "${seconds[$i]}"
    total=$(awk -v a="$total" -v b="${seconds[$i]}" 'BEGIN {print a + b}')
  done
  printf '%-44s %7.1f s\n' "total" "$total"
}
# phase NAME COMMAND...: runs the command and keeps its wall time; the first
# failure ends the run.
phase() {
  local name=$1
  shift
  echo "== $name"
  local start end
  start=$(date +%s.%N)
  "$@"
  local status=$?
  end=$(date +%s.%N)
  names+=("$name")
  seconds+=("$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')")
  if [ $status -ne 0 ]; then
    report
    echo "FAILED: $name"
    exit 1
  fi
}

# The compiler's output only when the build fails: its errors, else its end.
build() {
  cmake --build "$1" -j"$jobs" >"$1/build.log" 2>&1 && return 0
  grep -E -A6 'error|Error' "$1/build.log" | head -80 || tail -40 "$1/build.log"
  return 1
}
release_build() { configure_release -DBUILD_TESTING=ON -DWEXA_WERROR=ON && build build; }
sanitized_build() { configure_sanitized && build build-sanitize; }

shuffled_run() {
  local replay="build/tests/unit_tests --gtest_shuffle --gtest_random_seed=$seed"
  echo "seed $seed (replay: $replay, or WEXA_SHUFFLE_SEED=$seed scripts/test.sh)"
  $replay >build/shuffled.log 2>&1 || { grep -E '^\[  FAILED|Failure' -A4 build/shuffled.log | head -80; return 1; }
  grep -E '^\[  PASSED' build/shuffled.log
}

sanitized_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --no-tests=error --output-on-failure -j"$jobs"
}

phase "dependencies" scripts/deps.sh
phase "Release build" release_build
phase "unit, screen and storm tests" ctest --test-dir build --no-tests=error --output-on-failure -j"$jobs" -LE e2e
phase "all of them in one process, shuffled" shuffled_run
phase "tmux tests, $e2e_jobs side by side" ctest --test-dir build --no-tests=error --output-on-failure -j"$e2e_jobs" -L e2e
phase "sanitized build (clang, with fuzz targets)" sanitized_build
phase "tests under the sanitizers" sanitized_tests
phase "fuzzing, the targets side by side" scripts/fuzz.sh "${WEXA_FUZZ_SECONDS:-20}"
report
