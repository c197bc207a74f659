#!/bin/bash
# Replays the corpus of every fuzz target in a build directory: each binary
# NAME found there runs once over every file of fuzz/corpus/NAME/ (no new
# inputs are made). Usage: fuzz/replay.sh BUILD_DIR
set -u
build=${1:?usage: fuzz/replay.sh BUILD_DIR}
corpora=$(cd "$(dirname "$0")" && pwd)/corpus
status=0
ran=0
for dir in "$corpora"/*/; do
  name=$(basename "$dir")
  bin="$build/$name"
  if [ ! -x "$bin" ]; then
    echo "replay: $name: no fuzz binary in $build, skipped"
    continue
  fi
  files=()
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$dir" -type f -print0 | sort -z)
  if [ ${#files[@]} -eq 0 ]; then
    echo "replay: $name: empty corpus"
    continue
  fi
  if "$bin" -runs=0 "${files[@]}" > "$build/$name.replay.log" 2>&1; then
    echo "replay: $name: ${#files[@]} inputs ok"
  else
    echo "replay: $name: FAILED (see $build/$name.replay.log)"
    tail -n 30 "$build/$name.replay.log"
    status=1
  fi
  ran=$((ran + 1))
done
[ $ran -gt 0 ] || { echo "replay: no fuzz binaries found in $build"; status=1; }
exit $status
