#!/usr/bin/python3
"""Writes the part of a face that the game draws, cut out with fontTools' pyftsubset (Debian's
python3-fonttools): every character that appears in the content files and the game's sources and
that the face holds. The page downloads these parts instead of the whole faces.

    font-subset.py emoji SOURCE_FONT OUTPUT_FONT FILE...
    font-subset.py text SOURCE_FONT OUTPUT_FONT FILE...

emoji: the colour emoji face (some 10 MB whole, about 1 % of it kept), without hinting (it is a
bitmap face). text: a text face (DejaVu Sans or Sans Bold), with every printable ASCII character
besides (numbers, names and format strings are made at run time from them), the replacement
character that broken text is drawn with, and the face's kerning kept; its hinting is left out
(FreeType's autohinter hints the outlines instead).
"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont


def scanned_characters(paths):
    text = set()
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text.update(ch for ch in f.read() if ord(ch) >= 0x80)
    return text


def main():
    kind, source, output, scanned = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    if kind not in ("emoji", "text"):
        sys.exit(f"font-subset: unknown kind {kind!r} (emoji or text)")
    held = set(TTFont(source, lazy=True).getBestCmap())
    wanted = {ord(ch) for ch in scanned_characters(scanned)}
    if kind == "emoji":
        # Variation selectors and the joiner follow emoji in text; the face maps them too.
        points = sorted(p for p in wanted if p in held) + [0xFE0F, 0x200D]
        options = ["--layout-features=*", "--no-hinting"]
    else:
        wanted |= set(range(0x20, 0x7F)) | {0xFFFD}
        points = sorted(p for p in wanted if p in held)
        # Without the face's own hinting (FreeType's autohinter takes over): 18 KB less for both
        # faces, the text drawn at device pixels, three and more to a CSS pixel.
        options = ["--layout-features=*", "--no-hinting", "--notdef-outline"]
    os.makedirs(os.path.dirname(output), exist_ok=True)
    unicodes = ",".join(f"U+{p:04X}" for p in points)
    # pyftsubset, run as the module it is (python3-fonttools installs no pyftsubset command).
    subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--unicodes={unicodes}",
                    f"--output-file={output}", *options], check=True)
    print(f"{kind} subset of {os.path.basename(source)}: {len(points)} code points, "
          f"{os.path.getsize(output) // 1024} KB")


if __name__ == "__main__":
    main()
