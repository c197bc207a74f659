# vlr in a real terminal: it starts, shows its title screen, the
# introduction of the first start and the main menu, leaves on Esc and the first button, and gives the terminal back in
# its normal mode with the closing lines left on it.
source "$(dirname "$0")/common.bash" "$1"

HOME_DIR="$WORK/home"
mkdir -p "$HOME_DIR"
cp -r "$DIST/." "$HOME_DIR/"
cat >"$WORK/run.sh" <<WRAP
stty -a >"$WORK/stty.before"
cd "$HOME_DIR"
env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 VLR_HOME="$HOME_DIR" "$HOME_DIR/vlr"
echo "VLR-EXIT=\$?"
stty -a >"$WORK/stty.after"
echo "AFTER-READY"
exec sleep 600
WRAP
tmx new-session -d -x 80 -y 25 -s test "sh $WORK/run.sh"
tmx set-option -t test status off >/dev/null

wait_for "Press any key to continue" 10 || { fail "no title screen"; screen_text; finish; }
screen_text | grep -q "Version 4.0" || fail "the title screen shows no version line"
tmx send-keys -t test x
# The first start shows the introduction over the main menu.
wait_for "Welcome to Tallowbrindle IV" 5 || { fail "no introduction on the first start"; screen_text; finish; }
tmx send-keys -t test Escape
for _ in $(seq 100); do screen_text | grep -q "Welcome to Tallowbrindle IV" || break; sleep 0.05; done
screen_text | grep -q "Welcome to Tallowbrindle IV" && { fail "Esc did not close the introduction"; screen_text; finish; }
wait_for "F1 New +F2 Open" 5 || { fail "no main menu"; screen_text; finish; }
screen_text | grep -q "┌─" || fail "box-drawing characters are not shown"
# The menu bar is black on light grey, its hot letters bright white.
screen_escapes | grep -q $'\e\\[' || fail "no colours in the pane"

tmx send-keys -t test Escape
wait_for "Do you really want to leave" 5 || { fail "no exit question"; screen_text; finish; }
tmx send-keys -t test Enter
wait_for "AFTER-READY" 10 || { fail "vlr did not end"; screen_text; finish; }
screen_text | grep -q "VLR-EXIT=0" || fail "vlr did not end with status 0"
screen_text | grep -q "Thank you for using Tallowbrindle IV" || fail "the closing lines are not left on the terminal"
for mode in icanon echo icrnl opost; do
  grep -qw -- "-$mode" "$WORK/stty.after" && fail "terminal mode $mode not restored"
done
[ "$(pane_flags '#{alternate_on}')" = "0" ] || fail "still on the alternate screen"
finish
