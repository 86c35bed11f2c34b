#!/usr/bin/env bash
# Pictures the README shows, drawn by the desktop game on the offscreen driver, each run from a
# fresh install:
# - docs/shots/NAME.png: docs/shots/NAME.sim at 540 x 960. A script may name the frame to picture
#   in a comment line "# shot-frame: N"; otherwise its last frame.
# - docs/screens/PHONE-THEME.png: a contact sheet of every screen a player can reach (the layout
#   test's tests/fixtures/screens/*.sim, last frame) on two phones, 360x640 dp at 2 pixels a dp
#   and 412x915 dp at 2.625, in the dark and the light theme.
#   scripts/screenshots.sh            every shot and every sheet
#   scripts/screenshots.sh --sheets   the sheets only
#   scripts/screenshots.sh NAME...    those shots only
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="$root/docs/shots"
screens="$root/tests/fixtures/screens"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

names=()
sheets=0
if [ $# -eq 0 ]; then
  for script in "$shots"/*.sim; do names+=("$(basename "$script" .sim)"); done
  sheets=1
fi
usage="usage: scripts/screenshots.sh [--sheets] [NAME...]"
for arg in "$@"; do
  case "$arg" in
    --sheets) sheets=1 ;;
    -*) echo "screenshots.sh: unknown option '$arg'; $usage" >&2
        exit 2 ;;
    *) [ -f "$shots/$arg.sim" ] || {
         echo "screenshots.sh: there is no shot '$arg' (docs/shots/$arg.sim); $usage" >&2
         exit 2
       }
       names+=("$arg") ;;
  esac
done

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DPATHLET_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs" --target pathlet pathlet-contact-sheet

for name in "${names[@]}"; do
  script="$shots/$name.sim"
  frame="$(sed -n 's/^# shot-frame: \([0-9]*\)$/\1/p' "$script")"
  data="$(mktemp -d)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/pathlet" --data-dir "$data" \
    --size 540x960 --script "$script" --screenshot "$shots/$name.png" --frames "${frame:-1000000}"
  rm -rf "$data"
  echo "$shots/$name.png"
done
[ "$sheets" -eq 1 ] || exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export root screens work

# The first-run store the layout test (tests/sim/SimScreenLayoutTest.cpp, ThemePrelude) gives
# every screen, with the theme already chosen: 1 dark, 0 light.
prelude() {
  printf 'set-pref %s\n' IsDefaultValuesInitialized\ 1 "IsDarkMode $1" IsModeInitialized\ 1 \
    IsModeChosen\ 1 IsSound\ 1 IsHaptics\ 1 currentLevel\ 0 CurrentLevelNumber\ 1 \
    CurrentLevelNumberForAd\ 1
}

# One screen on one phone in one theme, to $work/PHONE-THEME/SCREEN.png. The prelude and the
# screen's script reach the game on its standard input, read in the screens' folder so that the
# script's relative paths (remote-config FILE) name the files beside it.
play_screen() {
  local screen="$1" phone="$2" pixels="$3" density="$4" theme="$5" dark="$6"
  local data out="$work/$phone-$theme/$screen.png" log="$work/$phone-$theme/$screen.log"
  data="$(mktemp -d "$work/data.XXXXXX")"
  if ! (cd "$screens" && { prelude "$dark"; cat "$screen.sim"; } |
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/pathlet" --data-dir "$data" \
      --screen "$pixels" --density "$density" --script - --screenshot "$out" \
      --frames 1000000 >"$log" 2>&1); then
    # The game counts the prelude's lines too.
    echo "screenshots.sh: $screen on $phone, $theme: $(tail -n 1 "$log")" \
      "(after $(prelude "$dark" | wc -l) lines of prelude)" >&2
    return 1
  fi
  rm -rf "$data"
}
export -f prelude play_screen

phones=("360x640 720x1280 2" "412x915 1082x2402 2.625")
themes=("dark 1" "light 0")
mapfile -t list < <(cd "$screens" && ls -- *.sim | sed 's/\.sim$//')
for phone in "${phones[@]}"; do
  for theme in "${themes[@]}"; do
    read -r p _ <<<"$phone"
    read -r t _ <<<"$theme"
    mkdir -p "$work/$p-$t"
    for screen in "${list[@]}"; do echo "$screen $phone $theme"; done
  done
done | xargs -P "$jobs" -n 6 bash -c 'play_screen "$@"' _

mkdir -p "$root/docs/screens"
for phone in "${phones[@]}"; do
  for theme in "${themes[@]}"; do
    read -r p _ <<<"$phone"
    read -r t _ <<<"$theme"
    cells=()
    for screen in "${list[@]}"; do cells+=("$work/$p-$t/$screen.png:$screen"); done
    "$root/build/pathlet-contact-sheet" "$root/docs/screens/$p-$t.png" --columns 4 --width 240 \
      "${cells[@]}"
    echo "$root/docs/screens/$p-$t.png"
  done
done
