# vlr on a terminal smaller than 80 x 25: only the size notice shows, and
# keys typed meanwhile are not acted on (the bell rings instead). Once the
# terminal is large enough the program is where it was.
source "$(dirname "$0")/common.bash" "$1"

start_vlr
wait_for "Press any key to continue" 10 || { fail "no title screen"; screen_text; finish; }
tmx send-keys -t test x
close_introduction || finish
wait_for "F1 New +F2 Open" 5 || { fail "no main menu"; screen_text; finish; }

tmx resize-window -t test -x 60 -y 20
wait_for "needs a screen of 80 x 25" 10 || { fail "no size notice at 60 x 20"; screen_text; finish; }
# Unseen, these would open the exit question and answer it.
tmx send-keys -t test F10
sleep 0.3
tmx send-keys -t test y
sleep 0.3
tmx resize-window -t test -x 80 -y 25
wait_for "F1 New +F2 Open" 10 || { fail "the main menu did not come back"; screen_text; finish; }
screen_text | grep -q "Do you really want to leave" && fail "a key typed under the notice was acted on"
screen_text | grep -q "VLR-EXIT" && fail "vlr ended on keys typed under the notice"
tmx send-keys -t test Escape
wait_for "Do you really want to leave" 5 || fail "keys are not taken again at 80 x 25"
tmx send-keys -t test Enter
wait_for "VLR-EXIT=0" 10 || fail "vlr did not end"
finish
