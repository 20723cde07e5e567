#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for a
# while: scripts/fuzz.sh [SECONDS-EACH] [TARGET...]   (default 20 s, all targets)
# The seed corpus in tests/fuzz/corpus/<target>/ is read, never written; what a
# run learns goes to build-fuzz/corpus/<target>/, crashes to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(config migrate key_decoder extension)

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DWEXA_FUZZ=ON -DWEXA_TESTS=OFF -DWEXA_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j4 --target "${targets[@]/#/fuzz_}" >build-fuzz/build.log 2>&1 || { tail -40 build-fuzz/build.log; exit 1; }

status=0
for t in "${targets[@]}"; do
  work=$root/build-fuzz/corpus/$t
  findings=$root/build-fuzz/findings/$t
  mkdir -p "$work" "$findings"
  echo "== fuzz_$t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "$root/tests/fuzz/corpus/$t" 2>build-fuzz/fuzz_"$t".log; then
    status=1
    tail -40 build-fuzz/fuzz_"$t".log
    echo "fuzz_$t: finding kept in $findings/"
  else
    grep -E '^stat::number_of_executed_units' build-fuzz/fuzz_"$t".log || true
  fi
done
exit $status
