#!/usr/bin/env bash
# Builds WEXA and starts it in the current directory.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
"$src/scripts/deps.sh"
cmake -S "$src" -B "$src/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$src/build" -j"$(nproc 2>/dev/null || echo 2)" --target wexa >/dev/null
exec "$src/build/wexa" "$@"
