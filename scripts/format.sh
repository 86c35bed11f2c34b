#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format.
#   scripts/format.sh           rewrites the files that differ
#   scripts/format.sh --check   changes nothing; names each file that differs, and each include
#                               with ".." anywhere in its path, which would get around the
#                               layers' include roots; exit 1 if there is any
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
# Any other word would have been taken for a rewrite of every file.
if [ $# -gt 1 ] || { [ $# -eq 1 ] && [ "$1" != --check ]; }; then
  echo "format.sh: unknown option '$*'; usage: scripts/format.sh [--check]" >&2
  exit 2
fi
"$root/scripts/install-deps.sh"

# New files count before they are added, so a commit never carries an unformatted one.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ "${1:-}" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

status=0
# One run over every file; each violation names its file first.
differing="$(clang-format --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$differing" ]; then
  sed 's/$/: differs from .clang-format (scripts\/format.sh rewrites it)/' <<<"$differing"
  status=1
fi
# A ".." anywhere in an include's path, at its start or inside it ("platform/core/../../flow/X.h").
if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\.(/|[">])' "${files[@]}"; then
  echo "includes above climb with \"..\": write them from the include root (\"platform/core/Log.h\")"
  status=1
fi
exit $status
