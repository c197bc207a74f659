#!/bin/bash
# Runs every fuzz target of a sanitizer build for a while on top of its seed
# corpus, several at a time, and prints what each did.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS [JOBS]]
#   BUILD_DIR/corpus/TARGET        the inputs a run finds (the seeds in
#                                  fuzz/corpus/TARGET stay as checked in)
#   BUILD_DIR/findings/TARGET/     crash-*, timeout-*, leak-* inputs
#   BUILD_DIR/TARGET.fuzz.log      the fuzzer's own log
# A finding is reproduced with: BUILD_DIR/TARGET FINDING_FILE
# Exit status 1 when any target found something or did not run.
set -u
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS [JOBS]]}
seconds=${2:-60}
jobs=${3:-1}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
build=$(cd "$build" && pwd)

targets=()
for bin in "$build"/*_fuzz; do [ -x "$bin" ] && targets+=("$(basename "$bin")"); done
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: no fuzz binaries in $build (make sanitize builds them)"; exit 1; }

run_one() {
  local name=$1
  mkdir -p "$build/corpus/$name" "$build/findings/$name"
  local seed=()
  [ -d "$seeds/$name" ] && seed=("$seeds/$name")
  # An input that takes longer than 10 s is a finding (a hang), as is one
  # that needs more than 2 GB.
  "$build/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "$build/corpus/$name" "${seed[@]}" >"$build/$name.fuzz.log" 2>&1
  echo $? >"$build/$name.fuzz.status"
}
export -f run_one
export build seconds seeds

echo "fuzz: ${#targets[@]} targets, $seconds s each, $jobs at a time"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-22s %12s %9s %8s %s\n' target executions exec/s corpus findings
for name in "${targets[@]}"; do
  log="$build/$name.fuzz.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$build/corpus/$name" -type f | wc -l)
  found=$(find "$build/findings/$name" -type f | wc -l)
  rc=$(cat "$build/$name.fuzz.status" 2>/dev/null || echo "?")
  note=$found
  if [ "$found" -gt 0 ] || [ "$rc" != 0 ]; then
    status=1
    note="$found (exit $rc; see $log)"
  fi
  printf '%-22s %12s %9s %8s %s\n' "$name" "${execs:-?}" "${rate:-?}" "$corpus" "$note"
done
exit $status
