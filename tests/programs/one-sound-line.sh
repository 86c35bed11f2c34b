#!/usr/bin/env bash
# Starts the desktop game on SDL's ALSA driver for a few frames and passes when all it says on
# standard error is its own one line about the sound device: on a machine without a sound card,
# "no audio device ...; playing silently", and no line of alsa-lib's own.
#   tests/programs/one-sound-line.sh PATHLET
set -uo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa "$1" --data-dir "$work/data" --frames 5 \
  >/dev/null 2>"$work/err"
status=$?
if [ "$status" -ne 0 ] || [ "$(wc -l <"$work/err")" -ne 1 ] ||
  ! grep -q '^\[info\] Sound: ' "$work/err"; then
  echo "exit $status; standard error, where one line about the sound device was due:"
  cat "$work/err"
  exit 1
fi
cat "$work/err"
