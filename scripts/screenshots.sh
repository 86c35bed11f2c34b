#!/usr/bin/env bash
# Pictures the README shows: each docs/shots/NAME.sim played by the desktop game on the
# offscreen driver, from a fresh install, written to docs/shots/NAME.png at 540 x 960. A script
# may name the frame to picture in a comment line "# shot-frame: N"; otherwise its last frame.
#   scripts/screenshots.sh [NAME...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DPATHLET_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target pathlet
shots="$root/docs/shots"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for script in "$shots"/*.sim; do names+=("$(basename "$script" .sim)"); done
fi
for name in "${names[@]}"; do
  script="$shots/$name.sim"
  frame="$(sed -n 's/^# shot-frame: \([0-9]*\)$/\1/p' "$script")"
  data="$(mktemp -d)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/pathlet" --data-dir "$data" \
    --size 540x960 --script "$script" --screenshot "$shots/$name.png" --frames "${frame:-1000000}"
  rm -rf "$data"
  echo "$shots/$name.png"
done
