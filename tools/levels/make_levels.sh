#!/usr/bin/env bash
# Makes the level sources levels/level01.txt .. level22.txt with the generator.
#   tools/levels/make_levels.sh GENERATOR [NUMBER...]
# GENERATOR is a built level_generate; with NUMBERs only those levels are made.
# curve.list holds each level's generator options, from gentle to hard.
set -euo pipefail
generator=$(realpath "$1")
shift
cd "$(dirname "$0")/../.."
grep -v '^#' tools/levels/curve.list | while read -r number options; do
  if [ $# -gt 0 ] && [[ ! " $* " =~ " $number " ]]; then continue; fi
  # shellcheck disable=SC2086
  "$generator" $options --out "levels/level$number.txt"
done
