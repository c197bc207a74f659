# A terminal that cannot be driven gives one clear line on standard error
# and exit status 1: an unknown terminal type, a terminal type that cannot
# place the cursor (dumb), and no terminal at all.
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

cat >"$WORK/run2.sh" <<WRAP
stty -a >"$WORK/stty.before"
env TERM=dumb "$VIEWER" 2>"$WORK/err3"
echo "DUMB-EXIT=\$?"
stty -a >"$WORK/stty.after"
exec sleep 600
WRAP
tmx new-session -d -x 80 -y 25 -s dumb "sh $WORK/run2.sh"
for _ in $(seq 1 100); do
  tmx capture-pane -t dumb -p | grep -q "DUMB-EXIT=" && break
  sleep 0.1
done
tmx capture-pane -t dumb -p | grep -q "DUMB-EXIT=1" || fail "TERM=dumb: $(tmx capture-pane -t dumb -p | grep -v '^$')"
[ "$(wc -l <"$WORK/err3")" -eq 1 ] || fail "TERM=dumb: want one line on standard error, got: $(cat "$WORK/err3")"
grep -q '"dumb"' "$WORK/err3" || fail "TERM=dumb: the message does not name the terminal type: $(cat "$WORK/err3")"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "TERM=dumb: terminal modes changed"

if command -v setsid >/dev/null 2>&1; then
  setsid -w env TERM=xterm-256color "$VIEWER" </dev/null >/dev/null 2>"$WORK/err2"
  rc=$?
  [ "$rc" -eq 1 ] || fail "without a terminal: exit status $rc"
  [ "$(wc -l <"$WORK/err2")" -eq 1 ] || fail "without a terminal: want one line, got: $(cat "$WORK/err2")"
fi
finish
