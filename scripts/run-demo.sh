#!/usr/bin/env bash
# Builds Vantorel, lays out an installation root and runs the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
root="${VANTOREL_ROOT:-$PWD/demo-root}"
mkdir -p "$root"
cp build/root/vantorel.exe "$root/"
cd "$root"
exec ./vantorel.exe
