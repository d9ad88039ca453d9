#!/usr/bin/env bash
# Installs what is needed, builds Vantorel, lays out an installation root
# with a demo catalogue, serves the demo images and the demo's update server
# from 127.0.0.1 and runs Vantorel in the root. Each start leaves the demo
# image and the demo partition manager out of the root and the catalogue one
# revision behind the server's, so the roads are walked: download, md5
# check, run in QEMU; the virtual disk and its partition manager; and
# Options, Check for updates, the newer catalogue, back to Vantorel.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF >/dev/null
cmake --build build-demo -j"$(nproc)" --target all demo_image >/dev/null
root="${VANTOREL_ROOT:-$PWD/demo-root}"

portfile=$(mktemp)
python3 tests/support/http_server.py build-demo/demo > "$portfile" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$portfile"' EXIT
for _ in $(seq 50); do [ -s "$portfile" ] && break; sleep 0.1; done
port=$(head -n 1 "$portfile")
[ -n "$port" ] || { echo "the demo web server did not start" >&2; exit 1; }

scripts/make-root.sh build-demo "$root" "http://127.0.0.1:$port"
scripts/make-update-site.sh "$root" build-demo/demo
rm -f "$root"/images/{,temp/}{demo.img,demo-partman.iso}
cd "$root"
./vantorel.exe
