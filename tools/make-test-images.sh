#!/usr/bin/env bash
# Makes the self-tests' image files in data/unitTest again with the system's own code.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target make-test-images
mkdir -p data/unitTest
build/release/make-test-images data/unitTest
