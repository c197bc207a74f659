# The screen reaches the terminal whole: CP437 line drawing, shades and
# symbols as their Unicode glyphs, the 16 foreground and 8 background
# colours and blink as terminal attributes.
source "$(dirname "$0")/common.bash" "$1"

start_viewer
wait_for "Colours:" 10 || { fail "the key viewer did not start"; screen_text; finish; }

text=$(screen_text)
for sample in "╔══" "══╗" "╚══" "══╝" "╟──" "──╢" "║ Press any key" \
  "┌─┬─┐" "╔═╦═╗" "╒═╤═╕" "╓─╥─╖" "░▒▓█" "▀▄▌▐■" "☺☻♥♦♣♠" "♫↑↓→←" "éüäöß£" "απΣΩ∞±÷°√"; do
  case $text in
    *"$sample"*) ;;
    *) fail "glyphs \"$sample\" not on screen" ;;
  esac
done
[ "$(echo "$text" | wc -l)" -ge 25 ] || fail "fewer than 25 rows drawn"

# Attributes, as tmux reports them with escapes: foregrounds 30..37 and
# 90..97, backgrounds 40..47, blink 5.
colours=$(screen_escapes | grep "Colours:")
for code in 30 31 32 33 34 35 36 37 90 91 92 93 94 95 96 97 40 41 42 43 44 45 46 47; do
  echo "$colours" | grep -Eq $'\e''\[([0-9;]*;)?'"$code"'(;[0-9;]*)?m' || fail "colour code $code missing on the colour row"
done
echo "$colours" | grep -Eq $'\e''\[([0-9;]*;)?5(;[0-9;]*)?m' || fail "blink missing on the colour row"
# The title bar is black on light grey, the frame bright white on blue.
screen_escapes | head -1 | grep -q "Key viewer" || fail "title line missing"
screen_escapes | sed -n 2p | grep -Eq $'\e''\[([0-9;]*;)?44(;[0-9;]*)?m' || fail "frame not on blue"

quit_viewer
wait_for "VIEWER-EXIT=0" 10 || fail "the viewer did not end cleanly"
finish
