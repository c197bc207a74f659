#!/bin/bash
# Runs every benchmark of a build directory: bench/run.sh BUILD_DIR
set -u
build=${1:?usage: bench/run.sh BUILD_DIR}
status=0
for src in "$(dirname "$0")"/*.cpp; do
  name=$(basename "$src" .cpp)
  if [ -x "$build/$name" ]; then
    echo "== $name"
    "$build/$name" || status=1
  else
    echo "== $name: not built (Google Benchmark missing?)"
  fi
done
# Whole-program runs, timed from outside.
for script in "$(dirname "$0")"/*.sh; do
  [ "$(basename "$script")" = run.sh ] && continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$build" || status=1
done
exit $status
