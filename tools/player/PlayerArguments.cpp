// PlayerArguments: one table of the options, each with the mode it belongs to and the reader of
// its values, and the checks of what the options leave together.
#include "PlayerArguments.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Seconds beyond a day are no show's.
constexpr double kMostSeconds = 86400.0;

// The mode an option needs, checked once the whole line is read: a Record option without --record
// is refused, and so is a Window option with it. Any is never checked.
enum class OptionMode { Any, Record, Window };

// A row of kOptions. The parser works from these rows alone, so a new option takes a reader and a
// row here, with no change to the parsing loop.
struct Option {
    std::string_view name;
    OptionMode mode;
    // Reads the option's values into the arguments; the error text when one does not read.
    std::string (*read)(std::span<const std::string> values, PlayerArguments& arguments);
    // How many arguments after the name belong to the option. The parser makes sure that many are
    // there before it calls read, so a reader may index values up to this count without a check.
    int32_t valueCount;
};

// A whole decimal number from 1 to most; false for anything else.
bool ReadCount(const std::string& text, int32_t most, int32_t* value) {
    // Digits only, because strtol would also take leading spaces and a sign. At most nine of them,
    // so the largest number is 999999999, which fits even a 32-bit long and strtol cannot
    // overflow; a text of 14 digits already fails here.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // The value is written only past this check, so a refused text leaves the caller's number as
    // it was.
    if (number < 1 || number > most) return false;
    *value = static_cast<int32_t>(number);
    return true;
}

// A number of seconds above 0 and up to a day, as a decimal fraction; false for anything else.
bool ReadSeconds(const std::string& text, double* value) {
    // Digits and points only: strtod by itself would also take signs, exponents, hexadecimal,
    // "inf" and "nan". This is where "1e3" and "-1" fail.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    // strtod reports a number out of range through errno and does not clear it on success, so an
    // old error must be wiped first.
    errno = 0;
    const double seconds = std::strtod(text.c_str(), &end);
    // The whole text must be used up: for "1.2.3" strtod stops at the second point, and for "." it
    // reads nothing, so in both cases end still points at a character. Zero is refused because it
    // is the fields' default, meaning no limit.
    if (errno != 0 || *end != 0 || !std::isfinite(seconds) || seconds <= 0.0 ||
        seconds > kMostSeconds) {
        return false;
    }
    *value = seconds;
    return true;
}

bool EndsWith(const std::string& text, std::string_view ending) {
    // The text must be longer than the ending, so a bare ".avi" is no file name; the same test
    // keeps the subtraction below from wrapping. The comparison minds case: "F.AVI" does not end
    // with ".avi".
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::string ReadRecord(std::span<const std::string> values, PlayerArguments& arguments) {
    const std::string& video = values[0];
    if (video != PlayerArguments::kStandardOutput && !EndsWith(video, ".avi") &&
        !EndsWith(video, ".ppm")) {
        return "--record writes an .avi or a .ppm file, or PPM frames to - (standard output), "
               "not " +
               video;
    }
    // This is the one place where the mode becomes Record, which is why --record stands in the
    // table under Any.
    arguments.mode = PlayerMode::Record;
    arguments.videoPath = video;
    return {};
}

std::string ReadWidth(std::span<const std::string> values, PlayerArguments& arguments) {
    int32_t width = 0;
    // Read into a local first, since a number may pass ReadCount and still be refused here: 100
    // lies in the range but leaves 36 over 64, while 320 is 5 times 64. Zero never gets as far as
    // the remainder.
    if (!ReadCount(values[0], PlayerArguments::kMaxWidth, &width) ||
        width % PlayerArguments::kWidthStep != 0) {
        return "--width takes a multiple of 64 from 64 to 7680, not " + values[0];
    }
    arguments.width = width;
    return {};
}

std::string ReadTo(std::span<const std::string> values, PlayerArguments& arguments) {
    // Writes straight into the field, as ReadSeconds leaves it alone when it fails.
    if (!ReadSeconds(values[0], &arguments.toSeconds))
        return "--to takes the seconds to record, above 0, not " + values[0];
    return {};
}

std::string ReadAudio(std::span<const std::string> values, PlayerArguments& arguments) {
    if (!EndsWith(values[0], ".wav")) return "--audio writes a .wav file, not " + values[0];
    arguments.audioPath = values[0];
    return {};
}

std::string ReadPosters(std::span<const std::string> values, PlayerArguments& arguments) {
    if (!ReadCount(values[0], PlayerArguments::kMaxPosters, &arguments.posterCount))
        return "--posters takes a count from 1 to 100, not " + values[0];
    // The count is already stored at this point, but the parser answers an error with fresh
    // arguments, so a count without its folder does not get out.
    if (values[1].empty()) return "--posters needs a folder after its count";
    arguments.posterFolder = values[1];
    return {};
}

std::string ReadQuitAfter(std::span<const std::string> values, PlayerArguments& arguments) {
    if (!ReadSeconds(values[0], &arguments.quitAfterSeconds))
        return "--quit-after takes the seconds to play, above 0, not " + values[0];
    return {};
}

// The limits are also spelled out in the readers' messages and in PlayerUsage, so a changed limit
// has to be changed there too.
constexpr std::array<Option, 6> kOptions{{
    {"--record", OptionMode::Any, ReadRecord, 1},
    {"--width", OptionMode::Record, ReadWidth, 1},
    {"--to", OptionMode::Record, ReadTo, 1},
    {"--audio", OptionMode::Record, ReadAudio, 1},
    {"--posters", OptionMode::Record, ReadPosters, 2},
    {"--quit-after", OptionMode::Window, ReadQuitAfter, 1},
}};

// Matches the whole name, so "--width=320" is unknown. The pointer leads into the constant table
// and stays good after the search.
const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

// Gives default arguments with the error, dropping whatever was read before the failure.
ParsedPlayerArguments Failed(std::string error) {
    return {PlayerArguments{}, std::move(error)};
}

// A mode that takes no other argument into account.
ParsedPlayerArguments Only(PlayerMode mode) {
    ParsedPlayerArguments parsed;
    parsed.arguments.mode = mode;
    return parsed;
}

}  // namespace

ParsedPlayerArguments ParsePlayerArguments(std::span<const std::string> arguments) {
    ParsedPlayerArguments parsed;
    PlayerArguments& result = parsed.arguments;
    // The last option seen of each mode, kept for the error's text. They are judged after the loop
    // because --record may come after the options that need it.
    const Option* recordOnly = nullptr;
    const Option* windowOnly = nullptr;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Answers at once, so nothing after it is checked: "-h --bogus" gives the help, while
        // "--bogus -h" fails on the unknown option first.
        if (argument == "--help" || argument == "-h") return Only(PlayerMode::Help);
        if (argument == "--version") return Only(PlayerMode::Version);
        // A lone "-" is too short to be an option and would be taken as the show's path; after
        // --record it is consumed as a value and does not come here.
        if (argument.size() > 1 && argument[0] == '-') {
            const Option* option = FindOption(argument);
            if (option == nullptr) return Failed("unknown option " + argument);
            // The sum is the index of the option's last value. In "--record o.avi a.zes --posters
            // 3" the option is at 3, its last value would be at 5, and there are only 5 arguments.
            if (i + static_cast<size_t>(option->valueCount) >= arguments.size()) {
                return Failed(std::string(option->name) + " needs " +
                              (option->valueCount == 1 ? "a value" : "two values"));
            }
            // Values are taken whatever they look like, so "--width -64" hands "-64" to the
            // reader, which refuses it with its own message.
            const auto values = arguments.subspan(i + 1, static_cast<size_t>(option->valueCount));
            if (std::string error = option->read(values, result); !error.empty())
                return Failed(std::move(error));
            if (option->mode == OptionMode::Record) recordOnly = option;
            if (option->mode == OptionMode::Window) windowOnly = option;
            // Steps over the values; the loop's own increment steps over the option's name.
            i += static_cast<size_t>(option->valueCount);
            continue;
        }
        // An empty showPath stands for no show given, which the next check relies on, so an empty
        // argument cannot be let through as a path.
        if (argument.empty()) return Failed("an empty argument names no show");
        if (!result.showPath.empty()) return Failed("one show at a time: " + argument);
        result.showPath = argument;
    }
    const bool recording = result.mode == PlayerMode::Record;
    if (!recording && recordOnly != nullptr)
        return Failed(std::string(recordOnly->name) + " is an option of --record");
    if (recording && windowOnly != nullptr)
        return Failed(std::string(windowOnly->name) +
                      " is an option of the window, not of --record");
    // The window can open without a show, but a recording cannot start without one.
    if (recording && result.showPath.empty()) return Failed("--record needs a show to record");
    return parsed;
}

const char* PlayerUsage() {
    return "usage: fireworks-player [--quit-after SECONDS] [SHOW.zes]\n"
           "       fireworks-player --record OUT.avi|OUT.ppm|- [--width W] [--to SECONDS]\n"
           "                        [--audio OUT.wav] [--posters N FOLDER] SHOW.zes\n"
           "       fireworks-player --help | --version\n"
           "Opens the show (or an empty one) in a window that plays it: Space plays and pauses,\n"
           "the File, Edit and Play menus open, save, edit and play it.\n"
           "  --quit-after SECONDS  play for that long, then quit\n"
           "  --record OUT          record the show without a window: an AVI file, PPM images,\n"
           "                        or with - PPM images on standard output; 20 frames a\n"
           "                        second from the show's start\n"
           "  --width W             the video's width, a multiple of 64 (1280); its height is\n"
           "                        9 / 16 of it\n"
           "  --to SECONDS          record the show up to that time\n"
           "  --audio OUT.wav       record the music and the sounds into a WAV file\n"
           "  --posters N FOLDER    write N JPEG images of the show at evenly spaced times\n"
           "Exit codes: 0 done, 1 a show that cannot be opened or recorded, 2 a bad command\n"
           "line, 130 a recording ended by Ctrl-C (its files are finished).\n";
}

const char* PlayerVersion() {
    return "fireworks-player 1.0";
}
