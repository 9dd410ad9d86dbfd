#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with Clang in build/fuzz and runs each of them.
#   bash tools/fuzz.sh                 every target for 15 s (the CI form; under 2 minutes in all)
#   bash tools/fuzz.sh --seconds 60    every target for 60 s
#   bash tools/fuzz.sh --runs 10000000 [TARGET...]   each target for that many executions
# New inputs are kept in build/fuzz/tests/fuzz/corpus/TARGET; crashes land in build/fuzz as
# crash-* / timeout-* / leak-* files. The exit status is not 0 when a target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=15
runs=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=(save_value preferences settings content script script_words)

# The targets write their files into a scratch folder: in memory where there is one, it doubles the speed.
[ -w /dev/shm ] && export TMPDIR=/dev/shm

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDECK_FUZZ=ON -DDECK_BENCH=OFF \
  -DFUZZ_SECONDS="$seconds" > /dev/null
cmake --build build/fuzz -j 6 --target "${targets[@]/#/fuzz_}"

status=0
for target in "${targets[@]}"; do
  work="build/fuzz/tests/fuzz/corpus/$target"
  mkdir -p "$work"
  limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs="$runs")
  echo "== fuzz_$target"
  log="build/fuzz/fuzz_$target.log"
  if ! (cd build/fuzz && "tests/fuzz/fuzz_$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
          "../../$work" "../../tests/fuzz/corpus/$target") > "$log" 2>&1; then
    status=1
    echo "fuzz_$target found something: see $log"
  fi
  grep -E "^(Done [0-9]+ runs|stat::number_of_executed_units|SUMMARY|Test unit written)" "$log" || true
done
exit $status
