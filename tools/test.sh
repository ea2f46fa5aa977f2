#!/usr/bin/env bash
# Installs what the build needs, builds a preset (release unless named) and runs the self-test
# suite. Extra arguments go to fireworks-selftest.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
if [[ $# -gt 0 && "$1" == --preset=* ]]; then
    preset=${1#--preset=}
    shift
fi
bash tools/install-packages.sh
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake --preset "$preset" -DFW_WERROR=$werror >/dev/null
cmake --build --preset "$preset"
"build/$preset/fireworks-selftest" "$@"
