#!/usr/bin/env bash
# Installs the Debian packages WEXA needs, where missing:
#   scripts/deps.sh build   what building and starting WEXA needs (scripts/run.sh)
#   scripts/deps.sh         that and all that the tests need besides
set -euo pipefail
need=()
# Building and starting WEXA.
command -v cmake >/dev/null || need+=(cmake)
command -v make >/dev/null || need+=(make)
command -v g++ >/dev/null || need+=(g++)
[ -e /usr/include/ncursesw/curses.h ] || need+=(libncurses-dev)
if [ "${1:-}" != build ]; then
  command -v tmux >/dev/null || need+=(tmux)
  [ -e /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
  # The fuzz targets, the Latin-1 terminal test and the package.
  command -v clang++ >/dev/null || need+=(clang)
  # libFuzzer's runtime comes with clang only where recommended packages are installed.
  command -v clang++ >/dev/null && [ -e "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ] ||
    need+=(libclang-rt-dev)
  command -v localedef >/dev/null && [ -e /usr/share/i18n/locales/en_US ] || need+=(locales)
  command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
  # The checks of the man page (as man shows it, and as groff and mandoc read
  # it) and of the package.
  command -v man >/dev/null || need+=(man-db)
  command -v groff >/dev/null || need+=(groff-base)
  command -v mandoc >/dev/null || need+=(mandoc)
  command -v lintian >/dev/null || need+=(lintian)
  # The shells the way out to the shell is tried with (tests skip a missing one).
  command -v zsh >/dev/null || need+=(zsh)
  command -v ksh93 >/dev/null || need+=(ksh)
  command -v mksh >/dev/null || need+=(mksh)
  command -v fish >/dev/null || need+=(fish)
fi
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${need[@]}" >/dev/null
