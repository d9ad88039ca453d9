#!/usr/bin/env bash
# Lays out a working installation root from a build: the programs, the
# settings and version files, the tool launchers under the names the
# programs run them by, and a demo catalogue: the category Demo, whose one
# entry is the demo image the build makes, the category Own of the user's
# own entries, and the build's demo partition-manager CD as the partition
# manager; the images are downloaded from BASE_URL. The settings name the
# update server under BASE_URL and the key file its signatures are checked
# with (scripts/make-update-site.sh lays out both).
# Usage: scripts/make-root.sh [--windows DEMO_DIR] BUILD_DIR ROOT [BASE_URL]
# --windows: a root for a Windows build (cmake/mingw-*.cmake), whose tools
# are Windows programs that this repository does not ship: their folders
# are made empty (kqemu's too), and there are no launchers and no QEMU
# version file; the demo images are the ones a build on this machine made
# in DEMO_DIR.
# A root laid out before keeps its settings (but for the update server and
# key), its images and the user's own entries (db/Own.ini); the programs, the
# launchers and the demo catalogue are written anew.
set -euo pipefail
usage="usage: $0 [--windows DEMO_DIR] BUILD_DIR ROOT [BASE_URL]"
windows=0
if [ "${1:-}" = "--windows" ]; then
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  windows=1
  demo=$2
  shift 2
fi
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
build=$1
root=$2
base=${3:-http://127.0.0.1:8080}
[ $windows = 1 ] || demo=$build/demo
tools="$(cd "$(dirname "$0")" && pwd)/tools"
image="$demo/demo.img"
partman="$demo/demo-partman.iso"
[ -f "$build/root/vantorel.exe" ] || { echo "no $build/root/vantorel.exe: build first" >&2; exit 1; }
for f in "$image" "$partman"; do
  [ -f "$f" ] || { echo "no $f: build first" >&2; exit 1; }
done

mkdir -p "$root"/{updater,qemu1,qemu2,wget,md5sum,7z,db,images/hdd}
install -m 755 "$build/root/vantorel.exe" "$root/vantorel.exe"
if [ -f "$build/root/updater/updater.exe" ]; then
  install -m 755 "$build/root/updater/updater.exe" "$root/updater/updater.exe"
fi
if [ $windows = 1 ]; then
  mkdir -p "$root/kqemu"
else
  install -m 755 "$tools/qemu" "$root/qemu1/qemu.exe"
  install -m 755 "$tools/qemu" "$root/qemu2/qemu.exe"
  install -m 755 "$tools/qemu-img" "$root/qemu1/qemu-img.exe"
  install -m 755 "$tools/wget" "$root/wget/wget.exe"
  install -m 755 "$tools/md5" "$root/md5sum/md5.exe"
  install -m 755 "$tools/7za" "$root/7z/7za.exe"
fi

[ -f "$root/options.ini" ] || printf '[options]\nqemu=0\n[paths]\ndb=db\nimages=images\n[qemu]\nram=0\n' \
  > "$root/options.ini"
# The update server is the demo's, under BASE_URL, and the key it signs with
# is the one scripts/make-update-site.sh leaves in the root; the rest of the
# settings stay as the user left them.
set_update() {  # KEY VALUE: the key of [update], written anew
  awk -v key="$1" -v value="$2" '
    /^\[/ { if (inside && !done) { print key "=" value; done = 1 }
            inside = tolower($0) ~ /^\[update\]/ }
    inside && tolower($0) ~ "^[ \t]*" key "[ \t]*=" {
      if (!done) print key "=" value; done = 1; next }
    { print }
    END { if (!done) { if (!inside) print "[update]"; print key "=" value } }
  ' "$root/options.ini" > "$root/options.ini.new"
  mv "$root/options.ini.new" "$root/options.ini"
}
set_update server "$base/quelmo/vantorel2"
set_update key update.pem

version_of() { "$1" --version 2>/dev/null | sed -n '1s/.*version \([^ ]*\).*/\1/p'; }
if [ $windows = 0 ]; then
  printf '[qemu1]\nversion=%s (qemu-system-i386)\n[qemu2]\nversion=%s (qemu-system-x86_64)\n' \
    "$(version_of qemu-system-i386)" "$(version_of qemu-system-x86_64)" > "$root/updater/3ver.ini"
fi

sum=$(md5sum < "$image" | cut -c1-32)
cat > "$root/db/db.ini" <<INI
[version]
version=1
[categories]
count=2
1=Demo
2=Own
[hddmanager]
download=$base/demo-partman.iso
filename=demo-partman.iso
md5=$(md5sum < "$partman" | cut -c1-32)
INI
[ -f "$root/db/Own.ini" ] || printf '[main]\ncount=0\n' > "$root/db/Own.ini"
cat > "$root/db/Demo.ini" <<INI
[main]
count=1
[1]
name=Vantorel demo
version=1.0
download=$base/demo.img
filename=demo.img
ostype=fdd
vga=std
md5=$sum
other=-device isa-debug-exit,iobase=0xf4,iosize=0x04
INI
