// Tests of the player's command line: each option read into its field, the modes, and each
// error with its message.
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "PlayerArguments.h"

namespace {

// Copies the literals into strings the vector owns. The parser takes a span, so the vector has to
// live for the length of the call.
std::vector<std::string> Words(std::initializer_list<const char*> words) {
    return {words.begin(), words.end()};
}

}  // namespace

// Holds nothing of its own: the parser keeps no state from one call to the next, so there is
// nothing to set up or put back.
struct PlayerArgumentsFixture : TestFixture {};

// Puts all the options of a recording on one line with the show last. This also checks how far the
// parser steps after each option: stepping short after --posters would take the folder "posters"
// as the show and refuse Demo.zes as a second one.
TEST_F(PlayerArguments, ReadEachOption) {
    const auto words = Words({"--record", "out.avi", "--width", "320", "--to", "2.5", "--audio",
                              "out.wav", "--posters", "3", "posters", "Demo.zes"});
    const ParsedPlayerArguments parsed = ParsePlayerArguments(words);
    // An empty error is the sign of success, so it is checked before the fields: a failed parse
    // would give default arguments.
    CHECK_EQUAL("", parsed.error.c_str());
    const PlayerArguments& a = parsed.arguments;
    CHECK(a.mode == PlayerMode::Record);
    CHECK_EQUAL("out.avi", a.videoPath.c_str());
    // 320 is 5 times 64, so it passes the check of the step.
    CHECK_EQUAL(320, a.width);
    // 2.5 has an exact binary form, so comparing with == is sound here.
    CHECK(a.toSeconds == 2.5);
    CHECK_EQUAL("out.wav", a.audioPath.c_str());
    CHECK_EQUAL(3, a.posterCount);
    CHECK_EQUAL("posters", a.posterFolder.c_str());
    CHECK_EQUAL("Demo.zes", a.showPath.c_str());

    // The window's option needs a line of its own, since it is refused together with --record.
    const auto window = Words({"--quit-after", "2", "Demo.zes"});
    const ParsedPlayerArguments played = ParsePlayerArguments(window);
    CHECK_EQUAL("", played.error.c_str());
    CHECK(played.arguments.mode == PlayerMode::Window);
    CHECK(played.arguments.quitAfterSeconds == 2.0);
    CHECK_EQUAL("Demo.zes", played.arguments.showPath.c_str());
}

TEST_F(PlayerArguments, ModesAndDefaults) {
    // The words of a command line with the mode, show path and video path expected from them; an
    // empty text stands for one not given.
    struct Case {
        std::vector<std::string> words;
        PlayerMode mode;
        const char* show;
        const char* video;
    };
    // Beside the plain modes these pin the order of things: help is given although an unknown
    // option follows it, "-" is taken as a video's name and not as an option, and the show may
    // stand before or after --record.
    const Case cases[] = {
        {Words({}), PlayerMode::Window, "", ""},
        {Words({"show.zes"}), PlayerMode::Window, "show.zes", ""},
        {Words({"--help"}), PlayerMode::Help, "", ""},
        {Words({"-h", "--bogus"}), PlayerMode::Help, "", ""},
        {Words({"--version"}), PlayerMode::Version, "", ""},
        {Words({"--record", "-", "a.zes"}), PlayerMode::Record, "a.zes", "-"},
        {Words({"a.zes", "--record", "f.ppm"}), PlayerMode::Record, "a.zes", "f.ppm"},
        {Words({"--record", "F.avi", "a.zes"}), PlayerMode::Record, "a.zes", "F.avi"},
    };
    for (const Case& c : cases) {
        const ParsedPlayerArguments parsed = ParsePlayerArguments(c.words);
        CHECK_EQUAL("", parsed.error.c_str());
        CHECK(parsed.arguments.mode == c.mode);
        CHECK_EQUAL(c.show, parsed.arguments.showPath.c_str());
        CHECK_EQUAL(c.video, parsed.arguments.videoPath.c_str());
        // What is not given keeps its default: the whole show at 1280 pixels, no posters.
        CHECK_EQUAL(1280, parsed.arguments.width);
        // The default is never computed, only left in place, so an exact comparison with zero
        // holds.
        CHECK(parsed.arguments.toSeconds == 0.0);
        CHECK_EQUAL(0, parsed.arguments.posterCount);
        CHECK(parsed.arguments.quitAfterSeconds == 0.0);
    }
}

// Compares whole messages, so a reworded message or a changed limit in the parser has to be
// changed here as well.
TEST_F(PlayerArguments, EachErrorHasItsMessage) {
    // A command line and the one error it must give. Where a line has more than one thing wrong,
    // the first one the parser meets is the one reported.
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // The widths probe each check apart: 100 is in range but no multiple of 64, 0 is a multiple
    // but below the range, 7744 is 121 times 64 but above 7680, "-64" fails on its sign and the 14
    // digits on their length. For the seconds, "1e3" and "nan" fail on their letters and "1.2.3"
    // on its second point. Counts of 0 and 101 lie just outside 1 to 100.
    const Case cases[] = {
        {Words({"--play"}), "unknown option --play"},
        {Words({"a.zes", "b.zes"}), "one show at a time: b.zes"},
        {Words({""}), "an empty argument names no show"},
        {Words({"--record"}), "--record needs a value"},
        {Words({"--record", "out.mp4", "a.zes"}),
         "--record writes an .avi or a .ppm file, or PPM frames to - (standard output), not "
         "out.mp4"},
        {Words({"--record", ".avi", "a.zes"}),
         "--record writes an .avi or a .ppm file, or PPM frames to - (standard output), not .avi"},
        {Words({"--record", "out.avi"}), "--record needs a show to record"},
        {Words({"--record", "o.avi", "--width", "100", "a.zes"}),
         "--width takes a multiple of 64 from 64 to 7680, not 100"},
        {Words({"--record", "o.avi", "--width", "0", "a.zes"}),
         "--width takes a multiple of 64 from 64 to 7680, not 0"},
        {Words({"--record", "o.avi", "--width", "7744", "a.zes"}),
         "--width takes a multiple of 64 from 64 to 7680, not 7744"},
        {Words({"--record", "o.avi", "--width", "-64", "a.zes"}),
         "--width takes a multiple of 64 from 64 to 7680, not -64"},
        {Words({"--record", "o.avi", "--width", "99999999999999", "a.zes"}),
         "--width takes a multiple of 64 from 64 to 7680, not 99999999999999"},
        {Words({"--record", "o.avi", "a.zes", "--width"}), "--width needs a value"},
        {Words({"--record", "o.avi", "--to", "0", "a.zes"}),
         "--to takes the seconds to record, above 0, not 0"},
        {Words({"--record", "o.avi", "--to", "1e3", "a.zes"}),
         "--to takes the seconds to record, above 0, not 1e3"},
        {Words({"--record", "o.avi", "--to", "nan", "a.zes"}),
         "--to takes the seconds to record, above 0, not nan"},
        {Words({"--record", "o.avi", "--to", "1.2.3", "a.zes"}),
         "--to takes the seconds to record, above 0, not 1.2.3"},
        {Words({"--record", "o.avi", "--audio", "o.mp3", "a.zes"}),
         "--audio writes a .wav file, not o.mp3"},
        {Words({"--record", "o.avi", "a.zes", "--posters", "3"}), "--posters needs two values"},
        {Words({"--record", "o.avi", "--posters", "0", "dir", "a.zes"}),
         "--posters takes a count from 1 to 100, not 0"},
        {Words({"--record", "o.avi", "--posters", "101", "dir", "a.zes"}),
         "--posters takes a count from 1 to 100, not 101"},
        {Words({"--record", "o.avi", "--posters", "2", "", "a.zes"}),
         "--posters needs a folder after its count"},
        {Words({"--width", "320", "a.zes"}), "--width is an option of --record"},
        {Words({"--posters", "2", "dir"}), "--posters is an option of --record"},
        {Words({"--record", "o.avi", "--quit-after", "2", "a.zes"}),
         "--quit-after is an option of the window, not of --record"},
        {Words({"--quit-after", "-1"}), "--quit-after takes the seconds to play, above 0, not -1"},
        {Words({"--quit-after"}), "--quit-after needs a value"},
    };
    for (const Case& c : cases) {
        // Only the error is compared; the arguments returned beside it are defaults.
        const ParsedPlayerArguments parsed = ParsePlayerArguments(c.words);
        CHECK_EQUAL(c.error, parsed.error.c_str());
    }
}
