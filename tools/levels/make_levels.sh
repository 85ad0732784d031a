#!/usr/bin/env bash
# Makes the level sources levels/level01.txt .. level22.txt with the generator.
#   tools/levels/make_levels.sh GENERATOR [NUMBER...]
# GENERATOR is a built level_generate; with NUMBERs only those levels are made.
# Each line below is one level: its number and the generator options that make
# it, from gentle to hard.
set -euo pipefail
generator=$(realpath "$1")
shift
cd "$(dirname "$0")/../.."
while read -r number options; do
  if [ $# -gt 0 ] && [[ ! " $* " =~ " $number " ]]; then continue; fi
  # shellcheck disable=SC2086
  "$generator" $options --out "levels/level$number.txt"
done <<'LEVELS'
01 --size 3x2 --kinds 1 --seed 1
02 --size 3x3 --kinds 2 --seed 2
03 --size 4x3 --kinds 2 --seed 3
04 --size 4x4 --kinds 3 --decoys 2 --seed 4 --max-paths 200
05 --size 5x4 --kinds 3 --decoys 3 --empty 1 --seed 5 --max-paths 200
06 --size 5x4 --kinds 3 --decoys 4 --empty 1 --junctions 1 --seed 6 --max-paths 200
07 --size 6x4 --kinds 4 --decoys 5 --empty 1 --junctions 1 --seed 7 --max-paths 200
08 --size 6x5 --kinds 4 --decoys 6 --empty 2 --junctions 2 --seed 8 --max-paths 200
09 --size 7x5 --kinds 5 --decoys 7 --empty 2 --junctions 2 --seed 9 --max-paths 200
10 --size 7x5 --kinds 5 --decoys 8 --empty 2 --junctions 3 --seed 10 --max-paths 200
11 --size 8x5 --kinds 5 --decoys 10 --empty 2 --junctions 3 --holes 3 --seed 11 --max-paths 100 --min-wrong 20
12 --size 8x6 --kinds 5 --decoys 12 --empty 3 --junctions 3 --holes 3 --seed 12 --max-paths 100 --min-wrong 23
13 --size 8x6 --kinds 6 --decoys 14 --empty 3 --junctions 4 --holes 4 --seed 13 --max-paths 100 --min-wrong 26
14 --size 9x6 --kinds 6 --decoys 16 --empty 3 --junctions 4 --holes 4 --seed 14 --max-paths 100 --min-wrong 29
15 --size 9x6 --kinds 6 --decoys 18 --empty 3 --junctions 5 --holes 5 --seed 15 --max-paths 100 --min-wrong 32
16 --size 9x7 --kinds 6 --decoys 20 --empty 4 --junctions 5 --holes 5 --seed 16 --max-paths 100 --min-wrong 35
17 --size 10x7 --kinds 7 --decoys 22 --empty 4 --junctions 6 --holes 6 --seed 17 --max-paths 100 --min-wrong 38
18 --size 10x7 --kinds 7 --decoys 24 --empty 4 --junctions 6 --holes 6 --seed 18 --max-paths 100 --min-wrong 41
19 --size 12x8 --kinds 7 --decoys 30 --empty 5 --junctions 7 --holes 7 --seed 19 --max-paths 20 --min-wrong 70
20 --size 12x9 --kinds 7 --decoys 34 --empty 5 --junctions 8 --holes 8 --seed 20 --max-paths 15 --min-wrong 80
21 --size 13x9 --kinds 7 --decoys 38 --empty 6 --junctions 8 --holes 8 --seed 21 --max-paths 10 --min-wrong 90
22 --size 13x9 --kinds 7 --decoys 44 --empty 6 --junctions 10 --holes 8 --seed 22 --max-paths 8 --min-wrong 100
LEVELS
