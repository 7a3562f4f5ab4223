#!/usr/bin/env bash
# Installs missing packages, builds Ravelin and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/ensure_packages.sh"
"$top/scripts/build.sh"
exec "${RAVELIN_BUILD_DIR:-$top/build}/src/ravelin" "$@"
