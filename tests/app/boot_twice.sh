#!/usr/bin/env bash
# Boots the game headless twice in one fresh data folder; each run must end in
# "Main" with "Loader" unloaded and exit 0. The first run creates a new save
# ("IsNew" true); the second finds it and marks it no longer new. Both start on the
# same day, so the once-a-day "launch" event is sent by the first run only (two when
# the runs straddle midnight).
#
# Output is searched with a here-string, not `echo | grep -q`: grep -q leaves as soon as
# it matches, the echo still writing the lines after the match then dies of SIGPIPE, and
# pipefail turned that into a failure whenever the scheduler let grep read first.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
day_before="$(date +%F)"
for run in 1 2; do
  out="$("$exe" --headless --frames 300 --data-dir "$dir/data" 2>&1)"
  grep -q 'active scene "Main"; loaded: Main$' <<<"$out" || { echo "run $run: $out"; exit 1; }
  expected=$([ "$run" = 1 ] && echo true || echo false)
  grep -q "\"IsNew\": {\"type\": \"bool\", \"value\": $expected}" "$dir/data/GameSave.data" ||
    { echo "run $run: the save should hold IsNew $expected"; cat "$dir/data/GameSave.data"; exit 1; }
done
launches="$(grep -c '"event":"launch"' "$dir/data/analytics.jsonl" || true)"
expected=1
[ "$(date +%F)" = "$day_before" ] || expected=2
[ "$launches" = "$expected" ] || { echo "expected $expected launch event(s), found $launches"; cat "$dir/data/analytics.jsonl"; exit 1; }
grep -q '{"event":"launch","kind":"custom","params":{"days":0}}' "$dir/data/analytics.jsonl" ||
  { echo "the first launch should report days 0"; cat "$dir/data/analytics.jsonl"; exit 1; }
echo "both runs booted into Main"
