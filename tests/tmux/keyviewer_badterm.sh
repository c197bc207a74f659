# A terminal that cannot be driven gives one clear line on standard error
# and exit status 1: an unknown terminal type, and no terminal at all.
source "$(dirname "$0")/common.bash" "$1"

cat >"$WORK/run.sh" <<WRAP
env TERM=no-such-terminal-type "$VIEWER" 2>"$WORK/err"
echo "VIEWER-EXIT=\$?"
exec sleep 600
WRAP
tmx new-session -d -x 80 -y 25 -s test "sh $WORK/run.sh"
wait_for "VIEWER-EXIT=" 10 || fail "the viewer did not end on an unknown terminal type"
screen_text | grep -q "VIEWER-EXIT=1" || fail "exit status: $(screen_text | grep VIEWER-EXIT)"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "want one line on standard error, got: $(cat "$WORK/err")"
grep -q "no-such-terminal-type" "$WORK/err" || fail "the message does not name the terminal type: $(cat "$WORK/err")"

if command -v setsid >/dev/null 2>&1; then
  setsid -w env TERM=xterm-256color "$VIEWER" </dev/null >/dev/null 2>"$WORK/err2"
  rc=$?
  [ "$rc" -eq 1 ] || fail "without a terminal: exit status $rc"
  [ "$(wc -l <"$WORK/err2")" -eq 1 ] || fail "without a terminal: want one line, got: $(cat "$WORK/err2")"
fi
finish
