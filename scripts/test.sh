#!/usr/bin/env bash
# Builds WEXA twice (Release, the build packagers make, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test: unit and screen tests in both, the tmux tests in the plain one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWEXA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
ctest --test-dir build --output-on-failure -L e2e

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DWEXA_SANITIZE=ON -DWEXA_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# ---- Fuzzing: each libFuzzer target for a bounded time (clang build in build-fuzz/) ----
scripts/fuzz.sh "${WEXA_FUZZ_SECONDS:-20}"
