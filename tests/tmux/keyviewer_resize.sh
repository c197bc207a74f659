# A terminal smaller than 80 x 25 gets a short notice instead of the screen;
# once it is large enough the whole screen comes back, and keys work.
source "$(dirname "$0")/common.bash" "$1"

start_viewer 60 20
wait_for "needs a screen of 80 x 25" 10 || { fail "no notice on a 60 x 20 terminal"; screen_text; }
screen_text | grep -q "Key viewer" && fail "the program screen shows on a terminal too small for it"

tmx resize-window -t test -x 100 -y 30
wait_for "Key viewer" 10 || { fail "the screen did not come back at 100 x 30"; screen_text; }
# At the top left; the rest of the larger terminal stays empty.
screen_text | head -1 | grep -q "^ Key viewer" || fail "the screen is not at the top left"
screen_text | sed -n 24p | grep -q "╚═*╝ *$" || fail "row 24 is not the frame's bottom"
send_key 97 0 a

tmx resize-window -t test -x 79 -y 25
wait_for "needs a screen of 80 x 25" 10 || fail "no notice at 79 x 25"
tmx resize-window -t test -x 80 -y 25
wait_for "Colours:" 10 || fail "the screen did not come back at 80 x 25"
screen_text | grep -Eq "^.? *1 KEY +97 " || fail "the history was lost in the redraw"
send_key -72 0 Up
quit_viewer
wait_for "VIEWER-EXIT=0" 10 || fail "the viewer did not end cleanly"
finish
