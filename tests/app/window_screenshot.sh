#!/usr/bin/env bash
# Starts quillrun in a real window under a virtual X display, runs the tests' scene
# "Golden" for 120 frames, saves the last frame and checks it shows that scene.
set -euo pipefail
exe="$1"
compare="$2"
assets="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  echo "window test: xvfb-run and xauth are needed (scripts/setup installs them)"
  exit 1
fi
xvfb-run -a -s "-screen 0 1024x1024x24" \
  "$exe" --assets "$assets" --scene Golden --frames 120 --screenshot "$dir/last.png" --data-dir "$dir/data" \
  >"$dir/out.txt" 2>&1 || { cat "$dir/out.txt"; exit 1; }
grep -q '\[Window\] 480x800 window' "$dir/out.txt" || { echo "no window was opened:"; cat "$dir/out.txt"; exit 1; }
grep -q 'Stopped after 120 frames; active scene "Golden"' "$dir/out.txt" || { cat "$dir/out.txt"; exit 1; }
# A window renderer may filter and rasterise a little differently from the software one.
"$compare" "$dir/last.png" "$assets/Golden.png" 40 0.97
