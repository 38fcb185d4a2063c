#!/usr/bin/env bash
# Installs what is missing, builds the app and starts it with the bundled assets.
# Extra arguments go to the app's runner, e.g. scripts/run.sh --window 720x1280
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${FERN_JOBS:-$(nproc 2>/dev/null || echo 2)}"

"$ROOT/scripts/setup.sh"

cmake -G Ninja -S "$ROOT" -B "$ROOT/build/run" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFERN_BUILD_TESTS=OFF -DFERN_BUILD_BENCH=OFF >/dev/null
cmake --build "$ROOT/build/run" -j "$JOBS" --target fernlark-coloring fern_assets
exec "$ROOT/build/run/app/fernlark-coloring" --assets "$ROOT/build/run/assets" "$@"
