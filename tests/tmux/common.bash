# Shared by the real-terminal tests: a private tmux server, the key viewer
# started in an 80 x 25 pane, and polling helpers. Sourced, not run.
# Usage in a test: source common.bash "$1"  (the dist directory)

DIST=${1:?usage: bash test.sh DISTDIR}
# A test that cannot run says so with the skip code 77, which CMake's
# SKIP_RETURN_CODE turns into "skipped", never "passed".
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
VIEWER="$DIST/vlrkeys"
if [ ! -x "$VIEWER" ]; then
  echo "FAIL: $VIEWER not built"
  exit 1
fi

export LC_ALL=C.UTF-8 LANG=C.UTF-8 TERM=xterm-256color
SOCKET="vlrtest-$$"
WORK=$(mktemp -d "${TMPDIR:-/tmp}/vlrtmux.XXXXXX")
tmx() { tmux -L "$SOCKET" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1
  rm -rf "$WORK"
}
trap cleanup EXIT

FAILURES=0
fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "PASS"
  exit 0
}

# start_viewer [COLS ROWS]: runs the viewer through a wrapper that records the
# terminal modes before and after, its pid and its exit status.
start_viewer() {
  local cols=${1:-80} rows=${2:-25}
  cat >"$WORK/run.sh" <<WRAP
ulimit -c 0 2>/dev/null
stty -a >"$WORK/stty.before"
echo \$\$ >"$WORK/shell.pid"
env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "$VIEWER"
echo "VIEWER-EXIT=\$?"
stty -a >"$WORK/stty.after"
echo "AFTER-READY"
exec sleep 600
WRAP
  rm -f "$WORK/shell.pid" "$WORK/stty.before" "$WORK/stty.after"
  tmx new-session -d -x "$cols" -y "$rows" -s test "sh $WORK/run.sh"
  tmx set-option -t test status off >/dev/null
  tmx set-option -g remain-on-exit on >/dev/null
}

# start_vlr [COLS ROWS] [ENV=VALUE ...] [-- ARGS...]: vlr (or $PROGRAM) in a
# copy of the program directory ($HOME_DIR), through a wrapper that records
# the terminal modes before and after, its pid (program_pid) and the
# program's exit status. With PROMPT=1 an interactive shell follows the
# program, its prompt "prompt-after> "; with IGNORE_HUP=1 the program starts
# with SIGHUP ignored, as under nohup.
start_vlr() {
  local cols=80 rows=25
  if [[ ${1:-} =~ ^[0-9]+$ ]]; then cols=$1 rows=$2; shift 2; fi
  local envs=() args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  [ "${1:-}" = "--" ] && shift
  args=("$@")
  HOME_DIR="$WORK/home"
  mkdir -p "$HOME_DIR"
  cp -r "$DIST/." "$HOME_DIR/"
  local after="exec sleep 600"
  [ -n "${PROMPT:-}" ] && after="PS1='prompt-after> ' exec sh -i"
  rm -f "$WORK/shell.pid" "$WORK/stty.before" "$WORK/stty.after"
  cat >"$WORK/run.sh" <<WRAP
ulimit -c 0 2>/dev/null
stty -a >"$WORK/stty.before"
echo \$\$ >"$WORK/shell.pid"
cd "$HOME_DIR"
${IGNORE_HUP:+trap '' HUP}
env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 VLR_HOME="$HOME_DIR" ${envs[*]} "$HOME_DIR/${PROGRAM:-vlr}" ${args[*]}
echo "VLR-EXIT=\$?"
stty -a >"$WORK/stty.after"
echo "AFTER-READY"
$after
WRAP
  tmx new-session -d -x "$cols" -y "$rows" -s test "sh $WORK/run.sh"
  tmx set-option -t test status off >/dev/null
}

screen_text() { tmx capture-pane -t test -p; }

# The first start of vlr shows its introduction over the main menu: Esc
# closes it. Fails the test (and returns 1) when it does not show or close.
close_introduction() {
  wait_for "Welcome to Tallowbrindle IV" 5 || { fail "no introduction on the first start"; screen_text; return 1; }
  tmx send-keys -t test Escape
  for _ in $(seq 100); do screen_text | grep -q "Welcome to Tallowbrindle IV" || return 0; sleep 0.05; done
  fail "Esc did not close the introduction"
  screen_text
  return 1
}
screen_escapes() { tmx capture-pane -t test -p -e; }
pane_flags() { tmx display-message -t test -p "$1"; }

# wait_for PATTERN [SECONDS]: polls the pane until a line matches (grep -E).
wait_for() {
  local pattern=$1 limit=${2:-10} waited=0
  while ! screen_text | grep -Eq -- "$pattern"; do
    sleep 0.05
    waited=$((waited + 1))
    if [ "$waited" -ge $((limit * 20)) ]; then
      return 1
    fi
  done
  return 0
}

# The history line of event N: "   N KEY   CODE NAME alt=A ..."
event_line() { screen_text | grep -E "^.? *$1 (KEY|MOUSE) " | head -1; }

EVENT=0
# send_key EXPECTED_CODE EXPECTED_ALT tmux-key-arguments...: sends the key,
# waits for its event line and checks the code and Alt flag.
send_key() {
  local code=$1 alt=$2
  shift 2
  EVENT=$((EVENT + 1))
  tmx send-keys -t test "$@"
  if ! wait_for "^.? *$EVENT KEY " 5; then
    fail "key [$*]: no event $EVENT on screen"
    screen_text | sed -n '7,20p'
    return
  fi
  local line
  line=$(event_line "$EVENT")
  local got_code got_alt
  got_code=$(echo "$line" | awk '{for (i = 1; i <= NF; i++) if ($i == "KEY") { print $(i + 1); exit }}')
  got_alt=$(echo "$line" | sed -n 's/.*alt=\([01]\).*/\1/p')
  if [ "$got_code" != "$code" ] || [ "$got_alt" != "$alt" ]; then
    fail "key [$*]: expected code $code alt=$alt, got: $line"
  fi
}

# Ends the viewer with Esc three times (each one seen before the next, so
# that no two arrive together as Alt + Esc; the third ends it at once).
quit_viewer() {
  send_key 27 0 Escape
  send_key 27 0 Escape
  tmx send-keys -t test Escape
}

# The program's process id: the child of the wrapper shell.
program_pid() { viewer_pid; }

# The viewer's process id: the child of the wrapper shell.
viewer_pid() {
  wait_file "$WORK/shell.pid" 5 || return 1
  ps -o pid= --ppid "$(cat "$WORK/shell.pid")" | tr -d ' ' | head -1
}

# wait_file FILE [SECONDS]
wait_file() {
  local file=$1 limit=${2:-10} waited=0
  while [ ! -s "$file" ]; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 20)) ] && return 1
  done
  return 0
}
