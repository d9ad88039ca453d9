#!/bin/bash
# Runs the tests of a Windows build under Wine, in a fresh Wine prefix that
# is removed afterwards: a 64-bit build under wine64, a 32-bit one (the
# release) under 32-bit Wine in a 32-bit prefix, a 32-bit Windows host.
#   scripts/run-wine-tests.sh <build-dir>   (a build with cmake/mingw-x86_64.cmake or mingw-i686.cmake)
set -u

build=${1:?usage: $0 <build-dir>}
build=$(cd "$build" && pwd) || exit 2
probe=$build/main/testchild.exe
[ -f "$probe" ] || { echo "no $probe: build first" >&2; exit 2; }
# The machine field of the program's PE header tells the build's processor.
pe=$(od -An -tu4 -j60 -N4 "$probe" | tr -d ' ')
case $(od -An -tx2 -j$((pe + 4)) -N2 "$probe" | tr -d ' ') in
  8664) wine=/usr/lib/wine/wine64; export WINEARCH=win64 ;;
  014c) wine=/usr/lib/wine/wine; export WINEARCH=win32 ;;
  *) echo "$probe: not a Windows program for x86" >&2; exit 2 ;;
esac
wineserver=/usr/lib/wine/wineserver
[ -x "$wine" ] || { echo "no $wine" >&2; exit 2; }

export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
cleanup() {
  WINEPREFIX=$WINEPREFIX "$wineserver" -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

failed=0
run() {  # name, working folder, program, arguments...
  local name=$1 dir=$2
  shift 2
  echo "== $name"
  (cd "$dir" && timeout 300 "$wine" "$@")
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "== $name FAILED (exit code $rc)"
    failed=1
  fi
}

# The first start in a new prefix sets it up; do that before the timed runs.
timeout 300 "$wine" cmd /c exit >/dev/null 2>&1

# The unit and screen tests of each side; the screen tests draw on an
# in-memory console, so a pipe serves them. The shared library's tests sit
# beside the test child they start.
for t in platform/platform_tests main/common_tests main/main_tests updater/updater_tests; do
  [ -f "$build/$t.exe" ] && run "$(basename "$t")" "$build/$(dirname "$t")" "./$(basename "$t").exe"
done

# A tool that cannot be started ends the program with RunProgram's report
# and exit code 217, seen from outside the program.
echo "== missing tool"
out=$(cd "$build/main" && timeout 120 "$wine" ./testchild.exe run 'C:\windows\nothere' -x)
rc=$?
if [ $rc -eq 217 ] && [[ $out == *'Failed to execute C:\windows\nothere -x : 2'* ]]; then
  echo "ok: exit code 217 and the report"
else
  echo "== missing tool FAILED (exit code $rc, output: $out)"
  failed=1
fi

# Ctrl+C in the console while a tool runs ends the tool, and the program
# that waits for it goes on: the console is a tmux pane of this run's own.
echo "== Ctrl+C during a tool"
if command -v tmux >/dev/null 2>&1; then
  socket=vantorel-ctrlc-$$
  out=$WINEPREFIX/ctrlc.txt started=$WINEPREFIX/ctrlc-started.txt
  tmux -L "$socket" new-session -d -x 100 -y 30 "cd '$build/main' && WINEPREFIX='$WINEPREFIX' \
WINEARCH=$WINEARCH WINEDEBUG=-all '$wine' ./testchild.exe run testchild capture '$(
    "$wine" winepath -w "$started" 2>/dev/null)' sleep 600 > '$out'; echo \"status \$?\" >> '$out'"
  for _ in $(seq 600); do [ -e "$started" ] && break; sleep 0.1; done
  tmux -L "$socket" send-keys C-c
  for _ in $(seq 300); do grep -q '^status ' "$out" 2>/dev/null && break; sleep 0.1; done
  tmux -L "$socket" kill-server >/dev/null 2>&1
  if [ -e "$started" ] && grep -q '^exit code ' "$out" && grep -qx 'status 0' "$out"; then
    echo "ok: the tool ended, the program went on"
  else
    echo "== Ctrl+C during a tool FAILED (output: $(cat "$out" 2>/dev/null))"
    failed=1
  fi
else
  echo "skipped: no tmux"
fi

if [ $failed -eq 0 ]; then echo "wine tests passed"; else echo "wine tests FAILED"; fi
exit $failed
