#!/usr/bin/env python3
"""Reads a picture a game's script took and tells whether a host's name stands in a row.

Usage: listed_host.py PICTURE X Y W H

The connect screen writes a found host's name in red in its row of the host list; the row is
the rectangle X, Y, W, H. Exits 0 when the rectangle holds red pixels of the name, 1 when it
holds none (the list is empty, or its names are not drawn), 2 when the picture cannot be read.
"""
import struct
import sys
import zlib


def read_png(path):
    """The picture's size and its rows of (r, g, b) for 8-bit RGB or RGBA pictures."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG picture")
    at, idat, header = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        body = data[at + 8 : at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if not header:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only plain 8-bit RGB and RGBA pictures are read")
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1 : at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 0xFF
        rows.append([tuple(line[i : i + 3]) for i in range(0, stride, step)])
        previous = line
    return width, height, rows


def main():
    if len(sys.argv) != 6:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        width, height, rows = read_png(sys.argv[1])
    except (OSError, ValueError, zlib.error) as error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
        return 2
    x, y, w, h = (int(v) for v in sys.argv[2:])
    # Red as a screen of 16 bits or more shows it: the bits a format lacks read as zero.
    red = sum(
        1
        for row in rows[max(y, 0) : min(y + h, height)]
        for r, g, b in row[max(x, 0) : min(x + w, width)]
        if r >= 0xF0 and g < 0x10 and b < 0x10
    )
    print(f"{red} pixels of a host's name in the row at {x}, {y} ({w} x {h})")
    return 0 if red > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
