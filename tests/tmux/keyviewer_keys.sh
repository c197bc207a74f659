# Every key the programs use, sent through a real terminal (tmux, TERM
# xterm-256color), must arrive with the code of the PC keyboard.
source "$(dirname "$0")/common.bash" "$1"

start_viewer
wait_for "Key viewer" 10 || { fail "the key viewer did not start"; screen_text; finish; }

# code alt tmux-key...
send_key 97 0 a
send_key 90 0 Z
send_key 13 0 Enter
send_key 27 0 Escape
send_key 9 0 Tab
send_key 8 0 BSpace
send_key 32 0 Space
send_key -72 0 Up
send_key -80 0 Down
send_key -75 0 Left
send_key -77 0 Right
send_key -73 0 PPage
send_key -81 0 NPage
send_key -71 0 Home
send_key -79 0 End
send_key -82 0 IC
send_key -83 0 DC
for n in 1 2 3 4 5 6 7 8 9 10; do
  send_key $((-58 - n)) 0 "F$n"
done
send_key -84 0 S-F1
send_key -93 0 S-F10
send_key -104 1 M-F1
send_key -113 1 M-F10
send_key -94 0 C-F1
send_key -15 0 BTab
send_key -30 1 M-a
send_key -16 1 M-q
send_key -50 1 M-m
send_key -44 1 M-z
send_key -120 1 M-1
send_key -128 1 M-9
send_key -129 1 M-0
send_key -115 0 C-Left
send_key -116 0 C-Right
send_key -119 0 C-Home
send_key -117 0 C-End
send_key -132 0 C-PPage
send_key -118 0 C-NPage
send_key 1 0 C-a
send_key 3 0 C-c
send_key 26 0 C-z
send_key 19 0 C-s   # no flow control in raw mode
send_key 17 0 C-q
send_key 28 0 'C-\'  # no quit signal either
send_key 130 0 -l "é"
send_key 129 0 -l "ü"
send_key 225 0 -l "ß"
send_key 156 0 -l "£"

quit_viewer
wait_for "VIEWER-EXIT=" 10 || fail "the viewer did not end after Esc Esc Esc"
screen_text | grep -q "VIEWER-EXIT=0" || fail "exit status: $(screen_text | grep VIEWER-EXIT)"
finish
