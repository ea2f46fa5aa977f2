#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer into build/fuzz, and seeds
# their corpora from the test data. Not part of CI's build. Run a target with its corpus:
#   build/fuzz/image-file-fuzz build/fuzz/image-corpus -max_total_time=60
#   build/fuzz/sound-file-fuzz build/fuzz/sound-corpus -max_total_time=60
#   build/fuzz/reader-fuzz build/fuzz/reader-corpus -max_total_time=60
#   build/fuzz/definition-fuzz build/fuzz/definition-corpus -max_total_time=60
#   build/fuzz/configure-fuzz build/fuzz/configure-corpus -max_total_time=60
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build/fuzz
mkdir -p "$out/image-corpus" "$out/sound-corpus" "$out/reader-corpus" "$out/definition-corpus" \
         "$out/configure-corpus"
reader_sources=(source/values/UvalLexer.cpp source/values/UvalReader.cpp source/values/ParseError.cpp
                source/values/UvalPrinter.cpp source/values/FloatText.cpp source/values/UvalText.cpp
                source/values/Uval.cpp source/values/UvalStrings.cpp source/values/Symbol.cpp
                source/values/SymbolTable.cpp source/values/IntHashTable.cpp
                source/values/Utf8Checks.cpp source/values/TextEncoding.cpp
                source/values/WellKnownSymbols.cpp source/values/CodePage.cpp
                source/values/Utf8Codec.cpp source/values/SingleByteCodePage.cpp
                source/values/IconvCodePage.cpp source/platform/GrowBuffer.cpp
                source/platform/Log.cpp source/platform/LogFile.cpp source/platform/Paths.cpp
                source/platform/DataDirectory.cpp source/platform/SystemPath.cpp
                source/platform/FileDescriptor.cpp source/platform/ProcessHelpers.cpp
                source/platform/Files.cpp source/platform/Compression.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/ReaderFuzz.cpp "${reader_sources[@]}" -lz -o "$out/reader-fuzz"
cp data/unitTest/TestShow.zes "$out/reader-corpus/"
# The definition code with the values and platform code it stands on (no tests).
definition_sources=($(ls source/values/*.cpp source/definitions/*.cpp |
                      grep -v -E 'Tests?\.cpp$|UnitTest\.cpp$|TestPredicates')
                    source/platform/GrowBuffer.cpp source/platform/Log.cpp
                    source/platform/LogFile.cpp source/platform/Paths.cpp
                    source/platform/DataDirectory.cpp source/platform/SystemPath.cpp
                    source/platform/FileDescriptor.cpp source/platform/ProcessHelpers.cpp
                    source/platform/Files.cpp source/platform/Compression.cpp
                    source/simulation/Vec3.cpp source/simulation/ScalarMath.cpp
                    source/simulation/CyclePatterns.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/DefinitionFuzz.cpp "${definition_sources[@]}" -lz -o "$out/definition-fuzz"
cp data/zeb/zeb000xxxxxx/zeb000000xxx/zeb000000000/zeb000000000-0001.txt \
    "$out/definition-corpus/"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/ConfigureFuzz.cpp "${definition_sources[@]}" -lz -o "$out/configure-fuzz"
# Each seed is a definition behind the byte that picks the config string and the bindings.
for text in data/unitTest/definitions/*.txt; do
    for flags in 00 01 03; do
        { printf "\\x$flags"; cat "$text"; } >"$out/configure-corpus/$(basename "$text" .txt)-$flags"
    done
done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/SoundFileFuzz.cpp source/platform/audio/SndfileSampleSource.cpp \
    $(pkg-config --cflags --libs sndfile) -o "$out/sound-file-fuzz"
cp data/unitTest/sound/Sawtooth.wav "$out/sound-corpus/"
# The image decoders log through the platform layer, which the reader's list already holds.
sources=(source/rendering/ImageFile.cpp source/rendering/ImageHeader.cpp source/rendering/Pixel.cpp
         source/rendering/Bottlenecks.cpp "${reader_sources[@]}")
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -Isource \
    bench/fuzz/ImageFileFuzz.cpp "${sources[@]}" $(pkg-config --cflags --libs IL ILU) -lz \
    -o "$out/image-file-fuzz"
# Each seed is a test image behind the byte that picks its format.
seed() { { printf "\\x$1"; cat "$2"; } >"$out/image-corpus/$(basename "$2")"; }
seed 00 data/unitTest/Test.jpg
seed 01 data/unitTest/Icon48.png
seed 02 data/unitTest/Icon16.psd
seed 03 data/unitTest/Icon16.tif
