# Signals from outside: SIGTERM, SIGHUP, SIGQUIT and SIGINT sent to vlr,
# vlrprint and vlrdoc running in a terminal end the program by that signal
# and leave the terminal as it was: the same modes (stty), the normal
# screen, no mouse reporting, and a shell prompt that echoes what is typed.
# A changed document is written to its recovery copy on SIGTERM and SIGHUP
# (never over a file), the label being typed in the editor included; not on
# SIGINT and SIGQUIT; and the next start of vlr on the document offers the
# copy. A terminal that goes away while SIGHUP is ignored ends vlr the same
# way.
source "$(dirname "$0")/common.bash" "$1"

check_restored() {
  local how=$1
  wait_file "$WORK/stty.after" 10 || { fail "$how: the wrapper did not get back"; screen_text; return 1; }
  if ! cmp -s "$WORK/stty.before" "$WORK/stty.after"; then
    fail "$how: terminal modes differ afterwards"
    diff "$WORK/stty.before" "$WORK/stty.after"
  fi
  wait_for "prompt-after>" 5 || { fail "$how: no fresh prompt"; screen_text; return 1; }
  local flags
  flags=$(pane_flags '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_all_flag} #{keypad_cursor_flag}')
  [ "$flags" = "0 1 0 0 0" ] || fail "$how: alternate/cursor/mouse/mouse-all/keypad flags are \"$flags\", want \"0 1 0 0 0\""
  # The prompt takes a line as any shell prompt does: echoed as typed, run on Enter.
  tmx send-keys -t test "echo typed-\$((6 * 7))" Enter
  wait_for "^typed-42$" 5 || { fail "$how: the prompt does not take a command"; screen_text; }
  screen_text | grep -q "echo typed-" || fail "$how: what was typed is not echoed"
}

signal_number() { kill -l "$1"; }

# start PROGRAM PATTERN [ARGS...]: the program in the pane, up to its first screen.
start() {
  local program=$1 pattern=$2
  shift 2
  tmx kill-server >/dev/null 2>&1
  PROGRAM=$program PROMPT=1 start_vlr TMUX= XDG_STATE_HOME="$WORK/state" -- "$@"
  wait_for "$pattern" 10 || { fail "$program did not start"; screen_text; return 1; }
}

for program in vlr vlrprint vlrdoc; do
  case $program in
    vlr) pattern="Label# 1 / 12"; args=(DEMO) ;;
    vlrprint) pattern="Printer definitions tell" ; args=() ;;
    vlrdoc) pattern="Tallowbrindle IV  Tallowbrindle IV" ; args=() ;;
  esac
  for sig in TERM HUP QUIT INT; do
    start "$program" "$pattern" "${args[@]}" || continue
    pid=$(program_pid)
    [ -n "$pid" ] || { fail "$program SIG$sig: no pid"; continue; }
    kill -s "$sig" "$pid"
    check_restored "$program SIG$sig"
    want=$((128 + $(signal_number "$sig")))
    screen_text | grep -q "VLR-EXIT=$want" || fail "$program SIG$sig: exit status is not $want"
  done
done

# A changed document: label 1 gets an X in front, typed in the editor, which
# is left again unless the argument is "editing".
change_first_label() {
  tmx send-keys -t test M-e
  wait_for "Line: 1 Pos: 1" 5 || { fail "the editor did not open"; screen_text; return 1; }
  tmx send-keys -t test X
  wait_for "│XMargaret Ellery" 5 || { fail "the change does not show"; screen_text; return 1; }
  [ "${1:-}" = editing ] && return 0
  tmx send-keys -t test Escape
  for _ in $(seq 100); do screen_text | grep -q "Line: " || return 0; sleep 0.05; done
  fail "Esc did not end the editor"
  return 1
}

start vlr "Label# 1 / 12" DEMO || finish
cmp -s "$DIST/DEMO.LAB" "$HOME_DIR/DEMO.LAB" || fail "the test's DEMO.LAB is not the shipped one"
for sig in INT QUIT; do
  [ "$sig" = INT ] || start vlr "Label# 1 / 12" DEMO || finish
  change_first_label || finish
  kill -s "$sig" "$(program_pid)"
  check_restored "changed document, SIG$sig"
  ls "$HOME_DIR" | grep -qi recovered && fail "SIG$sig wrote a recovery copy"
done

n=0
for sig in TERM HUP; do
  n=$((n + 1))
  start vlr "Label# 1 / 12|recovered copy" DEMO || finish
  if [ $n -gt 1 ]; then
    # The copy of the first round is offered; this round opens the document as saved.
    screen_text | grep -q "DEMO.RECOVERED-1.LAB" || fail "the copy is not offered"
    tmx send-keys -t test o
    wait_for "Label# 1 / 12" 5 || { fail "Original did not open the document"; screen_text; }
  fi
  # SIGHUP comes while the X is still in the editor: the label being typed
  # goes into the copy too.
  if [ "$sig" = HUP ]; then change_first_label editing || finish; else change_first_label || finish; fi
  kill -s "$sig" "$(program_pid)"
  check_restored "changed document, SIG$sig"
  copy="$HOME_DIR/DEMO.RECOVERED-$n.LAB"
  [ -f "$copy" ] || { fail "SIG$sig: no recovery copy $copy"; ls "$HOME_DIR"; continue; }
  screen_text | tr -d '\n' | grep -q "were written to .*DEMO.RECOVERED-$n.LAB" ||
    fail "SIG$sig: the terminal does not say where the changes went"
  grep -q "XMargaret Ellery" "$copy" || fail "SIG$sig: the copy does not hold the change"
  cmp -s "$DIST/DEMO.LAB" "$HOME_DIR/DEMO.LAB" || fail "SIG$sig: the document itself was changed"
done
[ -f "$HOME_DIR/DEMO.RECOVERED-1.LAB" ] && grep -q "XMargaret Ellery" "$HOME_DIR/DEMO.RECOVERED-1.LAB" ||
  fail "the first copy did not stay as it was"

# The next start offers the newest copy; Recovered opens it as DEMO.LAB.
start vlr "recovered copy" DEMO || finish
screen_text | grep -q "DEMO.RECOVERED-2.LAB" || fail "the newest copy is not the one offered"
tmx send-keys -t test r
wait_for "│XMargaret Ellery" 5 || { fail "Recovered did not open the copy"; screen_text; }
screen_text | grep -q " DEMO.LAB " || fail "the recovered copy is not shown under the document's name"
# The document is changed now: ended by the server's SIGHUP at the cleanup it
# would write a copy into the directory being removed. SIGINT writes none.
kill -s INT "$(program_pid)"
wait_for "AFTER-READY" 5 || fail "vlr did not end on SIGINT"

# The terminal goes away while SIGHUP is ignored (nohup): vlr finds its
# input hung up, writes the recovery copy and ends, rather than spinning on
# a terminal that is gone.
rm -f "$HOME_DIR"/DEMO.RECOVERED-*
IGNORE_HUP=1 start vlr "Label# 1 / 12" DEMO || finish
pid=$(program_pid)
wrapper=$(cat "$WORK/shell.pid")
change_first_label || finish
tmx kill-server
gone=
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || { gone=1; break; }; sleep 0.05; done
if [ -z "$gone" ]; then
  fail "vlr goes on without its terminal ($(ps -o stat=,time= -p "$pid"))"
  kill -9 "$pid"
fi
kill "$wrapper" 2>/dev/null
grep -qs "XMargaret Ellery" "$HOME_DIR/DEMO.RECOVERED-1.LAB" || fail "the lost terminal left no recovery copy"
cmp -s "$DIST/DEMO.LAB" "$HOME_DIR/DEMO.LAB" || fail "the lost terminal changed the document itself"
finish
