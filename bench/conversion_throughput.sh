#!/usr/bin/env bash
# Converter throughput on a large capture file beside the floor of just
# reading that input and writing an output of the listing's size, and the
# converter's peak memory.  Usage: bench/conversion_throughput.sh [build-folder] [megabytes]
set -euo pipefail
build=${1:-build/release}
megabytes=${2:-100}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_large_capture.py" "$work/large.cml" "$megabytes"
# Without the decoder: the converter alone. With it: the whole product.
mkdir "$work/alone"
cp "$build/bin/sigconv" "$work/alone/"

# Prints "elapsed-seconds peak-kilobytes" of a command: the best of three runs.
seconds() {
  for _ in 1 2 3; do
    /usr/bin/time -o "$work/time" -f '%e %M' "$@" >/dev/null
    cat "$work/time"
  done | sort -n | head -n 1
}

read -r alone_s alone_kb <<<"$(seconds "$work/alone/sigconv" "$work/large.cml")"
size_in=$(stat -c %s "$work/large.cml")
size_out=$(stat -c %s "$work/large.txt")
read -r decoded_s decoded_kb <<<"$(seconds "$build/bin/sigconv" "$work/large.cml")"
read -r read_s _ <<<"$(seconds cat "$work/large.cml")"
read -r write_s _ <<<"$(seconds sh -c "cat '$work/large.txt' > '$work/copy.txt'")"
floor_s=$(echo "$read_s + $write_s" | bc -l)

python3 "$here/make_large_capture.py" "$work/small.cml" 10
read -r _ small_kb <<<"$(seconds "$work/alone/sigconv" "$work/small.cml")"

printf 'input %d MB, listing %d MB\n' $((size_in / 1000000)) $((size_out / 1000000))
printf 'floor (cat in + cat out):  %6.2f s\n' "$floor_s"
printf 'converter without decoder: %6.2f s  (%.1fx floor)  peak %d KB\n' "$alone_s" \
  "$(echo "$alone_s / $floor_s" | bc -l)" "$alone_kb"
printf 'converter with decoder:    %6.2f s  (%.1fx floor)  peak %d KB\n' "$decoded_s" \
  "$(echo "$decoded_s / $floor_s" | bc -l)" "$decoded_kb"
printf 'peak memory on a 10 MB input: %d KB\n' "$small_kb"
