#!/bin/sh
# A second copy of the game on a data folder that one copy is using starts nothing and says why.
game=$1
data=$2
rm -rf "$data" && mkdir -p "$data"
"$game" --headless --frames 100000000 --data-dir "$data" >/dev/null 2>&1 &
first=$!
trap 'kill $first 2>/dev/null' EXIT
# The first copy holds the lock once its store is open.
for _ in $(seq 100); do
  grep -q "$first" "$data/instance.lock" 2>/dev/null && break
  sleep 0.05
done
out=$("$game" --headless --frames 2 --data-dir "$data" 2>&1)
code=$?
echo "$out"
test "$code" -eq 1 && echo "$out" | grep -q "another copy of the game is already running" &&
  ! echo "$out" | grep -q "started in scene"
