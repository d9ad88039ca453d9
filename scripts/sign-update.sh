#!/usr/bin/env bash
# Keys and signatures for the update server's version file, with OpenSSL.
#
#   scripts/sign-update.sh newkey PRIVATE PUBLIC
#       makes an ECDSA P-256 key pair: the private key (kept by whoever
#       publishes updates, never in the repository) and the public key, the
#       file a build names with -DVANTOREL_UPDATE_KEY=PUBLIC or an
#       installation names in options.ini, [update] key=
#   scripts/sign-update.sh sign PRIVATE VERINI
#       writes VERINI.sig beside it: the signature the updater checks
#       before it reads anything of the version file. Sign after the last
#       change: prgsha256, prgsize, dbsha256 and dbsize belong in the
#       signed file.
#   scripts/sign-update.sh digest FILE
#       prints the SHA-256 digest of a package or archive, for ver.ini.
#   scripts/sign-update.sh size FILE
#       prints its size in bytes, for prgsize or dbsize in ver.ini: the
#       updater stops a download that grows past it.
set -euo pipefail

usage() { sed -n '3,19s/^# \{0,1\}//p' "$0" >&2; exit 2; }
[ $# -ge 2 ] || usage

case "$1" in
  newkey)
    [ $# -eq 3 ] || usage
    [ ! -e "$2" ] || { echo "$2 exists: not overwritten" >&2; exit 1; }
    (umask 077 && openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$2")
    openssl pkey -in "$2" -pubout -out "$3"
    ;;
  sign)
    [ $# -eq 3 ] || usage
    openssl dgst -sha256 -sign "$2" -out "$3.sig" "$3"
    ;;
  digest)
    [ $# -eq 2 ] || usage
    openssl dgst -sha256 -r "$2" | cut -c1-64
    ;;
  size)
    [ $# -eq 2 ] || usage
    wc -c < "$2" | tr -d ' '
    ;;
  *) usage ;;
esac
