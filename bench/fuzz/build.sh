#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer into build/fuzz, and seeds
# their corpora from the test data. Not part of CI's build. Run a target with its corpus:
#   build/fuzz/image-file-fuzz build/fuzz/image-corpus -max_total_time=60
#   build/fuzz/sound-file-fuzz build/fuzz/sound-corpus -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/fuzz
mkdir -p "$out/image-corpus" "$out/sound-corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/SoundFileFuzz.cpp source/platform/audio/SndfileSampleSource.cpp \
    $(pkg-config --cflags --libs sndfile) -o "$out/sound-file-fuzz"
cp data/unitTest/sound/Sawtooth.wav "$out/sound-corpus/"
sources=(source/rendering/ImageFile.cpp source/rendering/ImageHeader.cpp source/rendering/Pixel.cpp
         source/rendering/Bottlenecks.cpp source/platform/DataDirectory.cpp source/platform/Files.cpp
         source/platform/Log.cpp source/platform/SystemPath.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/ImageFileFuzz.cpp "${sources[@]}" $(pkg-config --cflags --libs IL ILU) \
    -o "$out/image-file-fuzz"
# Each seed is a test image behind the byte that picks its format.
seed() { { printf "\\x$1"; cat "$2"; } >"$out/image-corpus/$(basename "$2")"; }
seed 00 data/unitTest/Test.jpg
seed 01 data/unitTest/Icon48.png
seed 02 data/unitTest/Icon16.psd
seed 03 data/unitTest/Icon16.tif
