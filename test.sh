#!/usr/bin/env bash
# Installs missing packages, builds Ravelin with its tests and runs them all.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$top/scripts/ensure_packages.sh"
"$top/scripts/build.sh"
cd "${RAVELIN_BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "$(nproc)"
