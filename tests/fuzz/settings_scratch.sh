#!/bin/bash
# The settings fuzzer started the way `make fuzz` starts it: from a directory
# of its own with a relative corpus path, then killed in the middle of a run.
# Its scratch directories must not outlive it: the next run removes what a
# killed one left, and a run that ends leaves nothing.
# Usage: settings_scratch.sh SETTINGS_FUZZ_BINARY SOURCE_DIR
set -u
bin=${1:?usage: settings_scratch.sh BINARY SOURCE_DIR}
src=${2:?usage: settings_scratch.sh BINARY SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/run/corpus"
cp "$src"/fuzz/corpus/settings_fuzz/* "$work/run/corpus/"
cd "$work/run" || exit 1
export TMPDIR="$work/tmp"

if ! "$bin" -runs=200 corpus > "$work/first.log" 2>&1; then
  echo "FAIL: the fuzzer did not run on the relative corpus path"
  tail -n 5 "$work/first.log"
  exit 1
fi
"$bin" corpus > "$work/killed.log" 2>&1 &
pid=$!
sleep 2
kill -9 "$pid"
wait "$pid" 2>/dev/null
if ! "$bin" -runs=20 corpus > "$work/last.log" 2>&1; then
  echo "FAIL: the run after the killed one failed"
  tail -n 5 "$work/last.log"
  exit 1
fi
left=$(ls -A "$TMPDIR")
if [ -n "$left" ]; then
  echo "FAIL: left behind in the temporary directory: $left"
  exit 1
fi
echo "ok"
