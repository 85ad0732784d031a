#!/usr/bin/env bash
# Builds the program and its engine libraries with the thread sanitizer in
# TREE (a game folder of their own, TREE/game): only those, no tools and no tests.
set -euo pipefail
source_dir=$1 tree=$2
cmake -S "$source_dir" -B "$tree" -DCMAKE_BUILD_TYPE=TSan -DVANTREL_TESTS=OFF > "$tree.configure.log"
cmake --build "$tree" -j4 --target vantrel OMEGA_GL OMEGA_DX
