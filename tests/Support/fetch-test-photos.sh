#!/bin/sh
# Puts freely licensed photos into the folder given as $1, taken from Debian packages,
# with each package's copyright file beside them:
# - python-matplotlib-data: grace_hopper.jpg (a public-domain U.S. Navy portrait);
# - python3-skimage: astronaut.png (public-domain NASA portrait), camera.png (a man at a
#   camera, grey), and photos without people: chelsea.png (a cat), coffee.png, coins.png,
#   rocket.jpg, motorcycle_left.png;
# - opencv-doc (OpenCV's sample data, under OpenCV's licence): basketball1.png (two men
#   indoors, one facing away), messi5.jpg (a footballer), frames of vtest.avi (a street
#   with several people, some at the frame's edge) and of tree.avi, and photos without
#   people: squirrel_cls.jpg, fruits.jpg, baboon.jpg, building.jpg.
# Nothing is fetched when every photo is there already.
set -eu
mkdir -p "$1"
dest=$(cd "$1" && pwd)
skimage="astronaut.png camera.png chelsea.png coffee.png coins.png rocket.jpg motorcycle_left.png"
opencv="basketball1.png messi5.jpg squirrel_cls.jpg fruits.jpg baboon.jpg building.jpg"
frames="vtest_00.png vtest_40.png vtest_60.png tree.png"
complete=yes
for photo in grace_hopper.jpg $skimage $opencv $frames; do
    [ -f "$dest/$photo" ] || complete=no
done
[ "$complete" = yes ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get download python-matplotlib-data python3-skimage opencv-doc >download.log 2>&1; then
    cat download.log >&2
    echo "fetch-test-photos: apt-get download failed; the photo tests need these packages" >&2
    exit 1
fi
for deb in *.deb; do
    dpkg-deb -x "$deb" extracted
done
mkdir -p "$dest"
copy() { # source, name
    cp "$1" "$dest/$2.part"
    mv "$dest/$2.part" "$dest/$2"
}
cp extracted/usr/share/doc/python-matplotlib-data/copyright "$dest/grace_hopper.copyright"
cp extracted/usr/share/doc/python3-skimage/copyright "$dest/astronaut.copyright"
cp extracted/usr/share/doc/python3-skimage/copyright "$dest/skimage.copyright"
cp extracted/usr/share/doc/opencv-doc/copyright "$dest/opencv.copyright"
copy extracted/usr/share/matplotlib/mpl-data/sample_data/grace_hopper.jpg grace_hopper.jpg
for photo in $skimage; do
    copy "extracted/usr/lib/python3/dist-packages/skimage/data/$photo" "$photo"
done
samples=extracted/usr/share/doc/opencv-doc/examples/data
for photo in $opencv; do
    copy "$samples/$photo" "$photo"
done
frame() { # video, seconds, name
    ffmpeg -loglevel error -y -ss "$2" -i "$samples/$1" -frames:v 1 "$work/$3"
    copy "$work/$3" "$3"
}
frame vtest.avi 0 vtest_00.png
frame vtest.avi 40 vtest_40.png
frame vtest.avi 60 vtest_60.png
frame tree.avi 5 tree.png
