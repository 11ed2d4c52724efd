#!/bin/sh
# Runs a test under the locale $2, compiled into the folder $1 by make-test-locale.sh:
#   run-in-locale.sh <folder> de_DE.UTF-8 <test> [arguments...]
# Exits 77 (the tests' "skipped") when that locale is not there to run under.
set -u
folder=$1
locale=$2
shift 2
if ! LOCPATH="$folder" LC_ALL="$locale" locale -k LC_NUMERIC 2>&1 | grep -q '^decimal_point=","$'; then
  echo "Skipped: the locale $locale is not in $folder (see make-test-locale.sh)."
  exit 77
fi
LOCPATH="$folder" LC_ALL="$locale" exec "$@"
