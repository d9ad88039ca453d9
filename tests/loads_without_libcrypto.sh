#!/bin/sh
# Each program given starts without libcrypto: the loader is not asked for
# it, which it would be for a library in the program's DT_NEEDED entries.
# Usage: loads_without_libcrypto.sh READELF PROGRAM...
readelf=$1
shift
for program in "$@"; do
  dynamic=$("$readelf" -d "$program") || exit 1
  # A program with no NEEDED entries at all was not read right.
  printf '%s\n' "$dynamic" | grep -q '(NEEDED)' || { echo "$program: no NEEDED entries" >&2; exit 1; }
  if printf '%s\n' "$dynamic" | grep '(NEEDED).*libcrypto'; then
    echo "$program needs libcrypto at load" >&2
    exit 1
  fi
done
