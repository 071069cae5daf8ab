#!/usr/bin/env bash
# Each demo scene, as a developer opens it: headless for 300 frames (exit 0, no error
# log but the SDK test's own answer lines, the player's files in the data folder left
# byte for byte alone), then in a real window under a virtual X display, saving the last
# frame, which must not be blank and must hold the scene's colours.
set -euo pipefail
exe="$1"
colours="$2"
shots="${QUILLRUN_DEMO_SHOTS:-}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
  echo "demo scenes test: xvfb-run and xauth are needed (scripts/setup installs them)"
  exit 1
fi
# The player's own files, which no demo may touch.
mkdir -p "$dir/data"
printf '{"format": "quillrun-save", "version": 1, "entries": {\n"Coins": {"type": "int", "value": 1234}\n}}\n' \
  >"$dir/data/GameSave.data"
printf '{"GameSaveResset": 1, "Player": 7}\n' >"$dir/data/prefs.json"
before="$(sha256sum "$dir/data/GameSave.data" "$dir/data/prefs.json")"
declare -A palette=(
  [SDKTest]="250,245,232 51,128,230 41,158,143"
  [SaveDemo]="250,245,232 51,128,230 245,168,51 41,158,143"
  [SoundDemo]="26,31,56 51,128,230 250,199,51 219,77,92"
)
for scene in SDKTest SaveDemo SoundDemo; do
  out="$("$exe" --headless --scene "$scene" --frames 300 --data-dir "$dir/data" 2>&1)" ||
    { echo "$scene headless: exit $?"; echo "$out"; exit 1; }
  grep -q "Stopped after 300 frames; active scene \"$scene\"" <<<"$out" || { echo "$out"; exit 1; }
  errors="$(grep '^\[Error\] ' <<<"$out" | grep -v '^\[Error\] OrlambPelluxPack\.[A-Za-z]*Callback: ' || true)"
  [ -z "$errors" ] || { echo "$scene headless logged errors:"; echo "$errors"; exit 1; }
  xvfb-run -a -s "-screen 0 1024x1024x24" \
    "$exe" --scene "$scene" --frames 120 --screenshot "$dir/$scene.png" --data-dir "$dir/data" \
    >"$dir/out.txt" 2>&1 || { echo "$scene window:"; cat "$dir/out.txt"; exit 1; }
  grep -q "Stopped after 120 frames; active scene \"$scene\"" "$dir/out.txt" || { cat "$dir/out.txt"; exit 1; }
  # shellcheck disable=SC2086
  "$colours" "$dir/$scene.png" 0.002 ${palette[$scene]} || { echo "$scene: the picture lacks its colours"; exit 1; }
  if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$dir/$scene.png" "$shots/"; fi
done
after="$(sha256sum "$dir/data/GameSave.data" "$dir/data/prefs.json")"
[ "$before" = "$after" ] || { echo "the player's files changed:"; echo "$before"; echo "$after"; exit 1; }
[ -d "$dir/data/demos" ] || { echo "the demos ran on no folder of their own"; exit 1; }
echo "every demo scene opened headless and in a window"
