#!/usr/bin/env bash
# Builds Pathlet and runs its whole test suite. Installs missing Debian packages first.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
#   scripts/test.sh --tsan       ThreadSanitizer build in build-tsan/: only the tests whose code
#                                crosses threads (PATHLET_THREAD_TESTS in cmake/ThreadTests.cmake)
#   scripts/test.sh --web        the browser build in build-web/ (scripts/web.sh --no-serve): its
#                                unit tests and simulator under node, compared with the native
#                                simulator, and the page in headless Chromium, compared with the
#                                desktop's pictures; the native programs they compare with are
#                                built in build/ first
# With PATHLET_CI=1 in the environment (as .ci/run sets it) the normal build compiles each folder
# as one file and without debug information, and the sanitizer builds keep line tables only
# (enough for a report's stack): the same code and tests in well under half the compile time, for
# a machine that builds from a clean clone every time.
# Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else one a core, and runs as many tests
# at once (CTEST_PARALLEL_LEVEL, when set, for the tests alone).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: scripts/test.sh [--sanitize | --tsan | --web]"
# One build at a time: a second word is a mistake, not a second build.
if [ $# -gt 1 ]; then
  echo "test.sh: one option at most, not '$*'; $usage" >&2
  exit 2
fi

dir="$root/build"
flags=(-DPATHLET_WERROR=ON)
target=all
case "${1:-}" in
  "")
    if [ "${PATHLET_CI:-}" = 1 ]; then
      flags+=(-DPATHLET_UNITY=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
    fi
    ;;
  --sanitize)
    dir="$root/build-asan"
    flags+=(-DPATHLET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DPATHLET_BENCHMARKS=OFF)
    [ "${PATHLET_CI:-}" = 1 ] && flags+=(-DCMAKE_CXX_FLAGS_DEBUG=-g1)
    ;;
  --tsan)
    dir="$root/build-tsan"
    flags+=(-DPATHLET_TSAN=ON -DCMAKE_BUILD_TYPE=Debug -DPATHLET_BENCHMARKS=OFF)
    [ "${PATHLET_CI:-}" = 1 ] && flags+=(-DCMAKE_CXX_FLAGS_DEBUG=-g1)
    target=pathlet_thread_tests
    ;;
  --web)
    if [ "${PATHLET_CI:-}" = 1 ]; then
      flags+=(-DPATHLET_UNITY=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
    fi
    target="pathlet-sim pathlet"
    ;;
  *)
    echo "test.sh: unknown option '$1'; $usage" >&2
    exit 2
    ;;
esac
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
# shellcheck disable=SC2086  # $target may name several
cmake --build "$dir" --target $target -j "$jobs"
if [ "${1:-}" = --web ]; then
  "$root/scripts/web.sh" --no-serve
  dir="$root/build-web"
fi
cd "$dir"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --output-on-failure \
  -j "${CTEST_PARALLEL_LEVEL:-$jobs}"
