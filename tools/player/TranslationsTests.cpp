// Tests of the player's translations: the table holds every key the code of the system uses in a
// text it draws or hands on, read from the sources themselves; the table's lines; and keyed
// messages shown with their details kept.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "Translations.h"
#include "platform/Files.h"
#include "platform/Utf8WcsPath.h"
#include "values/StringLocalizer.h"

namespace fs = std::filesystem;

namespace {

// The keys of one source line: each "{key}" that begins a string literal (L"{Cake}",
// L"{ShowFileCorrupted} Show file corrupted.\n") or a quoted text inside one, as definitions
// written in the code quote their labels ("\"{Name}Name\""). Nothing after a line comment.
void AddKeysOfLine(const std::string& line, std::set<std::string>& keys) {
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!inString && line.compare(i, 2, "//") == 0) return;
        if (!inString && c == '\'') {
            // A character literal, such as '"' or '{'.
            const size_t close = line.find('\'', i + (line.compare(i + 1, 1, "\\") == 0 ? 3 : 2));
            if (close == std::string::npos) return;
            i = close;
            continue;
        }
        size_t open = std::string::npos;
        if (inString && c == '\\') {
            if (line.compare(i + 1, 2, "\"{") == 0) open = i + 2;
            ++i;
        } else if (c == '"') {
            if (!inString && line.compare(i + 1, 1, "{") == 0) open = i + 1;
            inString = !inString;
        }
        if (open == std::string::npos) continue;
        const size_t close = line.find('}', open);
        if (close == std::string::npos || close == open + 1) continue;
        const std::string key = line.substr(open + 1, close - open - 1);
        if (key.find_first_of("{\"\\") == std::string::npos) keys.insert(key);
    }
}

bool IsTestSource(const fs::path& path) {
    const std::string name = path.filename().string();
    return name.find("Test") != std::string::npos || name.find("Fake") != std::string::npos;
}

// Every key in the system's sources and the programs' (source/ and tools/), tests left out.
std::set<std::string> KeysOfTheSources() {
    std::set<std::string> keys;
    for (const char* folder : {"source", "tools"}) {
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(fs::path(FW_SOURCE_DIR) / folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || IsTestSource(path) ||
                (path.extension() != ".cpp" && path.extension() != ".h")) {
                continue;
            }
            std::ifstream file(path);
            for (std::string line; std::getline(file, line);) AddKeysOfLine(line, keys);
        }
    }
    return keys;
}

std::string TableText() {
    std::ifstream file(BytesFromUtf8Wcs(TranslationTablePath()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A localizer of the pairs, current while it lives.
class LocalizerScope {
public:
    explicit LocalizerScope(const std::vector<Translation>& pairs)
        : localizer_(NewStringLocalizer()), previous_(currentStringLocalizer()) {
        for (const Translation& pair : pairs) {
            if (localizer_->addTranslation(pair.key.c_str(), pair.text.c_str()) != Ok)
                repeated_.insert(BytesFromUtf8Wcs(pair.key));
        }
        setCurrentStringLocalizer(localizer_);
    }
    ~LocalizerScope() {
        setCurrentStringLocalizer(previous_);
        deleteStringLocalizer(localizer_);
    }
    LocalizerScope(const LocalizerScope&) = delete;
    LocalizerScope& operator=(const LocalizerScope&) = delete;

    [[nodiscard]] const StringLocalizer& localizer() const { return *localizer_; }
    // The keys given a second time.
    [[nodiscard]] const std::set<std::string>& repeated() const { return repeated_; }

private:
    StringLocalizer* localizer_;
    StringLocalizer* previous_;
    std::set<std::string> repeated_;
};

}  // namespace

struct TranslationsFixture : TestFixture {};

// Every key the code uses has its translation in the table, once; a key missing from it would
// reach the screen or a dialog as the bare key.
TEST_F(Translations, TheTableHoldsEveryKeyTheCodeUses) {
    const std::set<std::string> keys = KeysOfTheSources();
    // The scan finds keys of each form: a keyed message, a text of its key alone, and a label
    // quoted inside a definition's text.
    for (const char* known : {"ShowFileCorrupted", "selectedDot", "Name", "Product#"})
        CHECK_EQUAL(1, static_cast<int32_t>(keys.count(known)));
    const LocalizerScope table(TranslationsFromTable(TableText()));
    CHECK_EQUAL("",
                [&table] {
                    std::string repeated;
                    for (const std::string& key : table.repeated()) repeated += key + " ";
                    return repeated;
                }()
                    .c_str());
    std::string missing;
    for (const std::string& key : keys) {
        const std::wstring wide = Utf8WcsFromBytes(key);
        if (table.localizer().translate(wide.c_str()) == wide.c_str()) missing += key + " ";
    }
    CHECK_EQUAL("", missing.c_str());
}

TEST_F(Translations, TableLinesGiveTheirPairs) {
    const std::vector<Translation> pairs = TranslationsFromTable(
        "; a comment\n\nCake##Cake\r\nProduct###Product#\nno separator\nEmpty##\nselectedDot##"
        "selected.");
    struct Case {
        const char* key;
        const char* text;
    };
    const Case kCases[] = {
        {"Cake", "Cake"}, {"Product#", "Product#"}, {"Empty", ""}, {"selectedDot", "selected."}};
    CHECK_EQUAL(static_cast<int32_t>(std::size(kCases)), static_cast<int32_t>(pairs.size()));
    for (size_t i = 0; i < pairs.size() && i < std::size(kCases); ++i) {
        CHECK_EQUAL(kCases[i].key, BytesFromUtf8Wcs(pairs[i].key).c_str());
        CHECK_EQUAL(kCases[i].text, BytesFromUtf8Wcs(pairs[i].text).c_str());
    }
}

// A keyed message is shown with the details after its English: the English table's translation
// of a message with details is how the message begins.
TEST_F(Translations, KeyedMessagesKeepTheirDetails) {
    const LocalizerScope scope({{L"MissingRights", L"No rights to firework"},
                                {L"ShowFileCorrupted", L"Show file corrupted."},
                                {L"NoActiveShow", L"Keine Show."}});
    struct Case {
        const wchar_t* message;
        const char* shown;
    };
    const Case kCases[] = {
        {L"{MissingRights} No rights to firework #1, #7.\n", "No rights to firework #1, #7."},
        {L"{ShowFileCorrupted} Show file corrupted.\n", "Show file corrupted."},
        {L"{NoActiveShow} No active show.\n", "Keine Show."},
        {L"{Untranslated} Its own text.", "Its own text."},
        {L"A text without a key", "A text without a key"},
    };
    for (const Case& c : kCases) CHECK_EQUAL(c.shown, LocalisedMessage(c.message).c_str());
}
