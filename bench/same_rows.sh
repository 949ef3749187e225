#!/usr/bin/env bash
# The decoder benchmark of this checkout's engine with only the rows an older table holds, and
# no state rows: timed beside that older commit's own build (bench/side_by_side.sh), it tells
# what the engine costs apart from what the rows added since cost. The rows are those the older
# benchmark renders, by name or by the other name this table gives them.
# Usage: bench/same_rows.sh OLD-BENCH-BINARY OUT-DIR; the benchmark is
# OUT-DIR/build/bin/decoder_bench.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 OLD-BENCH-BINARY OUT-DIR" >&2
  exit 2
fi
old=$1
out=$(mkdir -p "$2" && cd "$2" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out/src" && mkdir -p "$out/src"
git -C "$repo" archive HEAD | tar -x -C "$out/src"
cp "$repo/bench/decoder_bench.cpp" "$out/src/bench/"
"$old" --each rendered 1 | awk '{$1 = $2 = $3 = ""; sub(/^ +/, ""); print}' >"$out/rows.txt"

python3 - "$out/src" "$out/rows.txt" <<'EOF'
import re, sys
src, rows = sys.argv[1], open(sys.argv[2]).read().split('\n')
keep = {r for r in rows if r}
# Older names this table answers to under another.
api = open(f'{src}/irproto/c_api.cpp').read()
for alt, row in re.findall(r'\{"([^"]+)",\s*"([^"]+)"\}', api):
    if alt in keep:
        keep.add(row)

def sub_once(pattern, text, replace, what):
    m = re.search(pattern, text, re.S)
    if not m:
        sys.exit(f'same_rows: {what} not found')
    return text[:m.start(1)] + replace(m) + text[m.end(1):]

import glob
emptied, kept = [], 0
for path in sorted(glob.glob(f'{src}/irproto/protocols/*.cpp')):
    text = open(path).read()
    m = re.search(r'constexpr const Protocol\* kRows\[\] = \{(.*?)\};', text, re.S)
    if not m:
        continue
    row_of = dict(re.findall(r'constexpr Protocol (k\w+) = Row<(k\w+)>\(\);', text))
    name_of = dict(re.findall(r'constexpr RowText (k\w+)\s*\{\s*\.name\s*=\s*"([^"]+)"', text))
    names = {v: name_of.get(row_of.get(v, ''), '') for v in re.findall(r'&(k\w+)', m.group(1))}
    if '' in names.values():
        sys.exit(f'same_rows: a row of {path} without its name')
    chosen = [v for v, n in names.items() if n in keep]
    kept += len(chosen)
    if not chosen:  # the family stays built, out of the table
        emptied += re.findall(r'constinit const Family (k\w+)\{', text)
        chosen = list(names)[:1]
    text = text[:m.start(1)] + ' ' + ', '.join('&' + v for v in chosen) + ' ' + text[m.end(1):]
    open(path, 'w').write(text)

path = f'{src}/irproto/protocols/families.cpp'
text = open(path).read()
text = sub_once(r'constexpr const Family\* kFamilies\[\] = \{(.*?)\};', text,
                lambda m: ' ' + ', '.join('&' + v for v in re.findall(r'&(k\w+)', m.group(1))
                                          if v not in emptied) + ' ', 'the families')
open(path, 'w').write(text)

# A preference for a row left out has nothing to hide.
path = f'{src}/irproto/family.h'
text = open(path).read()
old = 'if (loser == nullptr) throw "a preference names a row of another family";'
if old not in text:
    sys.exit('same_rows: the family\'s preference check not found')
open(path, 'w').write(text.replace(old, 'if (loser == nullptr) continue;'))

path = f'{src}/irproto/protocols/air_conditioners_state.cpp'
text = open(path).read()
old = 'std::span<const StateRow* const> StateRows() { return kStateRows; }'
if old not in text:
    sys.exit('same_rows: the state rows not found')
text = text.replace(old, 'std::span<const StateRow* const> StateRows() { return {}; }')
text = re.sub(r'(uint64_t StateRowsOpening\(int64_t firstUs\) \{ return )',
              r'\g<1>0 & ', text)
open(path, 'w').write(text)
print(f'{kept} rows kept')
EOF

cmake -S "$out/src" -B "$out/build" -DCMAKE_BUILD_TYPE=Release -DSIGCONV_BUILD_BENCH=ON \
  -DSIGCONV_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/build" -j"$(nproc)" --target decoder_bench >/dev/null
"$out/build/bin/decoder_bench" --rounds rendered 1
