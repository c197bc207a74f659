# Mouse reports of the terminal (press, release, motion; SGR encoding, as
# xterm sends them once the program asks for any-event tracking) reach the
# driver model: buttons held, left presses counted, the pointer's cell.
source "$(dirname "$0")/common.bash" "$1"

start_viewer
wait_for "Mouse: present" 10 || { fail "the key viewer did not start with a mouse"; screen_text; finish; }

EVENT=0
# send_mouse "EXPECTED" SGR-REPORT: the report is ESC [ < b ; col ; row M/m.
send_mouse() {
  local expect=$1 report=$2
  EVENT=$((EVENT + 1))
  tmx send-keys -t test -l $'\e['"$report"
  if ! wait_for "^.? *$EVENT MOUSE " 5; then
    fail "mouse [$report]: no event $EVENT"
    return
  fi
  local line
  line=$(event_line "$EVENT")
  case $line in
    *"MOUSE $expect "*) ;;
    *) fail "mouse [$report]: expected \"$expect\", got: $line" ;;
  esac
}

send_mouse "buttons=1 presses=1 row=10 col=20" "<0;20;10M"
send_mouse "buttons=0 presses=0 row=10 col=20" "<0;20;10m"
send_mouse "buttons=0 presses=0 row=12 col=30" "<35;30;12M"   # motion, no button
send_mouse "buttons=2 presses=0 row=12 col=30" "<2;30;12M"    # right press
send_mouse "buttons=0 presses=0 row=12 col=30" "<2;30;12m"
send_mouse "buttons=4 presses=0 row=3 col=5" "<1;5;3M"        # middle
send_mouse "buttons=0 presses=0 row=3 col=5" "<1;5;3m"
send_mouse "buttons=1 presses=1 row=25 col=80" "<0;80;25M"
send_mouse "buttons=1 presses=0 row=24 col=79" "<32;79;24M"   # drag: no new press
send_mouse "buttons=0 presses=0 row=24 col=79" "<0;79;24m"

# The pointer inverts the cell under it, on screen only: the cell at row 24,
# column 79 (frame, bright white on blue) shows blue on light grey.
screen_escapes | sed -n 24p | grep -Eq $'\e''\[([0-9;]*;)?47(;[0-9;]*)?m' || fail "no inverted pointer cell on row 24"

# Keys still arrive between mouse reports.
send_key 97 0 a
quit_viewer
wait_for "VIEWER-EXIT=0" 10 || fail "the viewer did not end cleanly"
finish
