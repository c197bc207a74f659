# Alt-D in a real terminal: vlr asks, leaves the screen to the command
# processor, survives a Ctrl-C typed at its prompt, and comes back with its
# screen when the shell ends.
source "$(dirname "$0")/common.bash" "$1"

start_vlr SHELL=/bin/sh COMSPEC= "PS1=shell-prompt\ " -- DEMO

wait_for "Label# 1 / 12" 10 || { fail "the demo document is not shown"; screen_text; finish; }
tmx send-keys -t test M-d
wait_for "work at the command prompt" 5 || { fail "no question before the shell"; screen_text; finish; }
tmx send-keys -t test y
wait_for "Type EXIT to return" 5 || { fail "no command prompt"; screen_text; finish; }
# Each step waits for the shell: a key typed before it reads its terminal
# would be thrown away by the Ctrl-C.
wait_for "^shell-prompt" 10 || { fail "the shell shows no prompt"; screen_text; finish; }
tmx send-keys -t test "sleep 3" Enter
wait_for "shell-prompt sleep 3" 10 || { fail "the shell did not take sleep 3"; screen_text; finish; }
sleep 0.3
tmx send-keys -t test C-c
for _ in $(seq 200); do [ "$(screen_text | grep -c '^shell-prompt')" -ge 2 ] && break; sleep 0.05; done
tmx send-keys -t test "echo shell-still-here" Enter
wait_for "^shell-still-here" 10 || { fail "the shell did not take the command after Ctrl-C"; screen_text; }
tmx send-keys -t test "exit" Enter
wait_for "Label# 1 / 12" 5 || { fail "vlr did not come back after the shell"; screen_text; finish; }
screen_text | grep -q "VLR-EXIT" && fail "vlr ended instead of coming back"
finish
