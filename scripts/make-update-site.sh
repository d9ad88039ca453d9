#!/usr/bin/env bash
# Lays out the demo's update server in a folder that a web server serves:
# under quelmo/vantorel2 the status reply, the server version file and a
# catalogue archive one revision newer than the root's catalogue (the
# catalogue version 2, the demo entry's version 1.1). The program's
# revision stays the root's, so the update run brings the catalogue only.
# The user's own entries (Own.ini) are not in the archive.
# Usage: scripts/make-update-site.sh ROOT SITE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ROOT SITE" >&2; exit 2; }
root=$1
mkdir -p "$2"
site=$(cd "$2" && pwd)/quelmo/vantorel2
[ -f "$root/db/db.ini" ] || { echo "no $root/db/db.ini: lay out the root first" >&2; exit 1; }

mkdir -p "$site/down"
printf 'OK\n' > "$site/status.php"
printf '[version]\nversion=2.2.1\naver=1\n[db]\nversion=2\naver=2\n' > "$site/ver.ini"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e '/^aver=/d' -e 's/^version=.*/version=2\naver=2/' "$root/db/db.ini" > "$work/db.ini"
sed -e 's/^version=1\.0$/version=1.1/' "$root/db/Demo.ini" > "$work/Demo.ini"
rm -f "$site/down/db.zip"
(cd "$work" && 7za a -tzip -bd "$site/down/db.zip" db.ini Demo.ini >/dev/null)
