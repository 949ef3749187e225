#!/usr/bin/env bash
# Decoder benchmarks built from different commits, timed side by side: each decodes a set of
# signals `rounds` times (`decoder_bench --rounds SET N`), the runs alternated, and the best of
# `runs` counted, less a run that only loads the set. A shared machine only ever slows a run
# down, and alternating spreads its slow spells over all of them. PART=ACs/ (say) times only
# the corpus files whose path holds it. Older commits' benchmarks need this one's source.
# Usage: bench/side_by_side.sh corpus|rendered|slowest ROUNDS RUNS BENCH-BINARY...
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: $0 corpus|rendered|slowest ROUNDS RUNS BENCH-BINARY..." >&2
  exit 2
fi
set_name=$1
rounds=$2
runs=$3
shift 3
cpu=${CPU:-1}  # the core every run is held to
part=()
[ -z "${PART:-}" ] || part=("$PART")

# Nanoseconds one run of `bench --rounds SET n` takes.
elapsed() {
  local start end
  start=$(date +%s%N)
  taskset -c "$cpu" "$1" --rounds "$set_name" "$2" "${part[@]}" >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

declare -A best_full best_load signals
for bench in "$@"; do
  signals[$bench]=$("$bench" --rounds "$set_name" 1 "${part[@]}" | grep -o '^[0-9]*')
done
for _ in $(seq "$runs"); do
  for bench in "$@"; do
    full=$(elapsed "$bench" "$rounds")
    load=$(elapsed "$bench" 0)
    if [ -z "${best_full[$bench]:-}" ] || [ "$full" -lt "${best_full[$bench]}" ]; then
      best_full[$bench]=$full
    fi
    if [ -z "${best_load[$bench]:-}" ] || [ "$load" -lt "${best_load[$bench]}" ]; then
      best_load[$bench]=$load
    fi
  done
done
for bench in "$@"; do
  ns=$((best_full[$bench] - best_load[$bench]))
  count=$((rounds * signals[$bench]))
  printf '%s: %d signals per second (%d signals, %d rounds)\n' "$bench" \
    $((count * 1000000000 / ns)) "${signals[$bench]}" "$rounds"
done
