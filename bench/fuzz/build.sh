#!/usr/bin/env bash
# Builds the libFuzzer targets with the fuzz preset (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz, and seeds their corpora from the test data. Not
# part of CI's build. A new target is one fw_add_fuzzer line in bench/fuzz/CMakeLists.txt and its
# seeds here. Run a target with its corpus:
#   build/fuzz/image-file-fuzz build/fuzz/image-corpus -max_total_time=60
#   build/fuzz/sound-file-fuzz build/fuzz/sound-corpus -max_total_time=60
#   build/fuzz/reader-fuzz build/fuzz/reader-corpus -max_total_time=60
#   build/fuzz/definition-fuzz build/fuzz/definition-corpus -max_total_time=60
#   build/fuzz/configure-fuzz build/fuzz/configure-corpus -max_total_time=60
#   build/fuzz/sob-instance-fuzz build/fuzz/sob-instance-corpus -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/install-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
out=build/fuzz
mkdir -p "$out/image-corpus" "$out/sound-corpus" "$out/reader-corpus" "$out/definition-corpus" \
         "$out/configure-corpus" "$out/sob-instance-corpus"
cp data/unitTest/TestShow.zes "$out/reader-corpus/"
cp data/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt \
    "$out/definition-corpus/"
# Each seed is a definition behind the byte that picks the config string and the bindings.
for text in data/unitTest/definitions/*.txt; do
    for flags in 00 01 03; do
        { printf "\\x$flags"; cat "$text"; } >"$out/configure-corpus/$(basename "$text" .txt)-$flags"
    done
done
# A config string that sets every kind of setting, and a component list with an include.
printf '(sobInstance (sobDef 0) (randomSeed 131) (childSobInstanceIdList 4 5) (variation
  (:trailDuration 9)) (:trailColor #(0 255 0)) (:fountainAngle #(1 1 0)) (:fountainSpeed 2)
  (:launchPosition #(-20 0 0)) (:maxVisibleSteps 30) (:pathCustomizedByUser true))' \
    >"$out/sob-instance-corpus/pcs"
printf '((numComponents 2) (component 0 (zeb 512 3)) (component 1 (zeb 7 1))
  (include "unitTestShellDef.txt"))' >"$out/sob-instance-corpus/components"
cp data/unitTest/sound/Sawtooth.wav "$out/sound-corpus/"
# Each seed is a test image behind the byte that picks its format.
seed() { { printf "\\x$1"; cat "$2"; } >"$out/image-corpus/$(basename "$2")"; }
seed 00 data/unitTest/Test.jpg
seed 01 data/unitTest/Icon48.png
seed 02 data/unitTest/Icon16.psd
seed 03 data/unitTest/Icon16.tif
