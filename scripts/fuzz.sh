#!/usr/bin/env bash
# Builds the fuzz harnesses (no argument) or runs one:
#   scripts/fuzz.sh NAME [SECONDS [more libFuzzer flags]]
# e.g. "scripts/fuzz.sh xls 600 -fork=1 -ignore_crashes=1" goes on past faults
# inside a library.
# The build is CPU-heavy: it runs niced on three jobs.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-fuzz"

if [ $# -eq 0 ]; then
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRANE_FUZZ=ON -DVELTRANE_BUILD_TESTS=OFF >/dev/null
  nice ninja -C "$BUILD" -j3 fuzzers
  exit 0
fi

NAME="$1"
SECONDS_TO_RUN="${2:-600}"
shift $(( $# > 1 ? 2 : 1 ))
CORPUS="$BUILD/corpus/$NAME"
FINDINGS="$BUILD/findings/$NAME"
mkdir -p "$CORPUS" "$FINDINGS"
export QT_QPA_PLATFORM=offscreen OMP_WAIT_POLICY=PASSIVE OPENBLAS_NUM_THREADS=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$FINDINGS"
exec nice "$BUILD/bin/fuzz_$NAME" -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$FINDINGS/" "$@" "$CORPUS" "$ROOT/fuzz/seeds/$NAME"
