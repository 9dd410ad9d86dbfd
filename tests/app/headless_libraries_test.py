#!/usr/bin/env python3
"""The desktop program loads SDL's library tree only when a run needs it: a headless script with
both folders given starts and plays without it, and its first screenshot loads it (the window
library beside the program) and still writes the picture.

  headless_libraries_test.py GAME
"""
import os
import subprocess
import sys
import tempfile


def loaded_libraries(game, script, folder):
    """Runs GAME headless on SCRIPT; returns the shared libraries the dynamic linker opened."""
    script_file = os.path.join(folder, "run.script")
    with open(script_file, "w") as out:
        out.write(script)
    env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=os.path.join(folder, "ld"))
    run = subprocess.run([game, "--headless", "--script", script_file, "--data-dir", os.path.join(folder, "d"),
                          "--prefs-dir", os.path.join(folder, "p")], env=env, capture_output=True, text=True,
                         cwd=folder)
    if run.returncode != 0:
        sys.exit(f"the run of {script!r} failed ({run.returncode}): {run.stderr}")
    names = set()
    for entry in os.listdir(folder):
        if entry.startswith("ld."):
            with open(os.path.join(folder, entry)) as log:
                for line in log:
                    if "file=" in line and "[0];  needed by" not in line:
                        names.add(os.path.basename(line.split("file=", 1)[1].split()[0]))
    return names


def main():
    game = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        names = loaded_libraries(game, "frames 1\n", folder)
        sdl = sorted(n for n in names if n.startswith("libSDL2") or n.startswith("deck-heroes-window"))
        if sdl:
            failures.append(f"a headless run without a screenshot loaded {', '.join(sdl)}")
    with tempfile.TemporaryDirectory() as folder:
        names = loaded_libraries(game, "load GameScene\nframes 1\nscreenshot shot.png\n", folder)
        for wanted in ("deck-heroes-window.so", "libSDL2-2.0.so.0"):
            if wanted not in names:
                failures.append(f"a screenshot did not load {wanted} (loaded: {', '.join(sorted(names))})")
        shot = os.path.join(folder, "shot.png")
        with open(shot, "rb") as picture:
            if picture.read(8) != b"\x89PNG\r\n\x1a\n":
                failures.append("the screenshot is not a PNG")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
