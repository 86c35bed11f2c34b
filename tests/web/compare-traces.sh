#!/usr/bin/env bash
# The simulator built for the browser's engine, under node, against the native one: each script
# must give the same trace and the same standard error, byte for byte.
#   compare-traces.sh NATIVE_SIM WEB_SIM_JS SCRIPT... [--all-drawings]
# --all-drawings adds a script that traces the solution of each of the 85 drawings in turn.
set -euo pipefail
native="$1"
web="$2"
shift 2
if [ ! -x "$native" ]; then
  echo "the native simulator $native is missing: build it first (cmake --build build)" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

scripts=()
for arg in "$@"; do
  if [ "$arg" = --all-drawings ]; then
    for n in $(seq 1 85); do printf 'level %d\ntrace-solution\nwait 1\ndump\n' "$n"; done \
      > "$scratch/all-drawings.sim"
    scripts+=("$scratch/all-drawings.sim")
  else
    scripts+=("$arg")
  fi
done

failed=0
for script in "${scripts[@]}"; do
  name="$(basename "$script" .sim)"
  # One data directory, emptied before each run: its path may appear in what they write.
  rm -rf "$scratch/data"
  "$native" --data-dir "$scratch/data" "$script" > "$scratch/$name.native" \
    2> "$scratch/$name.native.err" || true
  rm -rf "$scratch/data"
  node "$web" --data-dir "$scratch/data" "$script" > "$scratch/$name.web" \
    2> "$scratch/$name.web.err" || true
  for stream in "" .err; do
    if ! cmp -s "$scratch/$name.native$stream" "$scratch/$name.web$stream"; then
      echo "$script: the web build's ${stream:+standard error}${stream:-trace} differs from the native one:"
      diff "$scratch/$name.native$stream" "$scratch/$name.web$stream" | head -20
      failed=1
    fi
  done
  if [ ! -s "$scratch/$name.native" ]; then
    echo "$script: the native simulator wrote no trace"
    failed=1
  fi
  echo "$script: $(wc -l < "$scratch/$name.native") trace lines"
done
exit "$failed"
