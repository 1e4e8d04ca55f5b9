#!/usr/bin/env python3
"""Reads back what a scripted game showed the player (the script's "texts FILE") and fails on
words nobody can read.

Usage: check_texts.py TEXTS [--dialog KIND]... [--host NAME]

Every dialog shown must say something: a line of its message that is a bare category and a
number ("Duel message 119", "22") fails, so does a message with no words at all, a message
picture with nothing drawn on its face, and a button with neither words nor a picture that
marks it. Each --dialog KIND must have been shown at least once, so that a run that never got
there does not pass. With --host, the LAN connect screen's host list must have listed NAME
while it showed, and no row of it may be empty or bare. Exits 0 when all is well, 1 with each
fault on standard output, 2 when the file cannot be read.
"""
import re
import sys

# A few words without digits or punctuation, then a number; or a number alone.
BARE = re.compile(r"^(?:[^\W\d_]+ ){0,3}\d+$")


def is_bare(text):
    return bool(BARE.match(text.strip()))


def read_blocks(path):
    """The blocks of the file: (frame, scene, dialogs, host list), a dialog being
    {kind, texts, ink, buttons}, a host list (rows) or None."""
    blocks = []
    dialog = None
    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if m := re.match(r"^frame (\d+) scene (-?\d+)$", line):
                blocks.append({"frame": int(m[1]), "scene": int(m[2]), "dialogs": [], "hosts": None})
                dialog = None
            elif m := re.match(r"^  dialog (\S+)$", line):
                dialog = {"kind": m[1], "texts": [], "ink": None, "buttons": []}
                blocks[-1]["dialogs"].append(dialog)
            elif m := re.match(r'^    text "(.*)"$', line):
                dialog["texts"].append(m[1])
            elif m := re.match(r"^    text ink (\d+)$", line):
                dialog["ink"] = int(m[1])
            elif m := re.match(r'^    button (\d+) "(.*)"$', line):
                dialog["buttons"].append(("words", m[2]))
            elif m := re.match(r"^    button (\d+) ink (\d+)$", line):
                dialog["buttons"].append(("ink", int(m[2])))
            elif m := re.match(r"^  host-list (\d+) lan-players (\d+)$", line):
                blocks[-1]["hosts"] = []
            elif m := re.match(r'^    host (\d+) "(.*)"$', line):
                blocks[-1]["hosts"].append(m[2])
            else:
                raise ValueError(f"{path}:{number}: cannot read {line!r}")
    return blocks


def faults(blocks, kinds, host):
    found = []
    seen = set()
    listed = False
    for block in blocks:
        where = f"frame {block['frame']}, scene {block['scene']}"
        for d in block["dialogs"]:
            seen.add(d["kind"])
            what = f"{where}: {d['kind']}"
            if d["ink"] is not None:
                if d["ink"] == 0:
                    found.append(f"{what}: its message picture is blank")
            elif not any(t.strip() for t in d["texts"]):
                found.append(f"{what}: its message is empty")
            for t in d["texts"]:
                if t.strip() and is_bare(t):
                    found.append(f"{what}: its message reads {t!r}, a bare category and number")
            for i, (how, value) in enumerate(d["buttons"]):
                if how == "ink" and value == 0:
                    found.append(f"{what}: button {i} is blank")
                elif how == "words" and not value.strip():
                    found.append(f"{what}: button {i} has no words")
                elif how == "words" and is_bare(value):
                    found.append(f"{what}: button {i} reads {value!r}, a bare category and number")
        if block["hosts"] is not None:
            for i, row in enumerate(block["hosts"]):
                if not row.strip() or is_bare(row):
                    found.append(f"{where}: host row {i} reads {row!r}")
            listed = listed or host in block["hosts"]
    for kind in kinds:
        if kind not in seen:
            found.append(f"no {kind} was shown")
    if host is not None and not listed:
        found.append(f"the host list never listed {host!r} while the host was up")
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    kinds, host, rest = [], None, argv[2:]
    while rest:
        if rest[0] == "--dialog" and len(rest) >= 2:
            kinds.append(rest[1])
        elif rest[0] == "--host" and len(rest) >= 2:
            host = rest[1]
        else:
            print(f"unknown option {rest[0]}", file=sys.stderr)
            return 2
        rest = rest[2:]
    try:
        blocks = read_blocks(argv[1])
    except (OSError, ValueError) as error:
        print(error, file=sys.stderr)
        return 2
    found = faults(blocks, kinds, host)
    for fault in found:
        print(fault)
    shown = sum(len(b["dialogs"]) for b in blocks)
    print(f"{len(blocks)} changes read, {shown} dialogs shown, {len(found)} faults")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
