#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz. bench/fuzz/run.sh then runs them over their kept
# inputs and fresh; one target by hand, from its kept inputs:
#   build/fuzz/reader-fuzz NEW-FOLDER bench/fuzz/corpus/reader-fuzz -max_total_time=60
# A new target is its fw_add_fuzzer line in bench/fuzz/CMakeLists.txt and its folder of seeds,
# bench/fuzz/corpus/<name>/ (made by bench/fuzz/make-seeds.sh when they come from the test data).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-packages.sh
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON
cmake --preset fuzz -DFW_WERROR=$werror >/dev/null
cmake --build --preset fuzz
