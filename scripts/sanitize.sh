#!/usr/bin/env bash
# Builds the libraries and the tests with sanitizers, each kind in a build
# folder of its own, and runs them under ctest:
#   scripts/sanitize.sh          AddressSanitizer, UndefinedBehaviorSanitizer and
#                                LeakSanitizer over the whole suite (build-asan/)
#   scripts/sanitize.sh thread   ThreadSanitizer over the tests that run threads:
#                                run dialogs, batches, threaded plots (build-tsan/)
# Any report fails the test that made it. The suppression files in
# scripts/sanitize/ name Qt's own internals only, each with its reason.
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
  nice cmake --build "$BUILD" -j "$JOBS" --target VeltraneDLL_tests VeltraneQTNodes_tests VeltraneQT_tests
  # Full allocation stacks (slow unwinding): a suppression names a Qt module,
  # and only a whole stack shows whether one of our frames is in it.
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:malloc_context_size=40"
  export LSAN_OPTIONS="suppressions=$SUPP/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The 3-D tests on the virtual display run on their own (below): the
  # software OpenGL compiles its shaders and registers their unwind tables
  # under the unwinder's lock, allocating there, and the slow stack walk of
  # that allocation waits on the same lock for ever.
  TESTS=(-E '^Scatter3DGraph\.OnAVirtualDisplay$')
else
  BUILD="${BUILD_DIR:-$ROOT/build-tsan}"
  # clang: its OpenMP runtime tells ThreadSanitizer how the parallel loops
  # synchronise (through the runtime's race annotations, libarcher).
  FLAGS="-fsanitize=thread -fno-omit-frame-pointer"
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
    -DVELTRANE_TEST_TIMEOUT=900 >/dev/null
  nice cmake --build "$BUILD" -j "$JOBS" --target VeltraneQTNodes_tests VeltraneQT_tests
  # Qt's libraries are not instrumented: their own accesses are left out
  # (ignore_noninstrumented_modules); what remains is named in tsan.supp.
  export TSAN_OPTIONS="suppressions=$SUPP/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=1:second_deadlock_stack=1"
  export OMP_TOOL_LIBRARIES="$(clang -print-resource-dir)/../../libarcher.so"
  # The threaded tests: run dialogs and launchers, batches, the threaded plot
  # layer, node hand-over between threads, the text reading on its threads and
  # its worker.
  TESTS=(-R '^(BatchRunDlg|NewSampleRunDlg|ModelLaunchers|PredictionLaunchers|PredictionDialogs|PretreatLaunchers|LayeredPlot|SeriesCurve|Spectrogram|BatchTreatment|NewSampleRun|NodeBase|PLSModelNode|PCAMDNewSamples|DelimitedText|TaskRunDlg|TextImportRun)\.')
fi

export QT_QPA_PLATFORM=offscreen OMP_WAIT_POLICY=PASSIVE OPENBLAS_NUM_THREADS=1
status=0
ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure "${TESTS[@]}" "$@" || status=$?
if [ "$MODE" = address ] && [ $# -eq 0 ]; then
  # Stacks by frame pointers, which stop in the system's libraries: their
  # process-wide allocations (D-Bus, the OpenGL driver unloaded at exit) can
  # no longer be told apart by module, so leaks are not checked here.
  ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1:fast_unwind_on_malloc=1" \
    ctest --test-dir "$BUILD" --output-on-failure -R '^Scatter3DGraph\.OnAVirtualDisplay$' || status=$?
fi
echo "sanitize.sh $MODE finished in $(( $(date +%s) - start )) s"
exit $status
