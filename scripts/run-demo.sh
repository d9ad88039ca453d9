#!/usr/bin/env bash
# Installs what is needed, builds Vantorel, lays out an installation root
# with a demo catalogue, serves the demo images and the demo's update server
# from 127.0.0.1 and runs Vantorel in the root. Each start leaves the demo
# image (under both its names: the second is the README's own entry's) and
# the demo partition manager out of the root and the catalogue one
# revision behind the server's, so the roads are walked: download, md5
# check, run in QEMU; the virtual disk and its partition manager; and
# Options, Check for updates, the newer catalogue, back to Vantorel.
# One line for each step (on a terminal the build's shows its percentage);
# what the steps print goes to build-demo/setup.log, whose errors a failed
# step shows.
set -euo pipefail
cd "$(dirname "$0")/.."
root="${VANTOREL_ROOT:-$PWD/demo-root}"
# One port for good: links typed into own entries keep working from start to start.
port=8080
base="http://127.0.0.1:$port"
mkdir -p build-demo
log=build-demo/setup.log
: > "$log"

. scripts/steps.sh

# Says "Installing: ..." itself when something is missing.
scripts/install-deps.sh 2>>"$log" || failed "Installing"

build_step "Building Vantorel and the demo images" build-demo -DCMAKE_BUILD_TYPE=Release \
  -DVANTOREL_TESTS=OFF -- --target all demo_image

# Before the root is laid out, so that a demo still running keeps its root.
echo "Serving the demo images and the update server on $base"
portfile=$(mktemp)
serverlog=build-demo/server.log
python3 tests/support/http_server.py build-demo/demo --port "$port" > "$portfile" 2> "$serverlog" &
server=$!
# Ctrl+C reaches this script and the server too: the server, a job of the
# script, ignores it, and bash acts on it only when it has ended Vantorel;
# a Ctrl+C that ends one of Vantorel's tools leaves the demo running. (An
# ignoring trap '' INT would pass on to Vantorel and its tools.)
trap 'kill "$server" 2>/dev/null; rm -f "$portfile"' EXIT
for _ in $(seq 50); do
  [ -s "$portfile" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$portfile" ]; then
  cat "$serverlog" >&2
  echo "The demo's web server did not start; its links need port $port (is the demo running in another terminal?)." >&2
  exit 1
fi

echo "Laying out the installation root in $root"
quietly "Laying out the root" scripts/make-root.sh build-demo "$root" "$base"
quietly "Laying out the root" scripts/make-update-site.sh "$root" build-demo/demo
rm -f "$root"/images/{,temp/}{demo.img,own-demo.img,demo-partman.iso}

cd "$root"
./vantorel.exe
