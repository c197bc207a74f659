#!/bin/bash
# Whole-program figures of vlr as a user meets them (use a release build):
#
#  - Printing N labels (three short lines each, three across, lines of 30
#    columns) through the real menus of the headless program: to a file, and
#    to a printer port mapped to a file (VLR_LPT1). Every run is paired with
#    `cat` writing the same bytes, in turn, and the ratio vlr/cat is taken
#    pair by pair; the table shows medians (start-up, loading and marking
#    are part of vlr's time, as they are of the user's wait).
#  - Idle: the terminal console waiting at the main menu for 10 s, in tmux
#    when it is installed: its wake-ups (voluntary context switches) and
#    the CPU time it used.
#
# Usage: bench/print_program.sh BUILD_DIR [RUNS] [DIST_DIR]
#   DIST_DIR defaults to BUILD_DIR/dist (another build's programs can be
#   measured with this build's label compiler).
set -u
build=${1:?usage: bench/print_program.sh BUILD_DIR [RUNS] [DIST_DIR]}
runs=${2:-9}
dist=${3:-$build/dist}
build=$(cd "$build" && pwd) || exit 1
dist=$(cd "$dist" && pwd) || exit 1
lblc="$build/lblc"
for f in "$dist/vlr" "$lblc"; do
  [ -x "$f" ] || { echo "print_program: $f is not built"; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vlrbench.XXXXXX")
socket="vlrbench-$$"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
# The idle measurement's tmux server goes too, however the script ends.
trap 'tmx kill-server > /dev/null 2>&1; rm -rf "$work"' EXIT
mkdir -p "$work/home"
cp -r "$dist/." "$work/home/"
cd "$work/home" || exit 1

# A document of n labels: "Name NNNN", "NN Elm St", "Town NNN" (at most 26
# characters together, so that 9,999 labels fit the label store).
make_document() {
  local n=$1 src="$work/doc$1.txt"
  {
    echo "description: Benchmark, 3 across"
    echo "lineWidth: 30"
    echo "lineCount: 3"
    echo "printLines: 3"
    echo "gapLines: 1"
    echo "labelsAcross: 3"
    echo "acrossGap: 2"
    echo "leftMargin: 0"
    awk -v n="$n" 'BEGIN { for (i = 1; i <= n; i++) printf "label:\n|Name %04d|\n|%02d Elm St|\n|Town %03d|\n", i, i % 100, i % 1000 }'
  } > "$src"
  "$lblc" --document "B$n.LAB" "$src" || exit 1
}

# Microseconds of wall time of one command.
elapsed() {
  local start=$EPOCHREALTIME
  "$@" > /dev/null 2>&1
  local end=$EPOCHREALTIME
  echo $(( (${end/./} - ${start/./}) ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mark_all="<F2><F1><F1><F1><Esc><Esc><Esc>"
printf '%s' "${mark_all}<F2><F3><F3><Enter>$work/out.txt<Enter><Wait 5>" > "$work/to-file.keys"
printf '%s' "${mark_all}<F2><F3><F1><Enter><Wait 5>" > "$work/to-port.keys"

# The variables are set by the shell for the program alone (no env process
# in between); the outputs of the last run are removed before the clock
# starts, so that only vlr and cat are timed.
run_vlr() {  # target n
  VLR_KEYS="$work/to-$1.keys" VLR_HOME="$work/home" VLR_NOW=2024-03-15T10:30:00 VLR_LPT1="$work/lpt.out" \
    "$dist/vlr" "B$2.LAB"
}
run_cat() { cat "$1" > "$work/copy.out"; }
clear_outputs() { rm -f "$work/out.txt" "$work/lpt.out" "$work/copy.out"; }

printf '%-7s %-6s %9s %10s %10s %7s\n' labels output bytes "vlr ms" "cat ms" ratio
for n in 300 3000 9999; do
  make_document "$n"
  for target in file port; do
    out="$work/out.txt"
    [ "$target" = port ] && out="$work/lpt.out"
    clear_outputs
    run_vlr "$target" "$n" > /dev/null 2>&1
    [ -s "$out" ] || { echo "print_program: no output for $n labels to the $target"; exit 1; }
    cp "$out" "$work/expected.out"
    bytes=$(stat -c %s "$work/expected.out")
    : > "$work/vlr.times"
    : > "$work/cat.times"
    : > "$work/ratios"
    for ((i = 0; i < runs; i++)); do
      clear_outputs
      v=$(elapsed run_vlr "$target" "$n")
      c=$(elapsed run_cat "$work/expected.out")
      echo "$v" >> "$work/vlr.times"
      echo "$c" >> "$work/cat.times"
      awk -v v="$v" -v c="$c" 'BEGIN { printf "%.3f\n", v / c }' >> "$work/ratios"
    done
    cmp -s "$out" "$work/expected.out" || echo "print_program: the output of $n labels to the $target changed between runs"
    printf '%-7s %-6s %9s %10.1f %10.1f %6.1fx\n' "$n" "$target" "$bytes" \
      "$(median < "$work/vlr.times" | awk '{ print $1 / 1000 }')" \
      "$(median < "$work/cat.times" | awk '{ print $1 / 1000 }')" \
      "$(median < "$work/ratios")"
  done
done

# ---- idle at the main menu ------------------------------------------------
if ! command -v tmux > /dev/null 2>&1; then
  echo "idle: tmux is not installed, not measured"
  exit 0
fi
cat > "$work/idle.sh" <<WRAP
echo \$\$ > "$work/idle.pid"
cd "$work/home"
exec env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 VLR_HOME="$work/home" "$dist/vlr"
WRAP
tmx new-session -d -x 80 -y 25 -s idle "sh $work/idle.sh"
for ((i = 0; i < 100; i++)); do
  [ -s "$work/idle.pid" ] && break
  sleep 0.05
done
pid=$(cat "$work/idle.pid" 2> /dev/null)
sleep 1
tmx send-keys -t idle x  # past the title screen, to the main menu
sleep 1
switches() { awk '/^voluntary_ctxt_switches/ { v = $2 } /^nonvoluntary_ctxt_switches/ { n = $2 } END { print v + n }' "/proc/$pid/status"; }
cpu_ns() { awk '{ print $1 }' "/proc/$pid/schedstat"; }
if [ -z "$pid" ] || [ ! -r "/proc/$pid/status" ]; then
  echo "idle: vlr did not start in tmux"
else
  s0=$(switches)
  c0=$(cpu_ns)
  sleep 10
  s1=$(switches)
  c1=$(cpu_ns)
  awk -v w=$((s1 - s0)) -v c=$((c1 - c0)) 'BEGIN { printf "idle at the main menu for 10 s: %d wake-ups, %.2f ms CPU\n", w, c / 1e6 }'
fi
