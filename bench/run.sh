#!/bin/bash
# Runs every benchmark program of a build directory: bench/run.sh BUILD_DIR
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
exit $status
