#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang in build/fuzz and runs each
# for FUZZ_SECONDS (20 unless set), all at once, seeded from the files of a
# built game folder:
#   scripts/fuzz.sh GAME_FOLDER
# Without clang it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "$1")
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing; the fuzz targets are not run"
  exit 0
fi
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_TESTS=OFF -DVANTREL_FUZZ=ON -DVANTREL_FUZZ_SEED_GAME_DIR="$game" \
  -DVANTREL_FUZZ_SECONDS="${FUZZ_SECONDS:-20}" >/dev/null
cmake --build build/fuzz --target fuzz_targets -j"$(nproc)"
ctest --test-dir build/fuzz --output-on-failure -j12 --timeout 600
