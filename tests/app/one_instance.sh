#!/usr/bin/env bash
# One game per data folder: while one runs, a second on the same folder says so
# and exits 1 without touching the folder's files; one on another folder runs.
# The lock goes with its process, also when the process is killed.
set -uo pipefail
exe="$1"
dir="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$dir"' EXIT
fail=0
"$exe" --headless --data-dir "$dir/data" >"$dir/first.log" 2>&1 &
first=$!
for _ in $(seq 100); do
  grep -q "$first" "$dir/data/quillrun.lock" 2>/dev/null && break
  sleep 0.1
done
sleep 1 # let the first one write its save
# Held still (its lock stays), the first game cannot change the save while the second runs,
# so any change would be the second's.
kill -STOP "$first"
before="$(cat "$dir/data/GameSave.data" 2>/dev/null)"
out="$("$exe" --headless --frames 30 --data-dir "$dir/data" 2>&1)"
rc=$?
if [ "$rc" != 1 ] || ! grep -q "another quillrun (process $first) is using $dir/data" <<<"$out"; then
  echo "FAIL: a second game on the folder -> exit $rc:"; echo "$out" | sed 's/^/    /'; fail=1
fi
[ "$(cat "$dir/data/GameSave.data" 2>/dev/null)" = "$before" ] || { echo "FAIL: the second game wrote the save"; fail=1; }
kill -CONT "$first"
out="$("$exe" --headless --frames 30 --data-dir "$dir/other" 2>&1)" ||
  { echo "FAIL: a game on another folder did not run:"; echo "$out" | sed 's/^/    /'; fail=1; }
kill -KILL "$first"
wait "$first" 2>/dev/null
first=""
out="$("$exe" --headless --frames 30 --data-dir "$dir/data" 2>&1)" ||
  { echo "FAIL: the folder stayed locked after its game was killed:"; echo "$out" | sed 's/^/    /'; fail=1; }
[ "$fail" = 0 ] && echo "one game per data folder"
exit "$fail"
