#!/usr/bin/env bash
# Makes the icons of the player controls in data/icons again with the system's own code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target make-icons
mkdir -p data/icons
build/release/make-icons data/icons
