#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its texts use, for the web.

The page brings its fonts with it, and the CJK ones are tens of megabytes
whole: each family keeps only the characters of resources/Localization.csv
and printable ASCII (digits, signs, the Latin of numbers and names). The
families are found as the desktop game finds them, through fontconfig, and
written as OUT/<family without spaces>.ttf or .otf, the names the web build
of the font library looks for.

usage: subset-fonts.py LOCALIZATION.csv OUT_DIR FAMILY...
"""
import csv
import os
import subprocess
import sys
import tempfile


def characters(table_path):
    used = {chr(c) for c in range(0x20, 0x7F)}
    with open(table_path, encoding="utf-8", newline="") as table:
        rows = csv.reader(table)
        next(rows, None)
        for row in rows:
            for cell in row[1:]:
                used.update(cell)
    return "".join(sorted(used))


def system_font(family):
    found = subprocess.run(["fc-match", "-f", "%{family}\n%{file}\n%{index}", family + ":weight=regular"],
                           check=True, capture_output=True, text=True).stdout.split("\n")
    if family.lower() not in (name.lower() for name in found[0].split(",")):
        sys.exit(f"subset-fonts: the font '{family}' is not installed")
    return found[1], int(found[2] or 0)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    table, out_dir, families = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as text:
        text.write(characters(table))
        text.flush()
        for family in families:
            path, index = system_font(family)
            extension = ".otf" if path.endswith((".otf", ".ttc")) else ".ttf"
            out = os.path.join(out_dir, family.replace(" ", "") + extension)
            subprocess.run(["pyftsubset", path, f"--font-number={index}", f"--text-file={text.name}",
                            "--layout-features=*", "--no-hinting", f"--output-file={out}"], check=True)


main()
