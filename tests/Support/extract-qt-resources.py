#!/usr/bin/env python3
"""Writes the files of a compiled Qt resource bundle (.rcc) whose names are given into a
folder, flat. Some Debian packages (GCompris) keep their photos only in such bundles.

Layout (Qt's rcc, versions 1 to 3): "qres", then big-endian version and the offsets of
the tree, the data and the names. A tree node is a name offset and flags, then either a
child count and first child (directories) or a locale and a data offset; from version 2
a modification time follows. Data is a length, then the bytes, zlib-packed (after a
4-byte size) when flag 1 is set."""
import os
import struct
import sys
import zlib

COMPRESSED, DIRECTORY, COMPRESSED_ZSTD = 1, 2, 4


def extract(bundle, folder, wanted):
    data = open(bundle, "rb").read()
    if data[:4] != b"qres":
        sys.exit(f"{bundle}: not a Qt resource bundle")
    version, tree, payload, names = struct.unpack(">IIII", data[4:20])
    node_size = 14 if version == 1 else 22
    left = set(wanted)

    def name(offset):
        length, = struct.unpack(">H", data[names + offset:names + offset + 2])
        return data[names + offset + 6:names + offset + 6 + 2 * length].decode("utf-16-be")

    def walk(index):
        at = tree + index * node_size
        name_offset, flags = struct.unpack(">IH", data[at:at + 6])
        if flags & DIRECTORY:
            count, first = struct.unpack(">II", data[at + 6:at + 14])
            for child in range(first, first + count):
                walk(child)
            return
        file_name = name(name_offset)
        if file_name not in left:
            return
        if flags & COMPRESSED_ZSTD:
            sys.exit(f"{bundle}: {file_name} is zstd-packed, which this reader does not unpack")
        offset, = struct.unpack(">I", data[at + 10:at + 14])
        length, = struct.unpack(">I", data[payload + offset:payload + offset + 4])
        blob = data[payload + offset + 4:payload + offset + 4 + length]
        if flags & COMPRESSED:
            blob = zlib.decompress(blob[4:])
        with open(os.path.join(folder, file_name), "wb") as out:
            out.write(blob)
        left.discard(file_name)

    walk(0)
    if left:
        sys.exit(f"{bundle}: no {', '.join(sorted(left))}")


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit("usage: extract-qt-resources.py BUNDLE FOLDER NAME...")
    extract(sys.argv[1], sys.argv[2], sys.argv[3:])
