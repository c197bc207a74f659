# Under terminal descriptions that expect the classic mouse reports (tmux's
# own tmux-256color, screen, the Linux console) the mouse works too: the
# program asks for any-event tracking without the SGR encoding, so the
# terminal sends ESC [ M b x y, which the library decodes.
source "$(dirname "$0")/common.bash" "$1"

cat >"$WORK/run.sh" <<WRAP
env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "$VIEWER"
echo "VIEWER-EXIT=\$?"
exec sleep 600
WRAP
tmx new-session -d -x 80 -y 25 -s test "sh $WORK/run.sh"
tmx set-option -t test status off >/dev/null
wait_for "Mouse: present" 10 || { fail "the key viewer did not start with a mouse"; screen_text; finish; }

[ "$(pane_flags '#{mouse_any_flag}')" = 1 ] || fail "any-event tracking is not on"
[ "$(pane_flags '#{mouse_sgr_flag}')" = 0 ] || fail "the SGR encoding is on, but tmux-256color expects classic reports"

# x10 BUTTON COL ROW: a classic report, each number offset by 32.
x10() { printf '\033[M'"\\$(printf %03o $((32 + $1)))\\$(printf %03o $((32 + $2)))\\$(printf %03o $((32 + $3)))"; }

EVENT=0
send_mouse() {
  local expect=$1
  shift
  EVENT=$((EVENT + 1))
  tmx send-keys -t test -l "$(x10 "$@")"
  if ! wait_for "^.? *$EVENT MOUSE " 5; then
    fail "mouse [$*]: no event $EVENT"
    return
  fi
  case $(event_line "$EVENT") in
    *"MOUSE $expect "*) ;;
    *) fail "mouse [$*]: expected \"$expect\", got: $(event_line "$EVENT")" ;;
  esac
}

send_mouse "buttons=1 presses=1 row=10 col=20" 0 20 10
send_mouse "buttons=0 presses=0 row=10 col=20" 3 20 10    # release
send_mouse "buttons=0 presses=0 row=12 col=30" 35 30 12   # motion, no button
send_mouse "buttons=2 presses=0 row=12 col=30" 2 30 12    # right press
send_mouse "buttons=0 presses=0 row=12 col=30" 3 30 12
send_mouse "buttons=1 presses=1 row=5 col=40" 0 40 5
send_mouse "buttons=1 presses=0 row=6 col=41" 32 41 6     # drag: no new press
send_mouse "buttons=0 presses=0 row=6 col=41" 3 41 6

send_key 97 0 a
quit_viewer
wait_for "VIEWER-EXIT=0" 10 || fail "the viewer did not end cleanly"
finish
