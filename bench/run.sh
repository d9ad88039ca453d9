#!/usr/bin/env bash
# Times Vantorel against the floor of starting `cat` on the files the same
# run reads, side by side, and prints the ratios (the goal is 2x at most):
#   start-up   to the main menu and out again;
#   page       a category page of 100 entries with 100 previous versions,
#              in a catalogue of 8 such categories;
# then a page of a category file of about 94 MB, and its previous versions,
# against reading that file once with the INI class; then the deletion of
# the first of 100 own entries, as an INI batch and by the program's
# RemoveOwnEntry, against copying the file once; the same without a batch
# against that floor too, which shows what the batch saves (no goal).
# Each table is headed by its floor.
# Usage: bench/run.sh [BUILD_DIR] [RUNS]   (a Release build is made in
# build-bench when BUILD_DIR has no programs, in one line whose log is
# BUILD_DIR/setup.log)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-50}
if [ ! -x "$build/root/vantorel.exe" ] || [ ! -x "$build/bench/ini_batch_bench" ] ||
   [ ! -x "$build/bench/ini_read_once" ]; then
  mkdir -p "$build"
  log=$build/setup.log
  : > "$log"
  . scripts/steps.sh
  build_step "Building Vantorel and the benchmark's programs" "$build" \
    -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF -- \
    --target vantorel ini_batch_bench ini_read_once
fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# An installation root: the program, the tools it checks for, the settings.
mkdir -p "$root"/{updater,qemu1,qemu2,wget,md5sum,db,images/hdd}
install -m 755 "$build/root/vantorel.exe" "$root/vantorel.exe"
for tool in updater/updater qemu1/qemu qemu2/qemu wget/wget md5sum/md5; do
  install -m 755 /dev/null "$root/$tool.exe"
done
printf '[options]\r\nqemu=2\r\n[paths]\r\ndb=db\r\nimages=images\r\n[qemu]\r\nram=256\r\n' \
  > "$root/options.ini"
printf '[qemu1]\r\nversion=0.9.0\r\n[qemu2]\r\nversion=8.2.2\r\n' > "$root/updater/3ver.ini"
{
  printf '[version]\r\nversion=2026.1\r\n[categories]\r\ncount=8\r\n'
  for c in 1 2 3 4 5 6 7 8; do printf '%s=Category%s\r\n' "$c" "$c"; done
} > "$root/db/db.ini"
category() {
  awk 'BEGIN {
    printf "[main]\r\ncount=100\r\nold_count=100\r\n"
    for (i = 1; i <= 100; i++)
      printf "[%d]\r\nname=System %d\r\nversion=%d.0\r\ndownload=http://127.0.0.1/os%d.iso\r\nfilename=os%d.iso\r\nostype=cdrom\r\nvga=std\r\nmd5=0123456789abcdef0123456789abcdef\r\n", i, i, i, i, i
    for (j = 1; j <= 100; j++)
      printf "[old%d]\r\nname=System %d\r\nversion=0.%d\r\ndownload=http://127.0.0.1/old%d.iso\r\nfilename=old%d.iso\r\nostype=cdrom\r\n", j, j, j, j, j
  }'
}
for c in 1 2 3 4 5 6 7 8; do category > "$root/db/Category$c.ini"; done

printf '0\n' > "$root/start.in"
printf '2\n0\n0\n' > "$root/page.in"
start_files=("$root/options.ini" "$root/updater/3ver.ini" "$root/db/db.ini")
page_files=("${start_files[@]}" "$root/db/Category1.ini")

vantorel() { "$root/vantorel.exe" < "$1" > "$root/out.txt"; }
# The program must reach what is timed, or the times mean nothing.
vantorel "$root/page.in" || { echo "vantorel failed: $(tail -3 "$root/out.txt")" >&2; exit 1; }
grep -q "Show more" "$root/out.txt" || { echo "no category page shown" >&2; exit 1; }

# Microseconds per run of each of two commands (split at "--"), over $runs
# runs each, taken in turns of ten so that both see the same load.
per_run() {
  local a=() b=() ta=0 tb=0 t i
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  for ((i = 0; i < runs; i += 10)); do
    t=$(date +%s%N); for _ in 1 2 3 4 5 6 7 8 9 10; do "${a[@]}" > /dev/null; done
    ta=$((ta + $(date +%s%N) - t))
    t=$(date +%s%N); for _ in 1 2 3 4 5 6 7 8 9 10; do "${b[@]}" > /dev/null; done
    tb=$((tb + $(date +%s%N) - t))
  done
  local n=$(((runs + 9) / 10 * 10))
  awk -v a="$ta" -v b="$tb" -v n="$n" 'BEGIN { printf "%d %d", a / n / 1000, b / n / 1000 }'
}
row() {  # name, then the program's and the floor's microseconds
  awk -v n="$1" -v p="$2" -v f="$3" \
    'BEGIN { printf "%-34s %10.2f ms %10.2f ms %7.2fx\n", n, p / 1000, f / 1000, p / f }'
}

printf 'Floor: starting cat on the files the same run reads\n'
printf '%-34s %13s %13s %8s\n' "case" "vantorel" "floor (cat)" "ratio"
# shellcheck disable=SC2046
row "start-up to the main menu" $(per_run vantorel "$root/start.in" -- cat "${start_files[@]}")
# shellcheck disable=SC2046
row "100-entry page, 100 old, 8 cat." $(per_run vantorel "$root/page.in" -- cat "${page_files[@]}")

# Category 8 becomes one file of about 94 MB: its older versions run on past
# what old_count lists. Each case is slow, so a few runs of it only.
awk 'BEGIN {
  printf "[main]\r\ncount=100\r\nold_count=100\r\n"
  for (i = 1; i <= 100; i++)
    printf "[%d]\r\nname=System %d\r\nversion=%d.0\r\nfilename=os%d.iso\r\nostype=cdrom\r\n", i, i, i, i
  for (j = 1; j <= 730000; j++)
    printf "[old%d]\r\nname=System %d\r\nversion=0.%d\r\ndownload=http://127.0.0.1/old%d.iso\r\nfilename=old%d.iso\r\nostype=cdrom\r\n", j, j, j, j, j
}' > "$root/db/Category8.ini"
printf '9\n0\n0\n' > "$root/large-page.in"
printf '9\n11\n91\n0\n0\n' > "$root/large-old.in"
vantorel "$root/large-old.in"
grep -q "System 10 0.10" "$root/out.txt" || { echo "no previous versions shown" >&2; exit 1; }
large_runs() {  # microseconds per run of each of two commands, as per_run
  local a=() b=() ta=0 tb=0 t i
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  for i in 1 2 3; do
    t=$(date +%s%N); "${a[@]}" > /dev/null; ta=$((ta + $(date +%s%N) - t))
    t=$(date +%s%N); "${b[@]}" > /dev/null; tb=$((tb + $(date +%s%N) - t))
  done
  awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%d %d", a / 3 / 1000, b / 3 / 1000 }'
}
printf '\nFloor: reading the 94 MB file once with the INI class\n'
printf '%-34s %13s %13s %8s\n' "case" "vantorel" "one INI read" "ratio"
read_once=("$build/bench/ini_read_once" "$root/db/Category8.ini")
# shellcheck disable=SC2046
row "94 MB category page" $(large_runs vantorel "$root/large-page.in" -- "${read_once[@]}")
# shellcheck disable=SC2046
row "  and its previous versions" $(large_runs vantorel "$root/large-old.in" -- "${read_once[@]}")
echo
"$build/bench/ini_batch_bench" "$root" 20
