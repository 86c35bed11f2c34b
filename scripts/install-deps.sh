#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/deps.txt, or in the lists named on the command
# line (scripts/install-deps.sh scripts/deps-web.txt), that are not installed yet. Uses sudo when not run as root. Does nothing (and needs no network) when
# all are present.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# A list that cannot be read would otherwise read as one with nothing missing.
for list in "$@"; do
  if [ ! -r "$list" ] || [ -d "$list" ]; then
    echo "install-deps.sh: cannot read the package list '$list';" \
      "usage: scripts/install-deps.sh [LIST...]" >&2
    exit 2
  fi
done

missing=()
while read -r pkg; do
  pkg="${pkg%%#*}"
  pkg="$(echo "$pkg" | xargs)"
  [ -z "$pkg" ] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done < <(if [ $# -eq 0 ]; then cat "$here/deps.txt"; else cat "$@"; fi)

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then sudo="sudo"; else
    echo "error: need root (or sudo) to install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
