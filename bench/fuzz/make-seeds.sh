#!/usr/bin/env bash
# Makes the fuzz targets' seed inputs that come from the test data again, into their kept folders
# under bench/fuzz/corpus/. The same data gives the same bytes; the other kept inputs (those
# written by hand and those that once failed) stay as they are.
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus=bench/fuzz/corpus
cp data/unitTest/TestShow.zes "$corpus/reader-fuzz/"
# The show files that open, one of them also gzip-compressed as the page may save it.
cp data/unitTest/TestShow.zes data/unitTest/TestShow2Good.zes "$corpus/show-file-fuzz/"
gzip -9 -n -c data/unitTest/TestShow.zes >"$corpus/show-file-fuzz/TestShow.zes.gz"
cp data/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt "$corpus/definition-fuzz/"
# Each seed is a definition behind the byte that picks the config string and the bindings.
for text in data/unitTest/definitions/*.txt; do
    for flags in 00 01 03; do
        { printf "\\x$flags"; cat "$text"; } >"$corpus/configure-fuzz/$(basename "$text" .txt)-$flags"
    done
done
cp data/unitTest/sound/Sawtooth.wav "$corpus/sound-file-fuzz/"
# Each seed is a test image behind the byte that picks its format.
seed() { { printf "\\x$1"; cat "$2"; } >"$corpus/image-file-fuzz/$(basename "$2")"; }
seed 00 data/unitTest/Test.jpg
seed 00 data/unitTest/CmykBlackRed.jpg
seed 00 data/unitTest/AdobeCmykBlackRed.jpg
seed 01 data/unitTest/Icon48.png
seed 02 data/unitTest/Icon16.psd
seed 03 data/unitTest/Icon16.tif
seed 03 data/unitTest/StraightAlpha.tif
