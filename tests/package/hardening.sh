#!/usr/bin/env bash
# The program as the hardened build makes it, read with readelf: bound at
# load time (BIND_NOW) with its relocations read-only (GNU_RELRO), position
# independent, stack-protected, calling the C library's fortified *_chk
# functions, and without the compilers' .comment section.
#   tests/package/hardening.sh PROGRAM      (exit 77: readelf missing)
set -euo pipefail
program=$1
command -v readelf >/dev/null || exit 77
status=0
fail() { echo "$program: $1"; status=1; }
dynamic=$(readelf -dW "$program")
grep -qE '\(FLAGS\) +.*BIND_NOW' <<<"$dynamic" || fail "no BIND_NOW"
grep -qE '\(FLAGS_1\) +.*PIE' <<<"$dynamic" || fail "not position independent"
grep -q GNU_RELRO <<<"$(readelf -lW "$program")" || fail "no GNU_RELRO segment"
symbols=$(readelf --dyn-syms -W "$program")
grep -qw __stack_chk_fail <<<"$symbols" || fail "no stack protector (__stack_chk_fail)"
grep -qE '\b__[a-z0-9_]+_chk\b' <<<"$(grep -vw __stack_chk_fail <<<"$symbols")" || fail "no fortified *_chk function"
if grep -qF ' .comment ' <<<"$(readelf -SW "$program")"; then fail "a .comment section"; fi
exit $status
