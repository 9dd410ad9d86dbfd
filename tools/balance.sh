#!/bin/bash
# Balance: the bot plays from a fresh store in sessions of 20 levels (a fresh process each, as a
# player who closes the app between sessions), for a few seeds, and the levels it played are
# tabulated per band of levels: plays, win rate, abandoned levels, median and p90 level length
# in game seconds, coins earned and spent, and the characters in the decks played
# (tools/balance_table.py). docs/balance.md keeps today's table and how the content was chosen.
#
#   bash tools/balance.sh                       2 seeds (1 2), 2,000 plays each
#   SEEDS="7 8 9" PLAYS=600 bash tools/balance.sh
#
# Environment: SEEDS (1 2), PLAYS per seed (2000), SESSION levels per process (20), JOBS seeds
# played at once (4 at most), GAME (a ready deck-heroes; else build/release is built),
# KEEP=1 keeps the work folder with each seed's bot output (seed-N.log).
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SEEDS=${SEEDS:-1 2}
PLAYS=${PLAYS:-2000}
SESSION=${SESSION:-20}
JOBS=${JOBS:-4}
[ "$JOBS" -gt 4 ] && JOBS=4

if [ -z "${GAME:-}" ]; then
    BUILD=$ROOT/build/release
    cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$BUILD" -j"$JOBS" --target deck-heroes >/dev/null
    GAME=$BUILD/deck-heroes
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/deck-balance.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then echo "balance: work folder $WORK"; else trap 'rm -rf "$WORK"' EXIT; fi

# One seed: sessions on one store until PLAYS levels were played; each session's seed follows
# from the seed and the session's number, so every session draws afresh.
play_seed() {
    local seed=$1 played=0 session=0 store=$WORK/store-$1 log=$WORK/seed-$1.log
    : >"$log"
    while [ "$played" -lt "$PLAYS" ]; do
        local levels=$((PLAYS - played < SESSION ? PLAYS - played : SESSION))
        echo "session $session" >>"$log"
        if ! "$GAME" --headless --bot "$levels" --seed $((seed * 100000 + session)) \
            --data-dir "$store/data" --prefs-dir "$store/prefs" >>"$log" 2>>"$WORK/seed-$seed.err"; then
            echo "balance: seed $seed, session $session stopped (see its errors below)" >&2
            tail -3 "$WORK/seed-$seed.err" >&2
            return 1
        fi
        played=$((played + levels))
        session=$((session + 1))
    done
}

pids=()
status=0
for seed in $SEEDS; do
    play_seed "$seed" &
    pids+=($!)
    if [ "${#pids[@]}" -ge "$JOBS" ]; then
        wait "${pids[0]}" || status=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

logs=()
for seed in $SEEDS; do logs+=("$WORK/seed-$seed.log"); done
python3 "$ROOT/tools/balance_table.py" "${logs[@]}"
exit $status
