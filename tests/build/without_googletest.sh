#!/usr/bin/env bash
# A configure where GoogleTest cannot be found (CMAKE_DISABLE_FIND_PACKAGE_GTest
# hides an installed one) and BUILD_TESTING is left at its default: it says
# that the tests are off and why, and the build it makes holds the program
# and its man page, and no test.
#   tests/build/without_googletest.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
src=$1
out=$(mktemp -d "${TMPDIR:-/tmp}/wexa-no-gtest.XXXXXX")
trap 'rm -rf "$out"' EXIT

cmake -S "$src" -B "$out" -DCMAKE_CXX_COMPILER="$2" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$out/configure.log" 2>&1 ||
  { cat "$out/configure.log"; exit 1; }
status=0
grep -qF -- "-- The tests are off: GoogleTest is missing" "$out/configure.log" ||
  { echo "configure did not say that the tests are off:"; cat "$out/configure.log"; status=1; }
targets=$(cmake --build "$out" --target help)
for target in wexa wexa_man; do
  grep -qx -- "\.\.\. $target" <<<"$targets" || { echo "no target $target"; status=1; }
done
tests=$(ctest --test-dir "$out" -N | grep -E '^Total Tests:')
[ "$tests" = "Total Tests: 0" ] || { echo "$tests"; status=1; }
exit $status
