#!/bin/bash
# Runs the tests of a Windows build under Wine, in a fresh Wine prefix that
# is removed afterwards: a 64-bit build under wine64, a 32-bit one (the
# release) under 32-bit Wine in a 32-bit prefix, a 32-bit Windows host;
# then both programs of the installation root beside the build
# (scripts/make-windows.sh), in a terminal (tmux).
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
# Roots of the tests of names, outside the prefix: under it Wine gives
# no short names.
names=$(mktemp -d)
export WINEDEBUG=-all
tmux_socket=vantorel-wine-$$
cleanup() {
  for program in vantorel updater cafe japan names; do
    tmux -L "$tmux_socket-$program" kill-server >/dev/null 2>&1
  done
  WINEPREFIX=$WINEPREFIX "$wineserver" -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX" "$names"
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

# 7-Zip for Windows, with which the updater's tests unpack catalogue
# archives to names the code page cannot hold (VANTOREL_7ZA names it).
seven_zip=""
if [ -n "${VANTOREL_7ZA:-}" ]; then
  seven_zip=$VANTOREL_7ZA
elif [ "$WINEARCH" != win64 ]; then
  echo "skipped: the tests with 7-Zip for Windows, which is built for x86_64 only"
elif seven_zip=$("$(dirname "$0")/build-7zip-windows.sh" 2>"$WINEPREFIX/7zip.err"); then
  export VANTOREL_7ZA="Z:${seven_zip//\//\\}"
else
  echo "skipped: the tests with 7-Zip for Windows ($(tail -1 "$WINEPREFIX/7zip.err"))"
  seven_zip=""
fi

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

# SOCKET OUT STARTED MODE: the test child, in a tmux pane of its own, runs
# (MODE run or runprompt) a tool that notes in STARTED that it has started
# and then sleeps; what it prints goes to OUT, then a line "status N" with
# its exit status. Returns once the tool has started.
sleeping_tool_pane() {
  tmux -L "$1" new-session -d -x 100 -y 30 "cd '$build/main' && WINEPREFIX='$WINEPREFIX' \
WINEARCH=$WINEARCH WINEDEBUG=-all '$wine' ./testchild.exe $4 testchild capture '$(
    "$wine" winepath -w "$3" 2>/dev/null)' sleep 600 > '$2'; s=\$?; echo >> '$2'; echo \"status \$s\" >> '$2'"
  for _ in $(seq 600); do [ -e "$3" ] && break; sleep 0.1; done
}
# ONCE: ONCE ATTEMPT's output, tried again (three times at most) while Wine
# itself died of a signal (status 128 and up) as the program ended, which
# has been seen after such a run and is Wine's.
without_wine_crash() {
  local attempt
  for attempt in 1 2 3; do
    result=$("$1" "$attempt")
    [[ $result =~ status\ (12[89]|1[3-9][0-9]|2[0-9][0-9]) ]] || break
    echo "Wine ended by a signal ($(tr '\n' ' ' <<<"$result")); once more" >&2
  done
  echo "$result"
}

# Ctrl+C in the console while a tool runs ends the tool, and the program
# that waits for it goes on: the console is a tmux pane of this run's own.
# Prints what the program printed and its status, which the pane's shell
# notes after it.
ctrlc_once() {  # ATTEMPT
  local socket=vantorel-ctrlc-$$-$1
  local out=$WINEPREFIX/ctrlc-$1.txt started=$WINEPREFIX/ctrlc-started-$1.txt
  sleeping_tool_pane "$socket" "$out" "$started" run
  tmux -L "$socket" send-keys C-c
  for _ in $(seq 300); do grep -q '^status ' "$out" 2>/dev/null && break; sleep 0.1; done
  tmux -L "$socket" kill-server >/dev/null 2>&1
  [ -e "$started" ] || echo "the tool never started"
  cat "$out" 2>/dev/null
}
echo "== Ctrl+C during a tool"
if command -v tmux >/dev/null 2>&1; then
  result=$(without_wine_crash ctrlc_once)
  if [[ $result == *"exit code "* ]] && grep -qx 'status 0' <<<"$result"; then
    echo "ok: the tool ended, the program went on"
  else
    echo "== Ctrl+C during a tool FAILED (output: $result)"
    failed=1
  fi
else
  echo "skipped: no tmux"
fi

# Ctrl+C at the prompt right after a tool ended ends the program, while the
# key that ended the tool, whose handler may run after the tool's end, did
# not. The program that goes on prints what it reads: a line typed when
# the key did nothing ends it.
prompt_once() {  # ATTEMPT
  local socket=vantorel-prompt-$$-$1
  local out=$WINEPREFIX/prompt-$1.txt started=$WINEPREFIX/prompt-started-$1.txt
  sleeping_tool_pane "$socket" "$out" "$started" runprompt
  tmux -L "$socket" send-keys C-c
  for _ in $(seq 300); do grep -q '^exit code' "$out" 2>/dev/null && break; sleep 0.1; done
  # Well within the two seconds the handler once swallowed every key for.
  sleep 0.5
  grep -q '^status ' "$out" 2>/dev/null || echo "at the prompt"
  tmux -L "$socket" send-keys C-c
  for _ in $(seq 50); do grep -q '^status ' "$out" 2>/dev/null && break; sleep 0.1; done
  grep -q '^status ' "$out" 2>/dev/null || tmux -L "$socket" send-keys x Enter
  for _ in $(seq 100); do grep -q '^status ' "$out" 2>/dev/null && break; sleep 0.1; done
  tmux -L "$socket" kill-server >/dev/null 2>&1
  [ -e "$started" ] || echo "the tool never started"
  cat "$out" 2>/dev/null
}
echo "== Ctrl+C at the prompt after a tool"
if command -v tmux >/dev/null 2>&1; then
  result=$(without_wine_crash prompt_once)
  # Wine ends a program by Ctrl+C with 0, where Windows gives 0xC000013A.
  if [[ $result == *"at the prompt"*"exit code "* && $result != *"read "* ]] &&
     grep -q '^status ' <<<"$result" && ! grep -qx 'status 217' <<<"$result"; then
    echo "ok: the tool ended, then the key at the prompt ended the program"
  else
    echo "== Ctrl+C at the prompt after a tool FAILED (output: $result)"
    failed=1
  fi
else
  echo "skipped: no tmux"
fi

# The installation root that scripts/make-windows.sh lays out beside the
# build, its programs started as a user starts them: in a terminal (tmux),
# as Wine's console calls fail on a pipe. The root has none of its tools, so
# the start-up checks wait for Enter before the main menu, and the updater
# ends where it would start Wget. Each program has a tmux server of its own.
pane() { tmux -L "$socket" capture-pane -t root -p -J; }
shows() {  # TEXT: whether the pane shows it within a minute
  local i
  for i in $(seq 600); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The locales Wine takes its code pages from, built under the prefix where
# the system has none.
locales=$WINEPREFIX/locales
in_locale() {  # LOCALE COMMAND...: the command with that locale
  LOCPATH=$locales LANG=$1.UTF-8 LC_ALL=$1.UTF-8 "${@:2}"
}
make_locale() {  # LOCALE: whether it could be built
  mkdir -p "$locales"
  [ -d "$locales/$1.UTF-8" ] || timeout 120 localedef -i "$1" -f UTF-8 "$locales/$1.UTF-8" \
    >/dev/null 2>&1 || [ -d "$locales/$1.UTF-8" ]
}
# SOCKET LOCALE SIZE FOLDER COMMAND: the command (as the pane's shell reads
# it) in FOLDER, in a pane of SIZE (100x40) of its own, under LOCALE (""
# for Wine's default), whose tmux server runs there too, so that it passes
# on the UTF-8 of what is typed. Its exit code lands in $exit_file, and the
# pane stays until its server is killed.
start_command_in_pane() {
  local env=""
  socket=$1
  rm -f "$exit_file"
  [ -n "$2" ] && env="LOCPATH='$locales' LANG=$2.UTF-8 LC_ALL=$2.UTF-8 "
  ${2:+in_locale "$2"} tmux -L "$socket" new-session -d -s root -x "${3%x*}" -y "${3#*x}" \
    "cd '$4' && ${env}WINEPREFIX='$WINEPREFIX' WINEARCH=$WINEARCH WINEDEBUG=-all $5; \
echo \$? > '$exit_file'; exec sleep 600"
}
# FOLDER PROGRAM: the program alone.
start_in_pane() {
  start_command_in_pane "$tmux_socket-${2%.exe}" "" 100x40 "$1" "'$wine' '$2'"
}
# CHECK KEYS...: Wine drops what is typed before the program reads, so the
# keys are typed again every two seconds until CHECK holds, for a minute.
type_until() {
  local check=$1 i j
  shift
  for i in $(seq 30); do
    tmux -L "$socket" send-keys -t root "$@"
    for j in $(seq 20); do
      $check && return 0
      sleep 0.1
    done
  done
  return 1
}
main_menu_shown() { pane | grep -qF "  0) Exit"; }
ended() { [ -s "$exit_file" ]; }
exit_code() {  # the program's exit code, once it has ended (a minute at most)
  local i
  for i in $(seq 600); do
    ended && { cat "$exit_file"; return; }
    sleep 0.1
  done
  echo "none"
}
root_failed() {  # WHAT: the pane as it stands
  echo "== installation root FAILED: $1"
  pane
  failed=1
}

root=$build/windows-root
exit_file=$WINEPREFIX/exit.txt
echo "== installation root"
if [ ! -f "$root/vantorel.exe" ]; then
  echo "== installation root FAILED: no $root/vantorel.exe (scripts/make-windows.sh lays it out)"
  failed=1
else
  start_in_pane "$root" vantorel.exe
  if ! shows "  MD5sum ... [ ERROR ]"; then
    root_failed "no start-up checks"
  elif ! type_until main_menu_shown Enter; then
    root_failed "no main menu"
  elif ! pane | grep -qF "  2) Demo"; then
    root_failed "no demo catalogue in the main menu"
  elif ! type_until ended 0 Enter; then
    root_failed "vantorel.exe did not end"
  else
    rc=$(exit_code)
    if [ "$rc" = 0 ]; then echo "ok: vantorel.exe to the main menu and out"
    else root_failed "vantorel.exe ended with exit code $rc"; fi
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
  start_in_pane "$root/updater" updater.exe
  rc=$(exit_code)
  # Wine breaks a long line of its own, where the root's path makes it long.
  if [ "$rc" = 217 ] && pane | grep -qF " Checking for updates ..." &&
     pane | tr -d '\n' | grep -qF 'wget\wget.exe'; then
    echo "ok: updater.exe to its check, which needs wget\\wget.exe (exit code 217)"
  else
    root_failed "updater.exe ended with exit code $rc"
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
fi

# The code pages: en_US gives ANSI 1252 with a console in 437, ja_JP the
# double-byte 932.
code_pages() {  # LOCALE: "code pages ANSI CONSOLE-IN CONSOLE-OUT" as a program there sees them
  (cd "$build/main" && in_locale "$1" timeout 120 "$wine" ./testchild.exe codepages | tr -d '\r')
}
# A copy of the installation root of the test's own, in the prefix.
root_copy() {  # NAME
  rm -rf "${WINEPREFIX:?}/$1"
  cp -r "$root" "$WINEPREFIX/$1" && echo "$WINEPREFIX/$1"
}
# KEYS... THEN TEXT: the keys typed until the pane shows the text.
type_until_shown() {
  local keys=("$@")
  unset 'keys[${#keys[@]}-1]'
  expected=${*: -1}
  type_until shows_expected "${keys[@]}"
}
shows_expected() { pane | grep -qF -- "$expected"; }
cp_failed() {  # WHAT: the pane as it stands
  echo "== code pages FAILED: $1"
  pane
  failed=1
}

testchild_win=$("$wine" winepath -w "$build/main/testchild.exe" 2>/dev/null | tr -d '\r')
echo "== code pages: typed text under 1252, its console in 437"
if ! command -v localedef >/dev/null 2>&1 || ! make_locale en_US; then
  echo "skipped: no en_US locale could be built"
elif [ ! -f "$root/vantorel.exe" ]; then
  cp_failed "no $root/vantorel.exe"
elif [ "$(code_pages en_US)" != "code pages 1252 0 0" ]; then
  cp_failed "Wine under en_US.UTF-8 gives $(code_pages en_US)"
else
  # The console's code pages, before the program and after it ended with
  # 217, are noted by the test child in the same console.
  cafe=$(root_copy cafe)
  start_command_in_pane "$tmux_socket-cafe" en_US 100x40 "$cafe" "'$wine' cmd /c '$testchild_win \
capture before.txt codepages & vantorel.exe & $testchild_win capture after.txt codepages'"
  if ! shows "  MD5sum ... [ ERROR ]"; then cp_failed "no start-up checks"
  elif ! type_until_shown Enter "  3) Own"; then cp_failed "no main menu"
  elif ! type_until_shown 4 Enter "OS Database setup"; then cp_failed "no options"
  elif ! type_until_shown 2 Enter "1) Add OS"; then cp_failed "no database setup"
  elif ! type_until_shown 1 Enter " OS name:"; then cp_failed "no Add OS"
  elif ! type_until_shown Café Enter " OS version:" || ! type_until_shown 1 Enter " OS filename:" ||
       ! type_until_shown café.img Enter " OS download link:" ||
       ! type_until_shown http://127.0.0.1:9/café.img Enter " OS type:" ||
       ! type_until_shown cdrom Enter " VGA card:" || ! type_until_shown std Enter "OS was saved"; then
    cp_failed "the entry was not saved"
  elif ! LC_ALL=C grep -q $'^name=Caf\xe9$' "$cafe/db/Own.ini" ||
       ! LC_ALL=C grep -q $'^filename=caf\xe9[.]img$' "$cafe/db/Own.ini"; then
    cp_failed "Own.ini does not hold the 1252 text: $(od -c "$cafe/db/Own.ini" | head -8)"
  elif ! type_until_shown Enter "6) Report a Bug" || ! type_until_shown 0 Enter "  3) Own" ||
       ! type_until_shown 3 Enter "1) Café 1" || ! type_until_shown 1 Enter "You don\`t have Café 1"
  then
    cp_failed "the entry read back is not shown as typed"
  elif ! type_until ended 1 Enter; then
    cp_failed "the run did not end"
  elif ! pane | tr -d '\n' | grep -qF 'café.img' || ! pane | grep -qF "An unhandled error occurred"; then
    cp_failed "the run did not reach Wget with café.img"
  elif [ "$(tr -d '\r' < "$cafe/before.txt" 2>&1)" != "code pages 1252 437 437" ] ||
       ! cmp -s "$cafe/before.txt" "$cafe/after.txt"; then
    cp_failed "the console's code pages were $(cat "$cafe/before.txt") before, $(cat "$cafe/after.txt") after"
  else
    echo "ok: Café and café.img typed, kept as 1252, shown as typed, up to Wget; the console's code pages as they were"
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
fi

echo "== code pages: names under 932"
if ! command -v localedef >/dev/null 2>&1 || ! make_locale ja_JP; then
  echo "skipped: no ja_JP locale could be built"
elif [ "$(code_pages ja_JP)" != "code pages 932 0 0" ]; then
  cp_failed "Wine under ja_JP.UTF-8 gives $(code_pages ja_JP)"
else
  # The tests of names whose rows are the double-byte code page's.
  filter='PrintableText.*:IsImageFileName.*:BareNames.*:ArchiveListing.*:QuotedArgument*'
  filter+=':CatalogueMoveTest.ADoubleByteFolderIsOneName'
  for t in platform/platform_tests main/common_tests main/main_tests updater/updater_tests; do
    [ -f "$build/$t.exe" ] || continue
    echo "== $(basename "$t") under 932"
    if ! (cd "$build/$(dirname "$t")" &&
          in_locale ja_JP timeout 300 "$wine" "./$(basename "$t").exe" "--gtest_filter=$filter"); then
      echo "== $(basename "$t") under 932 FAILED"
      failed=1
    fi
  done
  # A category ソフト (83 5C 83 74 83 67) and in it an entry 表 (95 5C) of
  # the image 表.img: the menu offers them, and the run goes on to Wget.
  japan=$(root_copy japan)
  sjis() { iconv -f UTF-8 -t CP932; }
  { printf '[version]\nversion=1\n[categories]\ncount=3\n1=Demo\n2=Own\n3=ソフト\n'
    printf '[hddmanager]\n'; } | sjis > "$japan/db/db.ini"
  printf '[main]\ncount=1\n[1]\nname=表\nversion=1\nfilename=表.img\ndownload=http://127.0.0.1:9/表.img\nostype=cdrom\n' |
    sjis > "$japan/db/ソフト.ini"
  start_command_in_pane "$tmux_socket-japan" ja_JP 100x40 "$japan" "'$wine' vantorel.exe"
  if ! shows "  MD5sum ... [ ERROR ]"; then cp_failed "no start-up checks"
  elif ! type_until_shown Enter "  4) ソフト"; then cp_failed "no category ソフト in the main menu"
  elif ! type_until_shown 4 Enter "1) 表 1"; then cp_failed "no entry 表 in the category"
  elif ! type_until_shown 1 Enter "You don\`t have 表 1"; then cp_failed "表.img was refused"
  elif ! type_until ended 1 Enter; then cp_failed "the run did not end"
  elif ! pane | tr -d '\n' | grep -qF '表.img' || ! pane | grep -qF "An unhandled error occurred"; then
    cp_failed "the run did not reach Wget with 表.img"
  else
    echo "ok: the category ソフト and the image 表.img taken as names, up to Wget"
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
fi

# Names that Windows gives and a code page cannot hold: the Greek (1253)
# and Japanese (932) code pages.
make_locale el_GR || echo "(no el_GR locale could be built)"
make_locale ja_JP || echo "(no ja_JP locale could be built)"

# The catalogue archives again under the Greek code page, whose best fit
# turns a name into a path.
if [ -n "$seven_zip" ] && [ -f "$build/updater/updater_tests.exe" ]; then
  in_locale el_GR run "updater_tests, Greek code page" "$build/updater" \
    ./updater_tests.exe --gtest_filter='*WindowsUnpack*'
fi

# The root is the folder the program is in, never another: a name the code
# page holds only as a look-alike ("Vāntorel" as "Vantorel"), a path past
# 260 characters, and one of 260 bytes of the Japanese code page, which
# GetModuleFileNameA cut to the parent. Each folder around such a root
# holds a temp\, an updater\temp\ and a needclean of its own.
plant() {  # FOLDER...
  local f
  for f in "$@"; do
    mkdir -p "$f/temp" "$f/updater/temp"
    echo planted > "$f/temp/x"
    echo planted > "$f/updater/temp/x"
  done
}
planted() { [ -f "$1/temp/x" ] && [ -f "$1/updater/temp/x" ]; }
# LOCALE FOLDER PROGRAM ARGS: in a wide pane, for the long paths.
start_named() {
  start_command_in_pane "$tmux_socket-names" "$1" 200x50 "$2" "'$wine' '$3' ${*:4}"
}
names_failed() {  # WHAT
  echo "== names FAILED: $1"
  pane
  failed=1
  names_ok=0
}
# LOCALE ROOT OTHERS...: Vantorel started in ROOT clears its own temporary
# folders and none of the others'; the updater's clean mode there deletes
# its own needclean and none of the others'.
own_root_only() {
  local l=$1 dir=$2 f
  shift 2
  plant "$dir" "$@"
  start_named "$l" "$dir" vantorel.exe
  if ! shows "  MD5sum ... [ ERROR ]"; then names_failed "$dir: no start-up checks"
  elif planted "$dir"; then names_failed "$dir: its own temporary folders stayed"
  fi
  tmux -L "$socket" kill-server >/dev/null 2>&1
  for f in "$dir" "$@"; do echo planted > "$f/needclean"; done
  start_named "$l" "$dir/updater" updater.exe -c
  rc=$(exit_code)
  [ "$rc" = 0 ] && [ ! -e "$dir/needclean" ] || names_failed "$dir: the clean mode ended with $rc"
  tmux -L "$socket" kill-server >/dev/null 2>&1
  for f in "$@"; do
    planted "$f" && [ -f "$f/needclean" ] || names_failed "$f was changed from $dir"
  done
}
# ROOT PLANTED...: both programs end with the line that says why, and
# change nothing anywhere.
refused_root() {
  local dir=$1 f program
  shift
  plant "$dir" "$@"
  for f in "$dir" "$@"; do echo planted > "$f/needclean"; done
  for program in vantorel.exe updater/updater.exe; do
    start_named "" "$(dirname "$dir/$program")" "$(basename "$program")"
    rc=$(exit_code)
    [ "$rc" = 217 ] && pane | tr -d '\n' | grep -qF "is too long; move the installation" ||
      names_failed "$program ended with $rc"
    tmux -L "$socket" kill-server >/dev/null 2>&1
  done
  planted "$dir" && [ -f "$dir/needclean" ] || names_failed "$dir was changed"
  for f in "$@"; do
    planted "$f" && [ -f "$f/needclean" ] && [ ! -e "$f/images" ] || names_failed "$f was changed"
  done
}
echo "== names"
names_ok=1
if [ ! -f "$root/vantorel.exe" ]; then
  names_failed "no $root/vantorel.exe"
else
  mkdir -p "$names/pair/Vāntorel" "$names/pair/Vantorel"
  cp -r "$root/." "$names/pair/Vāntorel/"
  cp -r "$root/." "$names/pair/Vantorel/"
  own_root_only "" "$names/pair/Vāntorel" "$names/pair/Vantorel"
  # Eight-letter names have no shorter short names.
  long=$names/long
  for _ in $(seq 30); do long=$long/abcdefgh; done
  mkdir -p "$long"
  cp -r "$root/." "$long/"
  refused_root "$long" "$(dirname "$long")" "$(dirname "$(dirname "$long")")"
  # 130 characters, 260 bytes and more of the Japanese code page.
  ja=$names/ja
  for _ in 1 2 3 4 5; do ja=$ja/表示表示表示表示表示表示表示表示表示表示表示表示表示; done
  mkdir -p "$ja"
  cp -r "$root/." "$ja/"
  own_root_only ja_JP "$ja" "$(dirname "$ja")" "$(dirname "$(dirname "$ja")")"
  [ $names_ok = 1 ] && echo "ok: each program's root is its own folder or none"
fi

if [ $failed -eq 0 ]; then echo "wine tests passed"; else echo "wine tests FAILED"; fi
exit $failed
