#!/usr/bin/env bash
# Runs one of the README's examples as written (from the repository's root) and checks that it
# exits 0 and that its output (standard output and error together) matches a pattern.
#   run-example.sh PATTERN COMMAND [ARG...]
set -uo pipefail
pattern="$1"
shift
output="$("$@" 2>&1)"
status=$?
if [ $status -ne 0 ]; then
  printf '%s\nexit status %d: %s\n' "$output" "$status" "$*" >&2
  exit 1
fi
if ! grep -Eq -- "$pattern" <<<"$output"; then
  printf '%s\nno line matches /%s/: %s\n' "$output" "$pattern" "$*" >&2
  exit 1
fi
