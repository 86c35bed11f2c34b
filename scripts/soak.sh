#!/usr/bin/env bash
# Builds pathlet-soak and plays a soak: thousands of levels through the app with random failures,
# hints, skips, missing ads, pauses, theme changes and relaunches, then its checks. Installs
# missing Debian packages first.
#   scripts/soak.sh [--levels N] [pathlet-soak options]   Release build in build-release/
#   scripts/soak.sh --asan [--levels N] [...]             the sanitizer build of
#                                                         scripts/test.sh --sanitize, in build-asan/
# The default is 10000 levels. Exit status: pathlet-soak's (0 when every check held). Builds with
# CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else one a core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: scripts/soak.sh [--asan] [--levels N] [pathlet-soak options]"

dir="$root/build-release"
# Tests and benchmarks off: the soak is all this tree is for. At -O3, GCC 12 warns of an overlap
# in nearly every `"text" + std::string(...)` (its bug 105651, mended in GCC 13); that one warning
# is left a warning here, so that the rest stay errors.
flags=(-DPATHLET_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DPATHLET_TESTS=OFF
       -DCMAKE_CXX_FLAGS=-Wno-error=restrict)
levels=10000
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --asan)
      dir="$root/build-asan"
      # Exactly scripts/test.sh --sanitize's configuration, so that its build is reused as it is.
      flags=(-DPATHLET_WERROR=ON -DPATHLET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
             -DPATHLET_BENCHMARKS=OFF)
      ;;
    --levels)
      # Checked here, before the build; pathlet-soak judges its own options after it.
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
        echo "soak.sh: --levels takes a whole number above 0, not '${2:-}'; $usage" >&2
        exit 2
      fi
      levels="$2"
      shift
      ;;
    *) pass+=("$1") ;;
  esac
  shift
done
"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" --target pathlet-soak -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$dir/pathlet-soak" --levels "$levels" "${pass[@]}"
