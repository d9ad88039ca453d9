#!/usr/bin/env bash
# Lays out the demo's update server in a folder that a web server serves:
# under quelmo/vantorel2 the status reply, the server version file and a
# catalogue archive one revision newer than the root's catalogue (the
# catalogue version 2, the demo entry's version 1.1). The program's
# revision stays the root's, so the update run brings the catalogue only.
# The user's own entries (Own.ini) are not in the archive. The version file
# names the archive's digest and is signed with a key pair made here: its
# public half goes into the root as update.pem, which the root's settings
# name, and the private half is thrown away with the work folder.
# Usage: scripts/make-update-site.sh ROOT SITE
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 ROOT SITE" >&2; exit 2; }
root=$1
mkdir -p "$2"
site=$(cd "$2" && pwd)/quelmo/vantorel2
[ -f "$root/db/db.ini" ] || { echo "no $root/db/db.ini: lay out the root first" >&2; exit 1; }

scripts=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$site/down"
printf 'OK\n' > "$site/status.php"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed -e '/^aver=/d' -e 's/^version=.*/version=2\naver=2/' "$root/db/db.ini" > "$work/db.ini"
sed -e 's/^version=1\.0$/version=1.1/' "$root/db/Demo.ini" > "$work/Demo.ini"
rm -f "$site/down/db.zip"
(cd "$work" && 7za a -tzip -bd "$site/down/db.zip" db.ini Demo.ini >/dev/null)

"$scripts/sign-update.sh" newkey "$work/demo.key" "$root/update.pem"
printf '[version]\nversion=2.2.1\naver=1\n[db]\nversion=2\naver=2\ndbsha256=%s\ndbsize=%s\n' \
  "$("$scripts/sign-update.sh" digest "$site/down/db.zip")" \
  "$("$scripts/sign-update.sh" size "$site/down/db.zip")" > "$site/ver.ini"
"$scripts/sign-update.sh" sign "$work/demo.key" "$site/ver.ini"
