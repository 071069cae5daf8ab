#!/usr/bin/env bash
# A fresh start shows the menu and waits: after 600 frames (10 s) the game is still in
# the Menu state and no run has moved the character.
set -euo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
out="$("$exe" --headless --frames 600 --data-dir "$dir/data" --screenshot "$dir/menu.png" 2>&1)"
grep -q 'App state Menu; run distance 0$' <<<"$out" || { echo "$out"; exit 1; }
[ -s "$dir/menu.png" ] || { echo "no screenshot"; exit 1; }
echo "the menu waits for play"
