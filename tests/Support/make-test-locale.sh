#!/bin/sh
# Compiles the locale $2 (say de_DE.UTF-8) into the folder $1, for tests that run under a
# locale whose numbers use a decimal comma. It needs only the locale sources of Debian's
# "locales" package, not root: the tests point LOCPATH at the folder. When the sources are
# missing, it says so and leaves the folder without the locale; run-in-locale.sh then skips
# those tests.
set -u
folder=$1
locale=$2
name=${locale%%.*}
charmap=${locale#*.}
mkdir -p "$folder"
if [ -d "$folder/$locale" ]; then
  exit 0
fi
if ! localedef -i "$name" -f "$charmap" "$folder/$locale" 2>"$folder/localedef.log"; then
  # localedef reports warnings through its exit status even when it wrote the locale.
  [ -f "$folder/$locale/LC_NUMERIC" ] || {
    echo "The locale $locale could not be made (is the package \"locales\" installed?):"
    cat "$folder/localedef.log"
    rm -rf "${folder:?}/$locale"
  }
fi
exit 0
