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
#   people: squirrel_cls.jpg, fruits.jpg, baboon.jpg, building.jpg;
# - gcompris-qt-data (photos from Wikimedia Commons, each public domain, CC0, CC-BY 2.0 or
#   CC-BY-SA 4.0 as its README says; kept in Qt resource bundles): musicians (seated,
#   side on, in groups, small, at night: australia, ireland, italy, japan, mexico,
#   orchestra), instruments without players (africa, america, middleeast), animals
#   (bison ... scarlet_macaw below), statues (cabrillo, statueofLiberty,
#   christTheRedeemer, mountRushmore) and two landscapes (pontduGard, canyondeChelly);
# - tuxpaint-stamps-default (GPL-2): cut-out photos of two firemen, an astronaut on a
#   spacewalk, a rag doll, three apes and an inukshuk, each put onto one of the
#   landscapes (fireman_walking, fireman_side, spacewalk, rag_doll, chimp, gorilla,
#   tamarin, inukshuk).
# Nothing is fetched when every photo is there already.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$1"
dest=$(cd "$1" && pwd)
skimage="astronaut.png camera.png chelsea.png coffee.png coins.png rocket.jpg motorcycle_left.png"
opencv="basketball1.png messi5.jpg squirrel_cls.jpg fruits.jpg baboon.jpg building.jpg"
frames="vtest_00.png vtest_40.png vtest_60.png tree.png"
music="australia ireland italy japan mexico orchestra africa america middleeast"
animals="bison chameleon crocodile dragon giraffe hedgehog jaguar kangaroo koala lemur moose narwhal panda polar_bear scarlet_macaw"
monuments="cabrillo statueofLiberty christTheRedeemer mountRushmore pontduGard canyondeChelly"
# name, stamp, landscape, the stamp's height as a share of the landscape's
stamps="fireman_walking:people/fireman240a.png:pontduGard:0.7
fireman_side:people/fireman200b.png:canyondeChelly:0.6
spacewalk:space/spacewalk.png:canyondeChelly:0.6
rag_doll:people/toys/grannysmith.png:pontduGard:0.7
chimp:animals/mammals/apes/chimp.png:canyondeChelly:0.7
gorilla:animals/mammals/apes/gorilla.png:pontduGard:0.7
tamarin:animals/mammals/apes/tamarin_emperor.png:canyondeChelly:0.6
inukshuk:town/monuments/inukshuk-photo.png:canyondeChelly:0.7"
composed=$(echo "$stamps" | cut -d: -f1)
complete=yes
for photo in grace_hopper.jpg $skimage $opencv $frames; do
    [ -f "$dest/$photo" ] || complete=no
done
for photo in $music $animals $monuments $composed; do
    [ -f "$dest/$photo.png" ] || complete=no
done
[ "$complete" = yes ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get download python-matplotlib-data python3-skimage opencv-doc gcompris-qt-data tuxpaint-stamps-default \
    >download.log 2>&1; then
    cat download.log >&2
    echo "fetch-test-photos: apt-get download failed; the photo tests need these packages" >&2
    exit 1
fi
for deb in python-matplotlib-data*.deb python3-skimage*.deb opencv-doc*.deb gcompris-qt-data*.deb; do
    dpkg-deb -x "$deb" extracted
done
# Only the stamps used, of a large package.
mkdir -p extracted
dpkg-deb --fsys-tarfile tuxpaint-stamps-default*.deb \
    | tar -x -C extracted ./usr/share/doc/tuxpaint-stamps-default/copyright \
          $(echo "$stamps" | cut -d: -f2 | sed 's|^|./usr/share/tuxpaint/stamps/|')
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

# GCompris keeps its photos (WebP) in resource bundles, each folder with a README naming
# every photo's author, licence and source.
bundles=extracted/usr/share/gcompris-qt/rcc
cp extracted/usr/share/doc/gcompris-qt-data/copyright "$dest/gcompris.copyright"
unbundle() { # bundle, photo names
    bundle=$1
    shift
    mkdir -p "$work/$bundle"
    names=""
    for photo in "$@"; do
        names="$names $photo.webp"
    done
    python3 "$here/extract-qt-resources.py" "$bundles/$bundle.rcc" "$work/$bundle" README $names
    cp "$work/$bundle/README" "$dest/$bundle.README"
    for photo in "$@"; do
        ffmpeg -loglevel error -y -i "$work/$bundle/$photo.webp" "$work/$photo.png"
        copy "$work/$photo.png" "$photo.png"
    done
}
unbundle explore_world_music $music
unbundle explore_world_animals $animals
unbundle explore_monuments $monuments

cp extracted/usr/share/doc/tuxpaint-stamps-default/copyright "$dest/tuxpaint.copyright"
echo "$stamps" | while IFS=: read -r name stamp landscape share; do
    height=$(ffprobe -v error -select_streams v -show_entries stream=height -of csv=p=0 "$dest/$landscape.png" </dev/null)
    stamped=$(awk -v h="$height" -v s="$share" 'BEGIN { printf "%d", h * s }')
    ffmpeg -loglevel error -y -i "$dest/$landscape.png" -i "extracted/usr/share/tuxpaint/stamps/$stamp" \
        -filter_complex "[1]scale=-1:$stamped[stamp];[0][stamp]overlay=x=(W-w)/2:y=(H-h)*0.8" \
        -frames:v 1 "$work/$name.png" </dev/null
    copy "$work/$name.png" "$name.png"
done
