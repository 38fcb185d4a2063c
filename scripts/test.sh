#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test;
# then builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them once more. Exits non-zero on the first failure.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# FERN_JOBS limits the parallelism, FERN_BUILD_DIR moves the two build trees (default build/).
JOBS="${FERN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
BUILD="${FERN_BUILD_DIR:-$ROOT/build}"
# Each target's sources compile in batches (unity build): under half the CPU time of a cold
# build, which is what CI runs. FERN_UNITY_BUILD=OFF compiles file by file, for a quick rebuild
# of one changed file.
UNITY="${FERN_UNITY_BUILD:-ON}"

"$ROOT/scripts/setup.sh"

# A compiler cache, where installed, makes repeated runs on the same machine quick.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi

# Tests run without a display or a sound card.
export SDL_VIDEODRIVER=dummy
export SDL_AUDIODRIVER=dummy

echo "== build (warnings as errors) in $BUILD/ci"
# Optimised like a release, without debug info (it would double the compile time).
cmake -G Ninja -S "$ROOT" -B "$BUILD/ci" $LAUNCHER \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DFERN_WERROR=ON -DFERN_SANITIZE=OFF -DFERN_BUILD_TESTS=ON -DFERN_BUILD_BENCH=ON -DFERN_UNITY_BUILD="$UNITY"
cmake --build "$BUILD/ci" -j "$JOBS"
echo "== tests"
ctest --test-dir "$BUILD/ci" --output-on-failure -j "$JOBS"

echo "== build with AddressSanitizer and UndefinedBehaviorSanitizer in $BUILD/asan"
# No optimisation and line tables only: reports keep file and line, and the build stays quick.
cmake -G Ninja -S "$ROOT" -B "$BUILD/asan" $LAUNCHER \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DCMAKE_C_FLAGS_DEBUG="-O0 -g1" \
  -DFERN_WERROR=ON -DFERN_SANITIZE=ON -DFERN_BUILD_TESTS=ON -DFERN_BUILD_BENCH=OFF -DFERN_UNITY_BUILD="$UNITY"
cmake --build "$BUILD/asan" -j "$JOBS"
echo "== tests with sanitizers"
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
  ctest --test-dir "$BUILD/asan" --output-on-failure -j "$JOBS"
