#!/usr/bin/env bash
# Installs what building, testing and running Vantorel here needs, from
# Debian's packages. Quiet and quick when everything is already there.
# Usage: scripts/install-deps.sh [--windows]   (--windows: the mingw-w64 and wine builds too)
set -euo pipefail

need=()
want() { command -v "$1" >/dev/null 2>&1 || need+=("$2"); }

want cmake cmake
want g++ g++
want make make
want wget wget
want qemu-system-i386 qemu-system-x86
want qemu-img qemu-utils
want 7za p7zip-full
want md5sum coreutils
want python3 python3
want tmux tmux
# The updater's digests and signatures; the signing script.
want openssl openssl
[ -f /usr/include/openssl/evp.h ] || need+=(libssl-dev)
# The demo partition manager's CD image.
want xorriso xorriso
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
# QEMU's window, where there is a display to show it on.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  dpkg-query -W -f='${Status}' qemu-system-gui 2>/dev/null | grep -q "ok installed" ||
    need+=(qemu-system-gui)
fi
if [ "${1:-}" = "--windows" ]; then
  want i686-w64-mingw32-g++-posix g++-mingw-w64-i686
  want x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64
  [ -x /usr/lib/wine/wine64 ] || need+=(wine64)
fi

if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${need[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
