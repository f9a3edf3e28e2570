# Sourced by the test scripts: run_tests <variant> [ctest arguments...] runs
# one build's tests, with the sanitizers set to end a test at its first
# report.

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp"

run_tests() {
  local variant=$1
  shift
  local runner=()
  # ThreadSanitizer keeps its shadow memory at fixed addresses, which a
  # kernel that randomises more address bits than the default can cover:
  # its tests run with the address layout fixed.
  [ "$variant" = tsan ] && runner=(setarch "$(uname -m)" -R)
  "${runner[@]}" ctest --test-dir "build/$variant" --output-on-failure --no-tests=error \
    -j "$(nproc)" "$@"
}
