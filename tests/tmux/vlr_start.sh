# vlr in a real terminal: it starts, shows its title screen, the
# introduction of the first start and the main menu, leaves on Esc and the first button, and gives the terminal back in
# its normal mode with the closing lines left on it.
source "$(dirname "$0")/common.bash" "$1"

start_vlr

wait_for "Press any key to continue" 10 || { fail "no title screen"; screen_text; finish; }
screen_text | grep -q "Version 4.0" || fail "the title screen shows no version line"
tmx send-keys -t test x
# The first start shows the introduction over the main menu.
close_introduction || finish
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
# At the columns of the closing screen: 25, then the " By " line at 20 one
# blank line further down.
screen_text | grep -q "^ \{24\}Thank you for using" || fail "the thank-you line is not at column 25"
screen_text | grep -A2 "Thank you for using" | tail -1 | grep -q "^ \{19\}[^ ].* By " ||
  fail "the By line is not at column 20, two lines below"
for mode in icanon echo icrnl opost; do
  grep -qw -- "-$mode" "$WORK/stty.after" && fail "terminal mode $mode not restored"
done
[ "$(pane_flags '#{alternate_on}')" = "0" ] || fail "still on the alternate screen"
finish
