#!/usr/bin/env bash
# bench_mlr's rows with the library of other commits beside this build's:
# each commit's VeltraneDLL is built once in a scratch worktree (kept in
# $LIBS for later runs), then the rows run round by round, the libraries
# alternated within each round (one timed run each, through LD_LIBRARY_PATH:
# the MLR records and calls are the same in every commit measured), and the
# medians are printed, then numpy's and R's rows once.
#   bench_mlr_commits.sh BUILD ROUNDS COMMIT... -- ROW...
# BUILD is this tree's build folder (bench_mlr built in it), e.g.
#   benchmarks/mlr/bench_mlr_commits.sh build 7 6c1073e ffa0698 e3008dfd -- fit cv
# PEERBENCH_THREADS picks the thread counts as for bench_mlr. ROUNDS 0 only
# builds the libraries (under /work/tools/slot build), so that the timed run
# can go under /work/tools/slot quiet.
set -euo pipefail
build=$(cd "$1" && pwd); rounds=$2; shift 2
commits=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do commits+=("$1"); shift; done
[ $# -gt 0 ] && shift
rows=("$@")
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
bench=$build/bin/bench_mlr
LIBS=${LIBS:-/tmp/vlt-mlr-libs}
mkdir -p "$LIBS"

libdirs=()
for c in "${commits[@]}"; do
  hash=$(git -C "$repo" rev-parse --short=8 "$c")
  dir=$LIBS/$hash
  if [ ! -f "$dir/libVeltraneDLL.so" ]; then
    src=$LIBS/src-$hash
    git -C "$repo" worktree add --detach "$src" "$hash" >/dev/null
    cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$src/build" -j5 --target VeltraneDLL >/dev/null
    mkdir -p "$dir"
    cp "$src/build/bin/libVeltraneDLL.so" "$dir/"
    git -C "$repo" worktree remove --force "$src"
  fi
  libdirs+=("$dir")
done
[ "$rounds" -gt 0 ] || exit 0
names=("${commits[@]}" "this build")
libdirs+=("$build/bin")

out=$(mktemp)
for ((r = 0; r < rounds; r++)); do
  for i in "${!libdirs[@]}"; do
    LD_LIBRARY_PATH=${libdirs[$i]} PEERBENCH_RUNS=1 "$bench" --tsv --ours-only "${rows[@]}" |
      awk -v who="${names[$i]}" -F'\t' 'NF == 2 { print who "\t" $1 "\t" $2 }' >>"$out"
  done
done
echo "medians of $rounds rounds, seconds; load $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$out" "${names[@]}" <<'EOF'
import sys
from collections import defaultdict
times = defaultdict(list)
for line in open(sys.argv[1]):
    who, row, seconds = line.rstrip('\n').split('\t')
    times[(who, row)].append(float(seconds))
names = sys.argv[2:]
rows = sorted({row for _, row in times}, key=lambda r: (r.split('-')[1], r))
print('%-22s' % 'row' + ''.join('%12s' % n[:11] for n in names))
for row in rows:
    cells = []
    for n in names:
        t = sorted(times.get((n, row), []))
        cells.append('%12.4f' % t[len(t) // 2] if t else '%12s' % '-')
    print('%-22s' % row + ''.join(cells))
EOF
rm -f "$out"
echo "peers (numpy, R), run once:"
"$bench" --tsv "${rows[@]}" | grep -v -P '^[^\t]+\t[0-9.]+$' || true
