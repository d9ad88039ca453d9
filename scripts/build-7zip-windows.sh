#!/usr/bin/env bash
# Builds the real 7-Zip console program for Windows (7za.exe, x86_64) from
# Debian's source package with mingw-w64, once: the Wine tests unpack the
# catalogue archive with it, as the Windows updater does. The program is
# kept in a cache folder outside the repository and reused while it is
# there. Prints the program's path; ends with 1, saying why, when it cannot
# be built here (no source package, no network, a failed or too long build).
#   [JOBS=n] scripts/build-7zip-windows.sh [CACHE_DIR]   (default ~/.cache/vantorel/7zip-windows)
set -euo pipefail
cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorel/7zip-windows}
program=$cache/7za.exe
if [ -s "$program" ]; then echo "$program"; exit 0; fi
mkdir -p "$cache"
log=$cache/build.log
: > "$log"
why() { echo "7-Zip for Windows could not be built: $1 (see $log)" >&2; exit 1; }
command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1 || why "no x86_64-w64-mingw32-g++"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The source package needs a deb-src line; one of its own, beside the
# system's deb lines, with their addresses and key.
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  main=/etc/apt/sources.list.d/debian.sources
  [ -f "$main" ] || why "no deb-src line and no $main to take one from"
  sed -n '/^Types: deb$/,/^$/p' "$main" | sed 's/^Types: deb$/Types: deb-src/' |
    $sudo tee /etc/apt/sources.list.d/src.sources >/dev/null
  timeout 300 $sudo apt-get update -qq >>"$log" 2>&1 || why "apt-get update failed"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && timeout 300 apt-get source -qq 7zip) >>"$log" 2>&1 || why "apt-get source 7zip failed"
src=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name '7zip-*' | head -1)
[ -n "$src" ] || why "no 7zip source folder"
# The console program with the common formats (7za); Debian's source has no
# RAR code. Bounded: a busy machine takes some ten minutes.
echo "Building 7-Zip for Windows (some minutes, once) ..." >&2
(cd "$src/CPP/7zip/Bundles/Alone" &&
  timeout 1800 make -f makefile.gcc -j"${JOBS:-$(nproc)}" IS_MINGW=1 \
    CROSS_COMPILE=x86_64-w64-mingw32- CC=x86_64-w64-mingw32-gcc CXX=x86_64-w64-mingw32-g++ \
    RC=x86_64-w64-mingw32-windres MY_ARCH= USE_ASM= DISABLE_RAR=1) >>"$log" 2>&1 ||
  why "the build failed or took too long"
built=$(find "$src/CPP/7zip/Bundles/Alone" -name '7za.exe' | head -1)
[ -n "$built" ] || why "the build made no 7za.exe"
cp "$built" "$program.part" && mv "$program.part" "$program"
echo "$program"
