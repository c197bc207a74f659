#!/bin/bash
# Runs every benchmark program of a build directory, then prints the table of
# bench/table.txt: each figure beside its reference from the same run.
# Usage: bench/run.sh BUILD_DIR   (`make bench`)
set -u
build=${1:?usage: bench/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d "${TMPDIR:-/tmp}/vlrbench-out.XXXXXX")
trap 'rm -rf "$out"' EXIT
status=0
for src in "$here"/*.cpp; do
  name=$(basename "$src" .cpp)
  if [ -x "$build/$name" ]; then
    echo "== $name"
    "$build/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json || status=1
  else
    echo "== $name: not built (Google Benchmark missing?)"
  fi
done
# Whole-program runs, timed from outside.
for script in "$here"/*.sh; do
  [ "$(basename "$script")" = run.sh ] && continue
  echo "== $(basename "$script" .sh)"
  bash "$script" "$build" || status=1
done

# value BINARY:BENCHMARK KIND: the figure from that program's JSON output
# ("not built" when there is none).
value() {
  local bin=${1%%:*} bench=${1#*:} kind=$2
  local json="$out/$bin.json"
  [ -f "$json" ] || { echo "not built"; return; }
  awk -v want="$bench" -v kind="$kind" '
    # One benchmark object a run of lines "key": value, ended by "}".
    function field(line) { sub(/^ *"[^"]*": */, "", line); sub(/,$/, "", line); gsub(/^"|"$/, "", line); return line }
    /^ *"name": / { name = field($0); delete v; next }
    /^ *"[^"]*": / && name != "" { key = $0; sub(/^ *"/, "", key); sub(/".*/, "", key); v[key] = field($0); next }
    /^ *}/ && name == want {
      if (v["error_occurred"] == "true") { print "error: " v["error_message"]; found = 1; exit }
      if (kind == "time") {
        t = v["real_time"] + 0; u = v["time_unit"]
        if (u == "ns" && t >= 1000) { t /= 1000; u = "us" }
        if (u == "us" && t >= 1000) { t /= 1000; u = "ms" }
        if (u == "ms" && t >= 1000) { t /= 1000; u = "s" }
        printf "%.3g %s\n", t, u
      } else if (kind in v) {
        printf "%d\n", v[kind] + 0.5
      } else {
        print "no " kind
      }
      found = 1; exit
    }
    /^ *}/ { name = "" }
    END { if (!found) print "not built" }' "$json"
}

echo
printf '%-46s %14s   %14s  %s\n' "Figure" "measured" "reference" ""
printf '%-46s %14s   %14s  %s\n' "------" "--------" "---------" ""
while IFS='|' read -r figure bench kind refname refbench refkind; do
  figure=$(echo "$figure" | sed 's/^ *//; s/ *$//')
  [ -z "$figure" ] || [ "${figure:0:1}" = "#" ] && continue
  trim() { echo "$1" | sed 's/^ *//; s/ *$//'; }
  bench=$(trim "$bench"); kind=$(trim "$kind")
  refname=$(trim "$refname"); refbench=$(trim "$refbench"); refkind=$(trim "$refkind")
  measured=$(value "$bench" "$kind")
  if [ "$refbench" = "-" ]; then
    reference="-"; refname=""
  else
    reference=$(value "$refbench" "$refkind")
  fi
  printf '%-46s %14s   %14s  %s\n' "$figure" "$measured" "$reference" "$refname"
done < "$here/table.txt"
exit $status
