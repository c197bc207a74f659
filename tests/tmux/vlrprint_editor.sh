# vlrprint in a real terminal: the main frame and menu, the picker, the
# editor screen with its highlighted row, a command typed in through the
# command dialog, the question before leaving a changed definition, the
# exit, and the terminal given back in its normal mode.
source "$(dirname "$0")/common.bash" "$1"

PROGRAM=vlrprint start_vlr VLR_LPT1="$WORK/lpt1.out"

wait_for "F1 New +F2 Open +F3 List +F10 Quit" 10 || { fail "no main menu"; screen_text; finish; }
screen_text | grep -q "^╔═*╡Shift+F1=Help╞═*╗$" || fail "the main frame's top line with its help hint is not drawn"
screen_text | grep -q "Choose New or Open to begin" || fail "no opening texts"

tmx send-keys -t test F2
wait_for "Choose a Printer Definition" 5 || { fail "no picker"; screen_text; finish; }
screen_text | grep -q "Epson ESC/P dot-matrix printer" || fail "the shipped definitions are not listed"
tmx send-keys -t test Enter
wait_for "PRINTER: Epson ESC/P" 5 || { fail "no editor screen"; screen_text; finish; }
screen_text | grep -q "╡ ESCP.PRD ╞" || fail "no file name in the title line"
screen_text | grep -q "├───────── Name ─────────────┬───────────────── Command ──────────────────┤" ||
  fail "the divider is not drawn"
# The highlighted row: blue on light grey, the reverse of the screen's
# bright white on blue.
screen_escapes | sed -n 7p | grep -q $'\e\\[34m\e\\[47m \\*Page' || fail "row 7 is not highlighted"

tmx send-keys -t test Down F1
wait_for "Printer Command" 5 || { fail "no command dialog"; screen_text; finish; }
tmx send-keys -t test "Test command" Tab "27 69" Enter
wait_for "│ Test command +│ 27 69" 5 || { fail "the new command is not in the list"; screen_text; finish; }
# The cursor stays with Reset, below the new command: Up, then the test print.
tmx send-keys -t test Up F5
for i in $(seq 1 40); do [ -s "$WORK/lpt1.out" ] && break; sleep 0.05; done
[ "$(head -c 2 "$WORK/lpt1.out" | od -An -tx1 | tr -d ' ')" = "1b45" ] || fail "the test print did not send ESC E"

tmx send-keys -t test F10
wait_for "changes that are not saved" 5 || { fail "no question before leaving"; screen_text; finish; }
tmx send-keys -t test n
wait_for "Choose New or Open to begin" 5 || { fail "not back at the opening screen"; screen_text; finish; }
tmx send-keys -t test F10
wait_for "Do you really want to leave" 5 || { fail "no exit question"; screen_text; finish; }
tmx send-keys -t test Enter
wait_for "AFTER-READY" 10 || { fail "vlrprint did not end"; screen_text; finish; }
screen_text | grep -q "VLR-EXIT=0" || fail "vlrprint did not end with status 0"
for mode in icanon echo icrnl opost; do
  grep -qw -- "-$mode" "$WORK/stty.after" && fail "terminal mode $mode not restored"
done
[ "$(pane_flags '#{alternate_on}')" = "0" ] || fail "still on the alternate screen"
finish
