#!/usr/bin/env bash
# Builds the example generator and writes the example projects, with their
# index, into resources/examples/ (the files the repository keeps).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${RAVELIN_BUILD_DIR:-$top/build}"
cmake --build "$build" --target ravelin_make_examples
"$build/tools/ravelin_make_examples" "$top/resources/examples"
