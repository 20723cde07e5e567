# The two build directories the scripts share, each configured one way only,
# so that going from one script to another never rebuilds everything.
# Sourced from the top of the source tree.

jobs=$(nproc 2>/dev/null || echo 2)

# build/: Release, the build packagers make. Extra arguments go to cmake
# (e.g. -DBUILD_TESTING=ON); without them the directory keeps its own choices.
configure_release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}

# build-sanitize/: clang with AddressSanitizer and UndefinedBehaviorSanitizer,
# for the tests and the libFuzzer targets alike.
configure_sanitized() {
  # A directory made by another compiler cannot be switched to clang in place.
  if [ -f build-sanitize/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' build-sanitize/CMakeCache.txt; then
    rm -rf build-sanitize
  fi
  CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWEXA_FUZZ=ON -DBUILD_TESTING=ON -DWEXA_WERROR=ON >/dev/null
}
