#!/usr/bin/env bash
# Builds Pathlet for the browser into build-web/ (Emscripten) and serves the site it makes,
# build-web/site, with Python's own web server. Installs missing Debian packages and the web
# build's npm packages first.
#   scripts/web.sh                  build, then serve on http://127.0.0.1:8000/
#   scripts/web.sh --port N         serve on port N
#   scripts/web.sh --host ADDRESS   serve on ADDRESS; 0.0.0.0 is every address of this machine,
#                                   for a phone on the same network (see docs/browser.md, "On a phone")
#   scripts/web.sh --no-serve       build only
# Builds with CMAKE_BUILD_PARALLEL_LEVEL jobs when set, else one a core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

usage="usage: scripts/web.sh [--port N] [--host ADDRESS] [--no-serve]"
port=8000
host=127.0.0.1
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port | --host)
      if [ $# -lt 2 ]; then
        echo "web.sh: $1 needs a value; $usage" >&2
        exit 2
      fi
      if [ "$1" = --port ]; then port="$2"; else host="$2"; fi
      shift 2
      ;;
    --no-serve)
      serve=0
      shift
      ;;
    -h | --help)
      sed -n '2,10s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
      exit 0
      ;;
    *)
      echo "web.sh: unknown option '$1'; $usage" >&2
      exit 2
      ;;
  esac
done
if ! [[ "$port" =~ ^[1-9][0-9]{0,4}$ ]] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port takes a port number from 1 to 65535, not '$port'; $usage" >&2
  exit 2
fi
if [ -z "$host" ]; then
  echo "web.sh: --host takes an address (127.0.0.1, 0.0.0.0, ...), not ''; $usage" >&2
  exit 2
fi
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" "$root/scripts/deps-web.txt"
# npm comes with node on most machines; Debian ships it as a package of its own.
command -v npm >/dev/null || "$root/scripts/install-deps.sh" <(echo npm)
# SQLite's amalgamation for the module and the browser tests' driver, as the lock file pins
# them; again only when the lock file changed since the last install.
if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
  [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
  (cd "$root/web" && npm ci --ignore-scripts --no-audit --no-fund)
fi

export NODE_PATH=/usr/share/nodejs
flags=(-DPATHLET_WERROR=ON -DCMAKE_BUILD_TYPE=Release)
# CI builds from a clean clone each time: a folder as one file, as the native builds do there,
# and the compiler's lighter optimisation (the module's link still shrinks it with -Oz): a fifth
# less compile time for the same tests.
[ "${PATHLET_CI:-}" = 1 ] && flags+=(-DPATHLET_UNITY=ON "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG")
# emcmake would have CMake start node with a flag for threads that current node refuses.
# Its own compile_commands.json, for an editor to read the browser-only sources with the
# browser's flags (the native build's lists none of them).
emcmake cmake -S "$root" -B "$root/build-web" -G Ninja "${flags[@]}" \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" >/dev/null
ninja -C "$root/build-web" -j "$jobs"
echo "The site is in $root/build-web/site"
[ "$serve" -eq 1 ] || exit 0

echo "Serving Pathlet on http://$host:$port/ (Ctrl-C stops)"
if [ "$host" = "0.0.0.0" ]; then
  for address in $(hostname -I 2>/dev/null); do
    [[ "$address" == *:* ]] || echo "  from another device: http://$address:$port/"
  done
fi
exec python3 -m http.server "$port" --bind "$host" --directory "$root/build-web/site"
