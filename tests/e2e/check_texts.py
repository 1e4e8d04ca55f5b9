#!/usr/bin/env python3
"""Reads back what a scripted game showed the player (the script's "texts FILE") and fails on
words nobody can read.

Usage: check_texts.py TEXTS [--dialog KIND]... [--cursor PLACE]... [--host NAME]

Every dialog shown must say something: a line of its message that is a bare category and a
number ("Duel message 119", "22") fails, so does a message with no words at all, a message
picture with nothing drawn on its face, and a button (a choice's option bar among them) with
neither words nor a picture that marks it. A list of cards (the selection window) has no
message; each row it shows must name its card or show a marked back, a list to pick from must
list something (the player cannot leave it otherwise), and a look at a pile must list every
card the pile holds. The action cursor's choices must each say what they do: a cursor picture
that adds nothing to the plain pointer fails, except for viewing a pile, which keeps the plain
pointer. Each --dialog KIND must have been shown at least once, and the action cursor over
each --cursor PLACE ("hand", "deck", ...), so that a run that never got there does not pass.
With --host, the LAN connect screen's host list must have listed NAME while it showed, and no
row of it may be empty or bare. Exits 0 when all is well, 1 with each fault on standard
output, 2 when the file cannot be read.
"""
import re
import sys

# A few words without digits or punctuation, then a number; or a number alone.
BARE = re.compile(r"^(?:[^\W\d_]+ ){0,3}\d+$")


def is_bare(text):
    return bool(BARE.match(text.strip()))


def read_blocks(path):
    """The blocks of the file: (frame, scene, dialogs, host list, action cursor), a dialog being
    {kind, texts, ink, buttons, list}, a label ("words", text), ("ink", n) or ("plain", None), a
    list {pick, listed, pile} or None, a host list (rows) or None, an action cursor
    {place, shows, choices} or None."""
    blocks = []
    dialog = None
    label = r'(?:"(?P<words>.*)"|ink (?P<ink>\d+)|(?P<plain>plain))'

    def label_of(m):
        if m["words"] is not None:
            return ("words", m["words"])
        if m["ink"] is not None:
            return ("ink", int(m["ink"]))
        return ("plain", None)

    with open(path, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if m := re.match(r"^frame (\d+) scene (-?\d+)$", line):
                blocks.append({"frame": int(m[1]), "scene": int(m[2]), "dialogs": [], "hosts": None, "cursor": None})
                dialog = None
            elif m := re.match(r"^  dialog (\S+)$", line):
                dialog = {"kind": m[1], "texts": [], "ink": None, "buttons": [], "list": None}
                blocks[-1]["dialogs"].append(dialog)
            elif m := re.match(r'^    text "(.*)"$', line):
                dialog["texts"].append(m[1])
            elif m := re.match(r"^    text ink (\d+)$", line):
                dialog["ink"] = int(m[1])
            elif m := re.match(r"^    list (pick|view) (\d+)(?: pile (\d+))?$", line):
                dialog["list"] = {"pick": m[1] == "pick", "listed": int(m[2]), "pile": m[3] and int(m[3])}
            elif m := re.match(r"^    (?:button|row) (\d+) " + label + "$", line):
                dialog["buttons"].append(label_of(m))
            elif m := re.match(r"^  action-cursor (\S+) shows (\S+)$", line):
                blocks[-1]["cursor"] = {"place": m[1], "shows": m[2], "choices": []}
            elif m := re.match(r"^    choice (\S+) " + label + "$", line):
                blocks[-1]["cursor"]["choices"].append((m[1], label_of(m)))
            elif m := re.match(r"^  host-list (\d+) lan-players (\d+)$", line):
                blocks[-1]["hosts"] = []
            elif m := re.match(r'^    host (\d+) "(.*)"$', line):
                blocks[-1]["hosts"].append(m[2])
            else:
                raise ValueError(f"{path}:{number}: cannot read {line!r}")
    return blocks


def label_faults(what, label):
    """What is wrong with a label: a blank picture, no words, or bare words."""
    how, value = label
    if how == "ink" and value == 0:
        return [f"{what} is blank"]
    if how == "words" and not value.strip():
        return [f"{what} has no words"]
    if how == "words" and is_bare(value):
        return [f"{what} reads {value!r}, a bare category and number"]
    return []


def dialog_faults(what, d):
    found = []
    listing = d["list"]
    if listing is not None:
        if listing["pick"] and listing["listed"] == 0:
            found.append(f"{what}: a list to pick from lists nothing, and holds the player")
        if listing["pile"] is not None and listing["listed"] < listing["pile"]:
            found.append(f"{what}: lists {listing['listed']} of the {listing['pile']} cards its pile holds")
    elif d["ink"] is not None:
        if d["ink"] == 0:
            found.append(f"{what}: its message picture is blank")
    elif not any(t.strip() for t in d["texts"]):
        found.append(f"{what}: its message is empty")
    for t in d["texts"]:
        if t.strip() and is_bare(t):
            found.append(f"{what}: its message reads {t!r}, a bare category and number")
    part = "row" if listing is not None else "button"
    for i, label in enumerate(d["buttons"]):
        found += label_faults(f"{what}: {part} {i}", label)
    return found


def cursor_faults(where, cursor):
    found = []
    for name, (how, value) in cursor["choices"]:
        what = f"{where}: the action cursor over the {cursor['place']}: its choice {name}"
        if how == "plain" and name != "view-pile":
            found.append(f"{what} shows the plain pointer")
        elif how == "ink" and value == 0:
            found.append(f"{what} adds nothing to the plain pointer")
        elif how == "words":
            found += label_faults(what, (how, value))
    return found


def faults(blocks, kinds, host, places=()):
    found = []
    seen = set()
    pointed = set()
    listed = False
    for block in blocks:
        where = f"frame {block['frame']}, scene {block['scene']}"
        for d in block["dialogs"]:
            seen.add(d["kind"])
            found += dialog_faults(f"{where}: {d['kind']}", d)
        if block["cursor"] is not None:
            pointed.add(block["cursor"]["place"])
            found += cursor_faults(where, block["cursor"])
        if block["hosts"] is not None:
            for i, row in enumerate(block["hosts"]):
                if not row.strip() or is_bare(row):
                    found.append(f"{where}: host row {i} reads {row!r}")
            listed = listed or host in block["hosts"]
    for kind in kinds:
        if kind not in seen:
            found.append(f"no {kind} was shown")
    for place in places:
        if place not in pointed:
            found.append(f"the action cursor was never shown over the {place}")
    if host is not None and not listed:
        found.append(f"the host list never listed {host!r} while the host was up")
    return found


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[3], file=sys.stderr)
        return 2
    kinds, places, host, rest = [], [], None, argv[2:]
    while rest:
        if rest[0] == "--dialog" and len(rest) >= 2:
            kinds.append(rest[1])
        elif rest[0] == "--cursor" and len(rest) >= 2:
            places.append(rest[1])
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
    found = faults(blocks, kinds, host, places)
    for fault in found:
        print(fault)
    shown = sum(len(b["dialogs"]) for b in blocks)
    print(f"{len(blocks)} changes read, {shown} dialogs shown, {len(found)} faults")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
