#!/usr/bin/env bash
# Installs missing packages, builds Ravelin and starts it. Without a display
# (no X11 or Wayland session) the program runs on a virtual X server.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/ensure_packages.sh"
"$top/scripts/build.sh"
program="${RAVELIN_BUILD_DIR:-$top/build}/src/ravelin"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
