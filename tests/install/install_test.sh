#!/bin/bash
# make install's result: cmake --install into a scratch prefix, then the
# programs run through their links on PATH, find the program directory
# behind the links, print the demo document, and have their manual pages.
# Usage: tests/install/install_test.sh BUILD_DIR
set -u
build=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vlrinstall-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install failed"; }
rm -f "$prefix.log"

for p in vlr vlrprint vlrdoc vlrkeys; do
  [ -L "$prefix/bin/$p" ] || fail "no link $prefix/bin/$p"
  [ -x "$prefix/lib/vlr/$p" ] || fail "no program $prefix/lib/vlr/$p"
done
for f in VLRTXT.OVL VLR.HLP VLRDATE.TXT DEMO.LAB DEMODBF.LNK ADDRESS.DBF ADDRESS.HDR ADDRESS.DTA A25X1.LBF ESCP.PRD; do
  [ -f "$prefix/lib/vlr/$f" ] || fail "no $f in the program directory"
done
[ -e "$prefix/lib/vlr/VLR.CNF" ] && fail "a VLR.CNF was installed"
for m in vlr vlrprint vlrdoc; do
  [ -f "$prefix/share/man/man1/$m.1" ] || fail "no manual page $m.1"
done

# Through the links, from another directory, with the user's files kept
# out: the program directory is the one behind the link.
work=$(mktemp -d "${TMPDIR:-/tmp}/vlrinstall-run-XXXXXX")
trap 'rm -rf "$prefix" "$work"' EXIT
cd "$work" || fail "no scratch directory"
export PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$work/config"
unset VLR_HOME VLR_KEYS
vlr --version | grep -q '^vlr (Tallowbrindle IV)' || fail "vlr --version"
vlrprint --version | grep -q '^vlrprint (Tallowbrindle IV)' || fail "vlrprint --version"
vlrdoc --help | grep -q '^Usage: vlrdoc' || fail "vlrdoc --help"
out=$(vlr --print "$prefix/lib/vlr/DEMO" --to - 2>&1) || fail "vlr --print: $out"
case "$out" in
  "Margaret Ellery"*) ;;
  *) fail "vlr --print printed: $(printf '%s' "$out" | head -3)" ;;
esac
echo "install test: ok"
