#!/usr/bin/env bash
# Builds WEXA and starts it in the current directory.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/deps.sh" build
# The first build takes a while (half a minute, minutes on two cores): it says
# so and shows its progress on stderr; later ones only bring it up to date.
if [ -x "$src/build/wexa" ]; then
  exec 3>/dev/null
else
  echo "Building WEXA (first start only)..." >&2
  exec 3>&2
fi
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release >&3
cmake --build "$src/build" -j"$(nproc 2>/dev/null || echo 2)" --target wexa >&3
exec 3>&-
exec "$src/build/wexa" "$@"
