#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang in build-fuzz/ and runs each for SECONDS
# (default 60), up to as many at once as there are cores. Installs missing Debian packages first.
#   scripts/fuzz.sh [SECONDS [MAX_RUNS [TARGET...]]]
# MAX_RUNS ends a target sooner after that many inputs (-1: no limit); TARGETs pick some of the
# targets (level_loader store ...), all of them by default. The build takes
# CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else one a core.
#
# Each target starts from a fresh copy of its seeds (tests/fuzz/corpus/<target>, never written
# to) with its dictionary (tests/fuzz/<target>.dict); its log and grown corpus stay in
# build-fuzz/fuzz-runs/<target>/. One summary line a target follows. Exit 1 when any target found
# a crash, leak, timeout or out-of-memory: the input is copied to build-fuzz/fuzz-findings/,
# named for the target and what it broke, ready for tests/fuzz/regressions/<target>/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage="usage: scripts/fuzz.sh [SECONDS [MAX_RUNS [TARGET...]]]"
seconds="${1:-60}"
max_runs="${2:--1}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: SECONDS takes a whole number above 0, not '$seconds'; $usage" >&2
  exit 2
fi
if ! [[ "$max_runs" =~ ^(-1|[1-9][0-9]*)$ ]]; then
  echo "fuzz: MAX_RUNS takes -1 or a whole number above 0, not '$max_runs'; $usage" >&2
  exit 2
fi

# The longest input each format is fed: room for any drawing, store or script the game meets,
# well under the readers' own limits (a level file may hold 1 MiB), so runs stay fast. The two
# formats bounded at 64 KiB get a little more, so that their refusal of a larger text is reached;
# an HTTP answer gets room for its status line and headers besides a body of that size.
declare -A max_len=([level_loader]=65536 [level_content]=65536 [store]=65536 [hard_list]=4096
                    [script]=16384 [remote_config]=65600 [settings]=65600
                    [http_answer]=66000 [outbox]=65536)
targets=(level_loader level_content store hard_list script remote_config settings http_answer
         outbox)
# Named targets are checked before anything is installed or built.
if [ $# -gt 2 ]; then
  shift 2
  for target in "$@"; do
    if [ -z "${max_len[$target]:-}" ]; then
      echo "fuzz: no target '$target' (${targets[*]}); $usage" >&2
      exit 2
    fi
  done
  targets=("$@")
fi
"$root/scripts/install-deps.sh"

dir="$root/build-fuzz"
ci=()
# CI (PATHLET_CI=1) keeps line tables only, enough for a finding's stack.
[ "${PATHLET_CI:-}" = 1 ] && ci=("-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja -DPATHLET_FUZZ=ON \
  -DPATHLET_TESTS=OFF -DPATHLET_BENCHMARKS=OFF -DPATHLET_WERROR=ON "${ci[@]}" >/dev/null
cmake --build "$dir" --target pathlet_fuzzers -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

runs="$dir/fuzz-runs"
findings="$dir/fuzz-findings"
mkdir -p "$runs" "$findings"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi

run_target() {
  local target="$1" work="$runs/$1"
  rm -rf "$work" "$findings/$target"-*
  mkdir -p "$work/artifacts"
  cp -r "$root/tests/fuzz/corpus/$target" "$work/corpus"
  # A single allocation of 512 MB from a 64 KiB input is a blow-up, whatever the RSS. The
  # settings target writes a file for every input: in memory when the machine allows, at four
  # times the speed.
  local status=0 tmp="${TMPDIR:-/tmp}"
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi
  TMPDIR="$tmp" "$dir/pathlet-fuzz-$target" "$work/corpus" -dict="$root/tests/fuzz/$target.dict" \
    -max_total_time="$seconds" -runs="$max_runs" -max_len="${max_len[$target]}" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" >"$work/fuzz.log" 2>&1 || status=$?
  echo "$status" >"$work/status"
}

trap 'kill $(jobs -p) 2>/dev/null || true' INT TERM
jobs="$(nproc)"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $target for ${seconds} s (log: ${runs#"$root"/}/$target/fuzz.log)"
  run_target "$target" &
done
wait

# What an input broke, for a file name: the broken promise, the exception that escaped, or the
# sanitizer's kind of fault and the source line.
reason() {
  local log="$1" text
  text="$(sed -n 's/^fuzz: broken promise: //p' "$log" | head -1)"
  [ -n "$text" ] || text="$(sed -n "s/^terminate called after throwing an instance of '\(.*\)'/uncaught \1/p" \
    "$log" | head -1)"
  [ -n "$text" ] || text="$(sed -n 's/^SUMMARY: [A-Za-z]*Sanitizer: \([^ ]*\) \([^ ]*\).*/\1 \2/p' \
    "$log" | head -1 | sed 's| [^ ]*/| |')"
  tr -cs 'A-Za-z0-9.' '-' <<<"$text" | sed 's/^-//; s/-$//' | cut -c1-60
}

status=0
summary=()
for target in "${targets[@]}"; do
  work="$runs/$target"
  log="$work/fuzz.log"
  # A run that found something prints its figures twice; the last are the final ones.
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  corpus="$(find "$work/corpus" -type f | wc -l)"
  result=ok
  if [ "$(cat "$work/status")" != 0 ]; then
    status=1
    result="failed (exit $(cat "$work/status"))"
    for found in "$work"/artifacts/*; do
      [ -f "$found" ] || continue
      name="$(basename "$found")"  # crash-<sha1>, leak-, timeout-, oom-
      kind="${name%%-*}"
      why="$(reason "$log")"
      copy="$findings/$target-$kind${why:+-$why}-${name: -8}"
      cp "$found" "$copy"
      result="$kind: ${copy#"$root"/}"
    done
  fi
  summary+=("$(printf 'fuzz: %-14s %10s runs %7s exec/s %6s inputs in corpus  %s' "$target" \
    "${executions:-?}" "${speed:-?}" "$corpus" "$result")")
  if [ "$result" != ok ]; then
    echo "---- $target: the end of its log"
    grep -v '^#[0-9]' "$log" | tail -n 40
  fi
done
printf '%s\n' "${summary[@]}"
if [ "$status" != 0 ]; then
  echo "fuzz: a target failed; its log (build-fuzz/fuzz-runs/<target>/fuzz.log) has the report."
  echo "fuzz: add the found input to tests/fuzz/regressions/<target>/ once the fault is fixed."
fi
exit "$status"
