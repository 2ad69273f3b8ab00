#!/usr/bin/env bash
# Builds the libraries, the helper and the tests with sanitizers, each kind in
# a build folder of its own, and runs the whole suite under ctest:
#   scripts/sanitize.sh          AddressSanitizer, UndefinedBehaviorSanitizer and
#                                LeakSanitizer, every test (build-asan/)
#   scripts/sanitize.sh thread   ThreadSanitizer, every test (build-tsan/): any
#                                test may start a thread (OpenMP loops, run
#                                dialogs, the .xls reader's process watch), so
#                                none is left out
#   scripts/sanitize.sh [thread] --build-only
#                                configures and builds only, so that the build
#                                and the test run can take separate slots
# Any report fails the test that made it. The suppression files in
# scripts/sanitize/ name libraries outside this project only, each with its
# reason.
# Slow (a build of its own, instrumented tests): run it before closing an issue
# that touches memory or threads, not in .ci/run.
# JOBS caps the parallel build and test jobs (default: all cores); further
# arguments go to ctest (e.g. -R PLS).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SUPP="$ROOT/scripts/sanitize"
JOBS="${JOBS:-$(nproc)}"
MODE=address
if [ "${1:-}" = "thread" ]; then
  MODE=thread
  shift
fi
BUILD_ONLY=0
if [ "${1:-}" = "--build-only" ]; then
  BUILD_ONLY=1
  shift
fi
start=$(date +%s)

bash "$ROOT/scripts/install-deps.sh" --sanitize

if [ "$MODE" = address ]; then
  BUILD="${BUILD_DIR:-$ROOT/build-asan}"
  # The compiler of the normal build, so that the numbers the tests check
  # come out of the same code generation.
  FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DVELTRANE_TEST_TIMEOUT=900 >/dev/null
else
  BUILD="${BUILD_DIR:-$ROOT/build-tsan}"
  # clang: its OpenMP runtime tells ThreadSanitizer how the parallel loops
  # synchronise (through the runtime's race annotations, libarcher).
  FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DVELTRANE_TEST_TIMEOUT=900 >/dev/null
fi
# Everything the tests start: the three test programs, the report maker and
# the .xls reader process.
nice cmake --build "$BUILD" -j "$JOBS"
if [ "$BUILD_ONLY" = 1 ]; then
  echo "sanitize.sh $MODE built in $(( $(date +%s) - start )) s"
  exit 0
fi

export QT_QPA_PLATFORM=offscreen OMP_WAIT_POLICY=PASSIVE OPENBLAS_NUM_THREADS=1
TESTS=()
if [ "$MODE" = address ]; then
  # Full allocation stacks (slow unwinding): a suppression names a library,
  # and only a whole stack shows whether one of our frames is in it. It makes
  # every allocation cost a walk of the stack through the unwind tables,
  # tens of times the time of a frame-pointer walk where Qt allocates much.
  ASAN_COMMON="detect_leaks=1:detect_stack_use_after_return=1"
  export ASAN_OPTIONS="$ASAN_COMMON:fast_unwind_on_malloc=0:malloc_context_size=40"
  export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The 3-D tests on the virtual display run on their own (below): the
  # software OpenGL compiles its shaders and registers their unwind tables
  # under the unwinder's lock, allocating there, and the slow stack walk of
  # that allocation waits on the same lock for ever.
  # The desktop tests (Desktop.WindowsUnderAWindowManager) load the same
  # driver with the X platform, and run there as well.
  TESTS=(-E '^(Scatter3DGraph\.OnAVirtualDisplay|Desktop\.WindowsUnderAWindowManager)$')
else
  # Qt's libraries are not instrumented: their own accesses are left out
  # (ignore_noninstrumented_modules); what remains is named in tsan.supp.
  export TSAN_OPTIONS="suppressions=$SUPP/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"
  export OMP_TOOL_LIBRARIES="$(clang -print-resource-dir)/../../libarcher.so"
fi
status=0
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure "${TESTS[@]}" "$@" || status=$?
if [ "$MODE" = address ] && [ $# -eq 0 ]; then
  # Stacks by frame pointers: they stop in the system's libraries, whose own
  # frames still name their module (the tests keep the OpenGL driver loaded
  # to the end for that), so leaks are checked here as well.
  ASAN_OPTIONS="$ASAN_COMMON:fast_unwind_on_malloc=1" \
    ctest --test-dir "$BUILD" --output-on-failure \
      -R '^(Scatter3DGraph\.OnAVirtualDisplay|Desktop\.WindowsUnderAWindowManager)$' || status=$?
fi
echo "sanitize.sh $MODE finished in $(( $(date +%s) - start )) s"
exit $status
