#!/usr/bin/env bash
# Builds Pathlet and starts the desktop game. Installs missing Debian packages first.
# Arguments are passed to the game (for example --level 3, --data-dir DIR, --help), which judges
# them itself. Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else one a core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DPATHLET_WERROR=ON >/dev/null
cmake --build "$root/build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target pathlet
exec "$root/build/pathlet" "$@"
