// make-test-sound: writes the audio tests' sound (data/unitTest/sound/Sawtooth.wav): the frames the
// tests expect, as a 16-bit mono WAV file through libsndfile, the library the system decodes
// sounds with.
//
//   make-test-sound FILE
#include <sndfile.h>

#include <cstdio>

#include "platform/audio/AudioTestHelpers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-sound FILE\n");
        return 2;
    }
    if (!WriteSawtoothAs(argv[1], SF_FORMAT_WAV | SF_FORMAT_PCM_16)) {
        std::fprintf(stderr, "make-test-sound: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
