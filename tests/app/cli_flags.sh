#!/usr/bin/env bash
# The command line: numbers must be whole decimal numbers, empty values are refused,
# --flag=value works, --help names every flag, an unknown scene lists the build's
# scenes, and a failed start still exits cleanly.
set -uo pipefail
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail=0
expect() { # expect CODE PATTERN ARGS...
  local code="$1" pattern="$2"
  shift 2
  local out rc
  out="$("$exe" "$@" 2>&1)"
  rc=$?
  if [ "$rc" != "$code" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: quillrun $* -> exit $rc (wanted $code and /$pattern/):"
    echo "$out" | sed 's/^/    /'
    fail=1
  fi
}
h=(--headless --data-dir "$dir/data")
for bad in 12abc 1e3 0x10 -5 +3 "" " 7" 3.0; do
  expect 2 "needs a whole number" "${h[@]}" --frames "$bad"
done
for bad in 0.5abc 1e-2 0 -0.1 11 . "" 0x1; do
  expect 2 "needs seconds" "${h[@]}" --fixed-dt "$bad"
done
for bad in -1 2147483648 1.5 x ""; do
  expect 2 "needs a whole number from 0 to 2147483647" "${h[@]}" --seed "$bad"
done
expect 2 "needs a whole number of pixels" "${h[@]}" --width 0
expect 2 "needs a whole number of pixels" "${h[@]}" --height=99999
expect 2 "needs a value that is not empty" --headless --data-dir ""
expect 2 "needs a value that is not empty" --headless --data-dir=
expect 2 "needs a value" "${h[@]}" --frames
expect 2 "unknown option --frame" "${h[@]}" --frame 3
expect 2 "takes no value" --headless=1
# The = form, for every flag that takes a value.
expect 0 "Stopped after 3 frames" --headless --frames=3 --data-dir="$dir/eq" --fixed-dt=0.02 --scene=Main \
  --width=320 --height=480 --screenshot="$dir/eq.png" --assets="$(dirname "$0")/../../assets"
[ -s "$dir/eq.png" ] || { echo "FAIL: --screenshot= wrote nothing"; fail=1; }
expect 0 "Stopped after 2 frames" "${h[@]}" --frames 2 --fixed-dt .5
# --help names every flag on a line of its own.
help="$("$exe" --help)"
for flag in --headless --frames --data-dir --fixed-dt --scene --assets --screenshot --width --height --seed --help; do
  grep -q -- "^  $flag" <<<"$help" || { echo "FAIL: --help does not list $flag"; fail=1; }
done
expect 2 'No scene "Nowhere" in the build; the scenes are: Loader, Main' "${h[@]}" --scene Nowhere
# A missing assets folder fails the start; the program still shuts down and exits 1.
expect 1 "The engine could not start" "${h[@]}" --assets "$dir/none" --frames 1
# The world is a function of its seed: two launches with the same seed draw the same
# run frame for frame; launches without one each take a new seed.
for i in 1 2; do
  "$exe" "${h[@]}" --seed 4242 --frames 420 --screenshot "$dir/seed$i.png" >"$dir/seed$i.log" 2>&1
done
grep -q "World seed 4242" "$dir/seed1.log" || { echo "FAIL: --seed 4242 was not the world seed"; fail=1; }
cmp -s "$dir/seed1.png" "$dir/seed2.png" || { echo "FAIL: the same seed drew different runs"; fail=1; }
seeds=$(for i in 1 2 3; do "$exe" "${h[@]}" --frames 1 2>&1 | grep -o "World seed [0-9]*"; done | sort -u | wc -l)
[ "$seeds" = 3 ] || { echo "FAIL: launches without --seed did not each take a new seed"; fail=1; }
[ "$fail" = 0 ] && echo "command line checks passed"
exit "$fail"
