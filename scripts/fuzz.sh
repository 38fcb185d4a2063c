#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang 16 and libFuzzer (plus AddressSanitizer and
# UndefinedBehaviorSanitizer) in build/fuzz and runs one of them.
#
#   scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#   scripts/fuzz.sh scene 600            # ten minutes on the scene loader
#   scripts/fuzz.sh list                 # the targets
#
# TARGET: scene, template, settings, record, image (or fuzz_<name>). The run starts from the
# committed seeds (tests/fuzz/corpus/<name>) and keeps what it finds in build/fuzz/corpus/<name>;
# a crashing input is written to build/fuzz/findings/<name>/ and the run stops with its report.
# The run uses one core at low priority. FERN_JOBS limits the build's parallelism (default 3).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${FERN_BUILD_DIR:-$ROOT/build}/fuzz"
TARGETS=(scene template settings record image)

if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  sed -n '2,/^[^#]/p' "$0" | grep '^#' | sed 's/^# \{0,1\}//'
  exit 2
fi
if [ "$1" = "list" ]; then
  printf '%s\n' "${TARGETS[@]}"
  exit 0
fi
NAME="${1#fuzz_}"
SECONDS_TO_RUN="${2:-60}"
shift
[ $# -gt 0 ] && shift
if [[ ! " ${TARGETS[*]} " =~ " ${NAME} " ]]; then
  echo "fuzz: unknown target \"$NAME\" (one of: ${TARGETS[*]})" >&2
  exit 2
fi

"$ROOT/scripts/setup.sh" --fuzz

LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
# Configured once; later builds re-run CMake by themselves when a CMake file changes (so several
# targets can run side by side without configuring the same tree at the same time).
[ -f "$BUILD/build.ninja" ] || cmake -G Ninja -S "$ROOT" -B "$BUILD" $LAUNCHER \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DFERN_BUILD_FUZZ=ON -DFERN_BUILD_TESTS=OFF -DFERN_BUILD_BENCH=OFF -DFERN_WERROR=OFF >/dev/null
cmake --build "$BUILD" -j "${FERN_JOBS:-3}" --target "fuzz_$NAME"

CORPUS="$BUILD/corpus/$NAME"
FINDINGS="$BUILD/findings/$NAME"
mkdir -p "$CORPUS" "$FINDINGS"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
DICT=()
if [ -f "$ROOT/tests/fuzz/json.dict" ] && [ "$NAME" != image ]; then DICT=(-dict="$ROOT/tests/fuzz/json.dict"); fi
exec nice -n 19 "$BUILD/tests/fuzz/fuzz_$NAME" "$CORPUS" "$ROOT/tests/fuzz/corpus/$NAME" \
  -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 \
  -artifact_prefix="$FINDINGS/" "${DICT[@]}" "$@"
