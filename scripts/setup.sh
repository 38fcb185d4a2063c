#!/usr/bin/env bash
# Installs the Debian packages the project needs to build, run and test.
# Idempotent: when everything is present it only checks and returns.
#   scripts/setup.sh          what building, running and testing need
#   scripts/setup.sh --fuzz   also the fuzzing tool chain (clang 16 with libFuzzer; scripts/fuzz.sh)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libcurl4-openssl-dev libspng-dev libdeflate-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nginx python3
  librsvg2-bin ccache
)
# Debian 12's default clang (14) cannot compile std::source_location with GCC 12's library.
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=("${FUZZ_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
