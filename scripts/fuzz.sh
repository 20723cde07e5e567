#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitized clang build (build-sanitize/)
# and runs them side by side, each for a while:
#   scripts/fuzz.sh [SECONDS-EACH] [TARGET...]   (default 20 s, all targets)
# The seed corpus in tests/fuzz/corpus/<target>/ is read, never written; what a
# run learns goes to build-sanitize/fuzz/corpus/<target>/, crashes to
# build-sanitize/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/builds.sh
scripts/deps.sh
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config migrate key_decoder extension later_indices)

configure_sanitized
cmake --build build-sanitize -j"$jobs" --target "${targets[@]/#/fuzz_}" >build-sanitize/fuzz-build.log 2>&1 ||
  { tail -40 build-sanitize/fuzz-build.log; exit 1; }

out=$root/build-sanitize/fuzz
fuzz() {
  mkdir -p "$out/corpus/$1" "$out/findings/$1"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$out/fuzz_$1" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$1/" \
      "$out/corpus/$1" "$root/tests/fuzz/corpus/$1" 2>"$out/fuzz_$1.log"
}

echo "fuzzing ${targets[*]} side by side for ${seconds}s"
pids=()
for t in "${targets[@]}"; do
  fuzz "$t" &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -E '^stat::number_of_executed_units' "$out/fuzz_$t.log" || echo 'no stats')"
  else
    status=1
    tail -40 "$out/fuzz_$t.log"
    echo "fuzz_$t: finding kept in $out/findings/$t/"
  fi
done
exit $status
