#!/usr/bin/env python3
"""Checks that the product's rooms include one another one way only.

Reads the #include "room/..." lines of every room's sources and headers and
prints, top to bottom, each room with the rooms it includes. Exits 1 when a
room includes one that is not below it in ORDER; with none such, no two
rooms can reach each other.
"""
import pathlib
import re
import sys

# Top to bottom: a room may include only rooms below it (resources/ is data).
ORDER = ["launcher", "options", "advanced", "hardware", "install", "settings", "core"]
DATA = {"resources"}

root = pathlib.Path(__file__).resolve().parent.parent
include = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]+"', re.M)

uses = {room: set() for room in ORDER}
for room in ORDER:
    for source in sorted((root / room).glob("*")):
        if source.suffix not in (".cpp", ".h", ".in"):
            continue
        for target in include.findall(source.read_text(encoding="utf-8")):
            if target != room and target not in DATA:
                uses[room].add(target)

faults = []
for room in ORDER:
    below = set(ORDER[ORDER.index(room) + 1:])
    for target in sorted(uses[room]):
        if target not in below:
            faults.append(f"{room}/ includes {target}/, which is not below it")
    print(f"{room + '/':<10} -> {', '.join(sorted(uses[room], key=ORDER.index)) or '(nothing)'}")

for fault in faults:
    print("fault:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
