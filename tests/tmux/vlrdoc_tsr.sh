# vlrdoc's resident mode in a real tmux: installing binds Ctrl-Alt-M in the
# tmux server the program runs in, the key pops the manual up over the
# pane (at the place it was left), F10 pops it down and gives the pane back,
# a second installation is refused, a binding changed by another program is
# not removed, and removing unbinds the key.
#
# Two tmux servers: the inner one is the user's session where vlrdoc runs;
# its client is attached inside a pane of the outer one, so that keys sent
# to the outer pane reach the inner client as typed keys (and its key
# bindings), as they would from a terminal.
source "$(dirname "$0")/common.bash" "$1"

DOC="$(cd "$DIST" && pwd)/vlrdoc"
[ -x "$DOC" ] || { echo "FAIL: $DOC not built"; exit 1; }
INNER="vlrdoc-inner-$$"
inner() { tmux -L "$INNER" -f /dev/null "$@"; }
trap 'inner kill-server >/dev/null 2>&1; cleanup' EXIT

STATE="$WORK/state"
env -u TMUX HOME="$WORK" XDG_STATE_HOME="$STATE" \
  tmux -L "$INNER" -f /dev/null new-session -d -x 80 -y 25 -s user "sh"
inner set-option -g status off >/dev/null
inner set-option -s escape-time 0 >/dev/null
tmx new-session -d -x 80 -y 25 -s test "env -u TMUX tmux -L $INNER -f /dev/null attach -t user"
tmx set-option -t test status off >/dev/null
tmx set-option -s escape-time 0 >/dev/null

user_text() { inner capture-pane -t user -p; }
# wait_user PATTERN [SECONDS]: polls the user's pane itself (below any pop-up).
wait_user() {
  local pattern=$1 limit=${2:-10} waited=0
  while ! user_text | grep -Eq -- "$pattern"; do
    sleep 0.05
    waited=$((waited + 1))
    [ "$waited" -ge $((limit * 20)) ] && return 1
  done
  return 0
}
binding() { inner list-keys -T root C-M-m 2>/dev/null; }

wait_for '^[$#]' 10 || { fail "no shell prompt in the user's session"; screen_text; finish; }

# Install from the prompt.
inner send-keys -t user "$DOC" Enter
wait_user "Press a key to continue,  Esc to Quit" 10 || { fail "no title screen"; user_text; finish; }
inner send-keys -t user x
wait_user "3\) - Install as TSR" 5 || { fail "no main menu"; user_text; finish; }
inner send-keys -t user 3
wait_user "^TSR Installed\.  Press <Ctrl-Alt-M> to view manual" 5 || { fail "no installed message"; user_text; finish; }
binding | grep -q "display-popup.*$DOC --resident" || fail "Ctrl-Alt-M is not bound to the pop-up: $(binding)"

# A second installation is refused and leaves the key as it was.
before=$(binding)
inner send-keys -t user "$DOC" Enter
wait_user "Press a key to continue" 10 || { fail "no title screen the second time"; user_text; finish; }
inner send-keys -t user x
wait_user "Enter Selection:" 5
inner send-keys -t user 3
wait_user "TSR already installed" 5 || fail "a second installation was not refused"
inner send-keys -t user Enter
inner send-keys -t user 4
wait_user '^[$#] *$' 5 || fail "vlrdoc did not end after the refusal"
[ "$(binding)" = "$before" ] || fail "the refused installation changed the binding"
inner send-keys -t user "clear; echo under-the-pop-up" Enter
wait_for "^under-the-pop-up" 5 || fail "the shell did not take the command"

# Pop up: the menu comes straight away (the resident menu offers removal).
tmx send-keys -t test C-M-m
wait_for "3\) - Remove TSR" 5 || { fail "Ctrl-Alt-M did not pop the manual up"; screen_text; finish; }
screen_text | grep -q "Users Manual" && fail "the pop-up showed the title screen"
tmx send-keys -t test 1
wait_for "Page 1 +of" 5 || { fail "no viewer in the pop-up"; screen_text; finish; }
tmx send-keys -t test PgDn PgDn PgDn
wait_for "Page 2 +of" 5 || fail "PgDn did not move the viewer"
shown=$(screen_text | sed -n 2p)
# Pop down with F10: the pane is back as it was.
tmx send-keys -t test F10
wait_for "^under-the-pop-up" 5 || { fail "F10 did not give the pane back"; screen_text; finish; }
screen_text | grep -q "F10-Exit TSR" && fail "the viewer is still on the screen"
grep -qx "viewing 1" "$STATE/vlrdoc/state" || fail "the state file does not say the viewer was open"

# The next pop-up opens the viewer at the same place.
tmx send-keys -t test C-M-m
wait_for "Page 2 +of" 5 || { fail "the pop-up did not open where it was left"; screen_text; finish; }
[ "$(screen_text | sed -n 2p)" = "$shown" ] || fail "the pop-up opened at another line"

# Another program binds the key meanwhile: the removal is refused.
inner bind-key -n C-M-m display-message "another program"
tmx send-keys -t test Escape
wait_for "3\) - Remove TSR" 5 || { fail "Esc did not lead to the menu"; screen_text; finish; }
tmx send-keys -t test 3
wait_for "Unable to remove TSR\.  Press Return" 5 || fail "a changed binding was removed"
binding | grep -q "another program" || fail "the other program's binding was touched"
tmx send-keys -t test Enter
wait_for "Enter Selection:" 5 || fail "the pop-up did not go on after the refused removal"

# With the binding as vlrdoc left it, removing unbinds it.
inner bind-key -n C-M-m display-popup -E -B -w 80 -h 25 "$DOC" --resident
tmx send-keys -t test 3
wait_for "TSR Uninstalled\.  Press Return to Exit" 5 || { fail "no uninstalled message"; screen_text; finish; }
tmx send-keys -t test Enter
wait_for "^under-the-pop-up" 5 || fail "the pop-up did not close after the removal"
binding >/dev/null && fail "Ctrl-Alt-M is still bound: $(binding)"
inner show-options -s -v @vlr-tsr-C-M-m >/dev/null 2>&1 && fail "the record of the binding was left behind"

# The key does nothing now.
tmx send-keys -t test C-M-m
sleep 0.5
screen_text | grep -q "Enter Selection:" && fail "the manual popped up after the removal"
finish
