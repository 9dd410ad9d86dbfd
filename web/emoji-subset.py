#!/usr/bin/python3
"""Writes the part of Noto Color Emoji that the game draws: every code point that appears in the
content files and the game's sources and that the emoji face holds, cut out with fontTools'
pyftsubset (Debian's python3-fonttools). The whole face is some 10 MB; the part is about 1 %.

    emoji-subset.py SOURCE_FONT OUTPUT_FONT FILE...
"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont


def main():
    source, output, scanned = sys.argv[1], sys.argv[2], sys.argv[3:]
    text = set()
    for path in scanned:
        with open(path, encoding="utf-8") as f:
            text.update(ch for ch in f.read() if ord(ch) >= 0x80)
    held = set(TTFont(source, lazy=True).getBestCmap())
    # Variation selectors and the joiner follow emoji in text; the face maps them too.
    points = sorted(ord(ch) for ch in text if ord(ch) in held) + [0xFE0F, 0x200D]
    os.makedirs(os.path.dirname(output), exist_ok=True)
    unicodes = ",".join(f"U+{p:04X}" for p in points)
    # pyftsubset, run as the module it is (python3-fonttools installs no pyftsubset command).
    subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--unicodes={unicodes}", f"--output-file={output}",
                    "--layout-features=*", "--no-hinting"], check=True)
    print(f"emoji subset: {len(points)} code points, {os.path.getsize(output) // 1024} KB")


if __name__ == "__main__":
    main()
