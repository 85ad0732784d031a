#!/usr/bin/env bash
# Installs what is missing, builds the Debug configuration (with the address
# and undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug
cmake --build build/debug -j"$(nproc)"
# The fuzz targets (fuzz/), each for a short while from the built game's files.
scripts/fuzz.sh build/debug/game
ctest --test-dir build/debug --output-on-failure -j"$(nproc)" --timeout 600
