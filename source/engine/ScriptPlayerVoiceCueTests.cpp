// Tests of the voice-cue track: which cues a step plays, the cursor that rewinds when the show
// goes back and passes over what a seek forward skipped, and the entries that never play.
#include <cstring>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/ScriptPlayerFixture.h"
#include "engine/SoundPlayerFixture.h"
#include "platform/audio/FakeAudioObjects.h"
#include "values/UvalReader.h"

namespace {

// The fake environment, keeping every effect stream with the name it was opened for. A sound's
// first play opens its one stream; later plays reuse it, as a fake stream never plays on.
class CueRecordingEnv : public FakeSoundPlayerEnv {
public:
    audiere::OutputStream* openSound(audiere::AudioDevice* device, audiere::SampleSource* source,
                                     bool streaming) override {
        audiere::OutputStream* stream = FakeSoundPlayerEnv::openSound(device, source, streaming);
        if (stream != nullptr) sounds_.push_back({lastFileName, lastOutputStream});
        return stream;
    }

    // How often the sound of the name was played.
    [[nodiscard]] int32_t plays(const char* name) const {
        const std::string suffix = std::string("sound/") + name;
        for (const Sound& sound : sounds_) {
            const std::string& file = sound.file;
            if (file.size() >= suffix.size() &&
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return sound.stream->playCount;
            }
        }
        return 0;
    }
    [[nodiscard]] int32_t allPlays() const {
        int32_t total = 0;
        for (const Sound& sound : sounds_) total += sound.stream->playCount;
        return total;
    }

private:
    struct Sound {
        std::string file;
        FakeOutputStream* stream;
    };
    std::vector<Sound> sounds_;
};

}  // namespace

// A playing test player whose sound player takes the recording environment.
struct ScriptPlayerVoiceCuesFixture : ScriptPlayerFixture {
    CueRecordingEnv env;
    ScriptPlayer* player = nullptr;

    void setUp() override {
        ScriptPlayerFixture::setUp();
        SetDefaultSoundPlayerEnv(&env);
        player = NewTestScriptPlayer();
        player->setUpdateMode(ScriptPlayerPlay);
    }
    void tearDown() override {
        DeleteTestScriptPlayer(player);
        SetDefaultSoundPlayerEnv(nullptr);
        ScriptPlayerFixture::tearDown();
    }

    // The player keeps copies of the trees read from the texts.
    void cues(const wchar_t* sounds, const wchar_t* track) {
        Uval* soundTree = NewTreeFromWcs(sounds);
        Uval* trackTree = NewTreeFromWcs(track);
        CHECK(soundTree != nullptr && trackTree != nullptr);
        CHECK_EQUAL(0, player->setOverlayTrees(soundTree, trackTree));
        FreeUval(&soundTree);
        FreeUval(&trackTree);
    }
    // The time of the entry under the cursor, -1 at the end of the track.
    [[nodiscard]] int32_t cursorTime() const {
        const Uval* entry = player->cueCursor();
        return entry != nullptr ? entry->listValue()->intValue() : -1;
    }
};

namespace {

constexpr wchar_t kSounds[] = L"(\"a.mp3\" \"b.mp3\" \"c.mp3\")";

}  // namespace

TEST_F(ScriptPlayerVoiceCues, CuesPlayAtTheirSteps) {
    cues(kSounds, L"((0 0) (90 1) (90.0 2))");
    player->step();
    CHECK_EQUAL(1, env.plays("a.mp3"));
    CHECK_EQUAL(1, env.allPlays());
    CHECK_EQUAL(0, player->lastCueStep());
    CHECK_EQUAL(90, cursorTime());
    player->step();
    CHECK_EQUAL(1, env.plays("b.mp3"));
    CHECK_EQUAL(1, env.plays("c.mp3"));
    CHECK_EQUAL(1, player->lastCueStep());
    CHECK_EQUAL(-1, cursorTime());
    player->step();
    CHECK_EQUAL(3, env.allPlays());
}

TEST_F(ScriptPlayerVoiceCues, GoingBackRewindsTheTrack) {
    cues(kSounds, L"((0 0) (90 1) (90 2))");
    player->step();
    player->step();
    player->playVoiceCues(0);
    CHECK_EQUAL(2, env.plays("a.mp3"));
    CHECK_EQUAL(1, env.plays("b.mp3"));
    CHECK_EQUAL(0, player->lastCueStep());
    CHECK_EQUAL(90, cursorTime());
    // The same step again counts as going back.
    player->playVoiceCues(0);
    CHECK_EQUAL(3, env.plays("a.mp3"));
}

TEST_F(ScriptPlayerVoiceCues, SeekForwardPassesOverTheCuesItSkipped) {
    cues(kSounds, L"((0 0) (90 1) (450 2) (900 0))");
    player->playVoiceCues(5);
    CHECK_EQUAL(0, env.plays("a.mp3"));
    CHECK_EQUAL(0, env.plays("b.mp3"));
    CHECK_EQUAL(1, env.plays("c.mp3"));
    CHECK_EQUAL(5, player->lastCueStep());
    CHECK_EQUAL(900, cursorTime());
}

// A negative time, an index beyond the sounds and a sound that is no string play nothing; the
// cursor passes them all the same.
TEST_F(ScriptPlayerVoiceCues, BadEntriesNeverPlay) {
    cues(L"(\"a.mp3\" \"b.mp3\" 3 cue)", L"((-90 0) (0 7) (0 2) (0 3) 12 (90 1))");
    player->step();
    CHECK_EQUAL(0, env.allPlays());
    CHECK_EQUAL(0, player->lastCueStep());
    CHECK_EQUAL(90, player->time());
    player->step();
    CHECK_EQUAL(1, player->lastCueStep());
    CHECK_EQUAL(1, env.plays("b.mp3"));
    CHECK_EQUAL(1, env.allPlays());
    CHECK_EQUAL(nullptr, player->cueCursor());
}

TEST_F(ScriptPlayerVoiceCues, WithoutASoundPlayerTheCursorMovesOn) {
    cues(kSounds, L"((0 0) (90 1))");
    player->releaseSoundPlayer();
    player->step();
    player->step();
    CHECK_EQUAL(1, player->lastCueStep());
    CHECK_EQUAL(nullptr, player->cueCursor());
    CHECK_EQUAL(0, player->setOverlayTrees(nullptr, nullptr));
    CHECK_EQUAL(-1, player->lastCueStep());
    CHECK_EQUAL(nullptr, player->cueCursor());
    player->step();
    CHECK_EQUAL(-1, player->lastCueStep());
}
