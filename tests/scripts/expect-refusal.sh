#!/usr/bin/env bash
# Runs a script of scripts/ with a bad command line and passes when the script refuses it as a
# newcomer should be told: exit 2, nothing on standard output, and one line on standard error
# that holds WORD (the option or value it names) and the usage.
#   tests/scripts/expect-refusal.sh WORD SCRIPT [ARG...]
# The builders and installers the scripts start are replaced by stand-ins that fail at once, so
# a script that gets past its checks fails here in a moment instead of building or installing.
set -uo pipefail
word="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake ninja emcmake npm apt-get sudo clang-format clang-14 clang++-14 python3; do
  printf '#!/bin/sh\necho "stand-in: %s was started" >&2\nexit 97\n' "$tool" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# A parser that loops on a missing value never ends by itself.
PATH="$work/bin:$PATH" timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null
status=$?
fail() {
  echo "$1"
  echo "--- standard output:"; cat "$work/out"
  echo "--- standard error:"; cat "$work/err"
  exit 1
}
[ "$status" -eq 2 ] || fail "exit $status, not 2"
[ ! -s "$work/out" ] || fail "something on standard output"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -qF -- "$word" "$work/err" || fail "the line does not name '$word'"
grep -qF "usage: " "$work/err" || fail "the line gives no usage"
echo "refused in one line: $(cat "$work/err")"
