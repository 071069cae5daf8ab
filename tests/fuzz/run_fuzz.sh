#!/usr/bin/env bash
# Runs one fuzz target for a fixed time from its seeds, on inputs up to 1 MB (so
# that nestings a million levels deep are tried); new inputs and any crash go to
# a work folder in the build tree, never into the seeds.
# usage: run_fuzz.sh BINARY SEED_DIR WORK_DIR SECONDS
set -euo pipefail
binary="$1" seeds="$2" work="$3" seconds="$4"
rm -rf "$work"
mkdir -p "$work/corpus"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" "$seeds"
