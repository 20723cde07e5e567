#!/usr/bin/env bash
# The Debian package of a built tree as lintian sees it: no error, no
# warning and no hardening tag when DEBFULLNAME and DEBEMAIL name the maintainer.
#   tests/package/lintian.sh BUILD_DIR      (exit 77: lintian or cpack missing)
set -euo pipefail
build=$1
command -v lintian >/dev/null && command -v cpack >/dev/null && command -v dpkg-deb >/dev/null || exit 77
out=$(mktemp -d "${TMPDIR:-/tmp}/wexa-package.XXXXXX")
trap 'rm -rf "$out"' EXIT

cd "$build"
DEBFULLNAME="Pat Packager" DEBEMAIL="pat@example.org" cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/wexa_*.deb)
status=0

maintainer=$(dpkg-deb -f "$deb" Maintainer)
[ "$maintainer" = "Pat Packager <pat@example.org>" ] || { echo "Maintainer: $maintainer"; status=1; }
trailer=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/wexa/changelog.gz | gzip -dc | tail -1)
case "$trailer" in
  " -- Pat Packager <pat@example.org>  "*) ;;
  *) echo "changelog ends: $trailer"; status=1 ;;
esac

# Errors and warnings, and the hardening tags of every level (some are only
# information); lintian's remarks on running as root are no finding.
# Its scratch files go where ours do: lintian leaves some behind.
# Status 2 or more is lintian failing to run at all, which is no pass either.
ran=0
TMPDIR="$out" lintian --display-info "$deb" >"$out/lintian.log" 2>&1 || ran=$?
if [ "$ran" -ge 2 ]; then
  cat "$out/lintian.log"
  exit 1
fi
findings=$(grep -E '^[EW]: |^[EWI]: [^ ]+: (hardening-|binary-has-unneeded-section)' "$out/lintian.log" || true)
if [ -n "$findings" ]; then
  echo "$findings"
  status=1
fi
exit $status
