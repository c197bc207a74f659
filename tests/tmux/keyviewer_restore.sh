# After the program ends - normally, or killed by a signal - the terminal
# is as it was: the same line discipline modes (canonical input, echo, ...),
# the normal screen, a visible cursor, no mouse reporting, normal keypad.
source "$(dirname "$0")/common.bash" "$1"

check_restored() {
  local how=$1
  wait_file "$WORK/stty.after" 10 || { fail "$how: the wrapper did not get back"; return; }
  if ! cmp -s "$WORK/stty.before" "$WORK/stty.after"; then
    fail "$how: terminal modes differ afterwards"
    diff "$WORK/stty.before" "$WORK/stty.after"
  fi
  grep -Eq '(^| )icanon( |$)' "$WORK/stty.after" || fail "$how: icanon is off"
  grep -Eq '(^| )echo( |$)' "$WORK/stty.after" || fail "$how: echo is off"
  wait_for "AFTER-READY" 5 || fail "$how: the wrapper's output is not on the normal screen"
  local flags
  flags=$(pane_flags '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_all_flag} #{keypad_cursor_flag}')
  [ "$flags" = "0 1 0 0 0" ] || fail "$how: alternate/cursor/mouse/mouse-all/keypad flags are \"$flags\", want \"0 1 0 0 0\""
}

# While it runs, the program has the terminal in its own modes.
start_viewer
wait_for "Key viewer" 10 || { fail "the key viewer did not start"; screen_text; finish; }
flags=$(pane_flags '#{alternate_on} #{mouse_all_flag}')
[ "$flags" = "1 1" ] || fail "running: alternate screen and any-event mouse tracking expected, flags \"$flags\""
quit_viewer
check_restored "Esc Esc Esc"
grep -q . "$WORK/stty.before" || fail "no terminal modes recorded"

# Every signal whose default ends the process gives the terminal back first.
for sig in TERM HUP QUIT SEGV USR1 USR2 ALRM VTALRM PROF PIPE; do
  tmx kill-server >/dev/null 2>&1
  start_viewer
  wait_for "Key viewer" 10 || { fail "SIG$sig: the key viewer did not start"; continue; }
  pid=$(viewer_pid)
  [ -n "$pid" ] || { fail "SIG$sig: no pid"; continue; }
  kill -s "$sig" "$pid"
  check_restored "SIG$sig"
  screen_text | grep -q "VIEWER-EXIT=0" && fail "SIG$sig: the viewer reported success"
done
finish
