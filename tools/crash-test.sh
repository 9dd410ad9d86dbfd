#!/usr/bin/env bash
# Stops the game before its file replacements in every session of tests/crash/ (scripted
# sessions and the bot's long runs) and checks what the next start finds (tools/crash_test.py
# says what is checked).
#   bash tools/crash-test.sh           a few stops per session, as the suite does
#   bash tools/crash-test.sh --full    a stop before every replacement of every session
#   bash tools/crash-test.sh --full-disk   the bot sessions' disk filled at 40 points each
#                                          (a tmpfs; root, or skipped with a line saying so)
#   bash tools/crash-test.sh --second-process   a second game on a playing game's folder
# GAME names the binary (default build/test/deck-heroes, built first); JOBS (6) stops run side
# by side.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/test/deck-heroes}
jobs=${JOBS:-6}
if [ -z "${GAME:-}" ]; then
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build/test -j 6 --target deck-heroes >/dev/null
fi
if [ "${1:-}" = "--full-disk" ]; then
  exec python3 tools/crash_test.py "$game" --case full-disk --indexes 40
fi
if [ "${1:-}" = "--second-process" ]; then
  exec python3 tools/crash_test.py "$game" --case second-process
fi
if [ "${1:-}" = "--full" ]; then
  exec python3 tools/crash_test.py "$game" --full --jobs "$jobs"
fi
exec python3 tools/crash_test.py "$game" --indexes 6 --jobs "$jobs"
