#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its seeds:
#   run_fuzz.sh TARGET SECONDS SEED_FOLDER GAME_FOLDER GLOB
# The seeds are SEED_FOLDER's files and GAME_FOLDER's files matching GLOB;
# what the run finds new stays in a corpus folder beside the target, and a
# crashing input is written there as crash-*.
set -euo pipefail
target=$1 seconds=$2 seeds=$3 game=$4 glob=$5
corpus="$target.corpus"
mkdir -p "$corpus"
[ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
if [ -n "$glob" ]; then
  shopt -s nullglob
  for file in "$game"/$glob; do cp -n "$file" "$corpus"/; done
fi
cd "$(dirname "$target")"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(basename "$target")-" "$corpus"
