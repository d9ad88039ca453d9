#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64, for i686 (the release) and
# x86_64, and lays out a Windows installation root beside each build, in
# build-ARCH/windows-root: the programs, the demo catalogue, options.ini,
# the folders of the tools, and the key the root trusts for updates
# (update.pem). The tools themselves are Windows programs this repository
# does not ship (the README says which go where). What the root's links
# name, the demo images and the demo's update server signed with that key,
# is laid out in build-ARCH/windows-site for a web server at BASE_URL.
# One line for each step; what the steps print goes to build-i686/setup.log,
# whose errors a failed step shows.
# Usage: scripts/make-windows.sh [BASE_URL]   (default http://127.0.0.1:8080)
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-http://127.0.0.1:8080}
mkdir -p build-i686
log=build-i686/setup.log
: > "$log"
. scripts/steps.sh

# Says "Installing: ..." itself when something is missing.
scripts/install-deps.sh --windows 2>>"$log" || failed "Installing"
# The demo images are made by a program of this machine, in the demo's build.
build_step "Building the demo images" build-demo -DCMAKE_BUILD_TYPE=Release \
  -DVANTOREL_TESTS=OFF -- --target demo_image
demo=build-demo/demo

for arch in i686 x86_64; do
  build_step "Building the Windows programs for $arch" "build-$arch" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" \
    -- --target vantorel updater
  root=build-$arch/windows-root
  site=build-$arch/windows-site
  echo "Laying out the Windows installation root in $root"
  quietly "Laying out the root" scripts/make-root.sh --windows "$demo" "build-$arch" "$root" "$base"
  quietly "Laying out the root" scripts/make-update-site.sh "$root" "$site"
  quietly "Laying out the root" cp "$demo"/{demo.img,own-demo.img,demo-partman.iso} "$site/"
done
