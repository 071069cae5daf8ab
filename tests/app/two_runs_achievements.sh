#!/usr/bin/env bash
# Plays one run in each of two headless launches on one data folder (a run without
# strokes ends by itself; 1500 frames close exactly one). After each launch the save's
# achievement counters hold the runs played so far: TotalDistance (0) the sum of their
# distances, as the analytics of each failed run report them, and Death (2) one per
# run. The selection of every kind is still the free record 0.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for launch in 1 2; do
  "$exe" --headless --frames 1500 --data-dir "$dir/data" >"$dir/out.txt" 2>&1 ||
    { echo "launch $launch failed"; cat "$dir/out.txt"; exit 1; }
  python3 - "$dir/data" "$launch" <<'PY'
import json, sys
data, launch = sys.argv[1], int(sys.argv[2])
save = json.load(open(f"{data}/GameSave.data"))["entries"]
runs = [e["params"] for e in map(json.loads, open(f"{data}/analytics.jsonl")) if e["event"] == "level_fail_1"]
if len(runs) != launch:
    sys.exit(f"launch {launch}: expected {launch} closed runs in all, the analytics report {len(runs)}")
counters = dict(save["AchievementGroupProgresses"]["value"])
total = sum(r["distance"] for r in runs)
if counters.get(0) != total or counters.get(2) != launch:
    sys.exit(f"launch {launch}: TotalDistance {counters.get(0)} (runs {[r['distance'] for r in runs]}), "
             f"Death {counters.get(2)}")
prefs = json.load(open(f"{data}/prefs.json"))["entries"]
for kind in ("characterdata", "petdata", "inkpetdata", "mountdata"):
    stored = prefs.get(f"current_{kind}_id", {"value": 0})["value"]
    if stored != 0:
        sys.exit(f"launch {launch}: current_{kind}_id is {stored}")
print(f"launch {launch}: TotalDistance {total}, Death {launch}")
PY
done
