#!/usr/bin/env bash
# Runs a program with an option that only asks (--help, --version) and passes when it exits 0,
# prints on standard output what was asked (PATTERN, an extended regular expression), and
# writes nothing: its working directory, home, data folder and temporary folder stay empty.
#   tests/programs/writes-nothing.sh PATTERN PROGRAM OPTION
set -uo pipefail
pattern="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/cwd" "$work/home" "$work/data" "$work/tmp"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp" \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$@" >"$work/out" 2>"$work/err" \
  </dev/null)
status=$?
fail() {
  echo "$1"
  echo "--- standard output:"; cat "$work/out"
  echo "--- standard error:"; cat "$work/err"
  exit 1
}
[ "$status" -eq 0 ] || fail "exit $status, not 0"
grep -Eq -- "$pattern" "$work/out" || fail "no line of standard output matches /$pattern/"
written="$(cd "$work" && find cwd home data tmp -mindepth 1)"
[ -z "$written" ] || fail "it wrote: $(tr '\n' ' ' <<<"$written")"
echo "$(basename "$1") $2: exit 0, nothing written"
