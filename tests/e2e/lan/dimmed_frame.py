#!/usr/bin/env python3
"""Tells whether a picture shows a part of an earlier one dimmed to half.

Usage: dimmed_frame.py BEFORE AFTER X Y W H

The result screen that follows a lost LAN peer shows the duel's last frame dimmed by half. The
rectangle X, Y, W, H is a part of the field that does not change during the duel. Exits 0 when
every pixel of it in AFTER is the BEFORE pixel at half its level, 1 when not (or when the part
is too dark in BEFORE for the halving to show), 2 when a picture cannot be read.
"""
import sys
import zlib

from listed_host import read_png

# A 16-bit screen keeps 5 or 6 bits of a channel: its half may be off by the bits it lacks.
TOLERANCE = 4


def main():
    if len(sys.argv) != 7:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        before = read_png(sys.argv[1])
        after = read_png(sys.argv[2])
    except (OSError, ValueError, zlib.error) as error:
        print(error, file=sys.stderr)
        return 2
    if before[:2] != after[:2]:
        print("the pictures differ in size", file=sys.stderr)
        return 1
    x, y, w, h = (int(v) for v in sys.argv[3:])
    brightest, off = 0, []
    for row in range(y, y + h):
        for column in range(x, x + w):
            was, now = before[2][row][column], after[2][row][column]
            brightest = max(brightest, *was)
            if any(abs(n - v // 2) > TOLERANCE for v, n in zip(was, now)):
                off.append((column, row, was, now))
    if brightest < 4 * TOLERANCE:
        print("the part is too dark to tell", file=sys.stderr)
        return 1
    if off:
        column, row, was, now = off[0]
        print(f"{len(off)} pixels not at half, first at {column},{row}: {was} -> {now}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
