#!/usr/bin/env bash
# Instructions the decoder spends per signal, as callgrind counts them: a steady figure where
# timings are noisy. Usage: bench/instructions.sh [bench-binary] [rounds]
set -euo pipefail
bench=${1:-build/bench/bin/decoder_bench}
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions of a whole run of `rounds` rounds over one set.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$bench" --rounds "$1" "$2" \
    >"$work/stdout" 2>"$work/stderr"
  grep -o 'Collected : [0-9]*' "$work/stderr" | grep -o '[0-9]*$'
}

# A first round in both runs, so that what the library sets up once, on its first decode, is
# not counted as the signals'.
for set in ${SETS:-corpus rendered slowest}; do
  base=$(count "$set" 1)
  full=$(count "$set" $((rounds + 1)))
  signals=$(grep -o '^[0-9]*' "$work/stdout")
  echo "$set: $(((full - base) / (rounds * signals))) instructions per signal ($signals signals)"
done
