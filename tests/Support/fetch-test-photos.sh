#!/bin/sh
# Puts two freely licensed photos into the folder given as $1, taken from Debian packages:
# grace_hopper.jpg (python-matplotlib-data; a public-domain U.S. Navy portrait) and
# astronaut.png (python3-skimage; a public-domain NASA portrait). Their packages'
# copyright files are kept beside them. Nothing is fetched when both are there already.
set -eu
dest=$1
if [ -f "$dest/grace_hopper.jpg" ] && [ -f "$dest/astronaut.png" ]; then
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get download python-matplotlib-data python3-skimage >download.log 2>&1; then
    cat download.log >&2
    echo "fetch-test-photos: apt-get download failed; the photo tests need these packages" >&2
    exit 1
fi
for deb in *.deb; do
    dpkg-deb -x "$deb" extracted
done
mkdir -p "$dest"
cp extracted/usr/share/doc/python-matplotlib-data/copyright "$dest/grace_hopper.copyright"
cp extracted/usr/share/doc/python3-skimage/copyright "$dest/astronaut.copyright"
cp extracted/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg "$dest/grace_hopper.jpg.part"
cp extracted/usr/lib/python3/dist-packages/skimage/data/astronaut.png "$dest/astronaut.png.part"
mv "$dest/grace_hopper.jpg.part" "$dest/grace_hopper.jpg"
mv "$dest/astronaut.png.part" "$dest/astronaut.png"
