// Tests of show files as bytes: plain and gzip bytes read alike, bytes that are no show text,
// the written bytes and their line ends, saving and loading a file, and every show file of the
// data folder that opens: read, written and read again it is the same show, and written twice
// the same bytes.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "engine/ShowFile.h"
#include "engine/ShowFileTestHelpers.h"
#include "engine/ShowTextFixture.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "platform/PlatformTestHelpers.h"

namespace {

constexpr char kShowText[] =
    "(script\r\n (launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))\r\n; a comment\r\n";

// The tree of the bytes printed, or "none" when they do not read.
SimpleString TreeOf(const std::string& bytes) {
    Uval* tree = nullptr;
    if (NewShowTreeFromBytes(&tree, bytes.data(), static_cast<int32_t>(bytes.size())) != Ok) {
        return SimpleString("none");
    }
    return PrintedAndFreed(tree);
}

std::string BytesOf(const Uval* chain) {
    char* bytes = nullptr;
    int32_t size = 0;
    if (NewShowFileBytes(&bytes, &size, chain) != Ok) return {};
    std::string result(bytes, static_cast<size_t>(size));
    FreeCharBuffer(&bytes);
    return result;
}

int32_t ItemsOf(const Uval* tree) {
    const Uval* launches = tree->findAttributeBinding(symLaunches);
    int32_t items = 0;
    for (const Uval* group = launches != nullptr ? launches->cdr() : nullptr; group != nullptr;
         group = group->cdr()) {
        items += Uval::length(group->listValue()) - 1;
    }
    return items;
}

}  // namespace

TEST_F(ShowText, PlainAndGzipBytesReadAlike) {
    const SimpleString plain = TreeOf(kShowText);
    CHECK_EQUAL("(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))", plain);
    CHECK_EQUAL(plain, TreeOf(GzippedBytes(kShowText)));
    // Lone carriage returns end lines too, and control bytes are no part of a show text.
    CHECK_EQUAL(plain, TreeOf("(script\r (launches\x01 (0 (sobInstance (sobDef 0) (randomSeed "
                              "4)))))"));
}

TEST_F(ShowText, BytesThatAreNoShowTextDoNotRead) {
    const std::string gzipped = GzippedBytes(kShowText);
    const std::string cases[] = {
        "",
        "   \r\n",
        "(script (launches",
        "script",
        "\"a text\"",
        "42",
        GzippedBytes("HELLO WORLD"),
        gzipped.substr(0, gzipped.size() - 5),
        gzipped.substr(0, 12),
        std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\xff\xff\xff\xff\xff\xff", 16),
    };
    for (const std::string& bytes : cases) CHECK_EQUAL("none", TreeOf(bytes));
    Uval* tree = nullptr;
    CHECK_EQUAL(1, NewShowTreeFromBytes(&tree, nullptr, 4));
    CHECK_EQUAL(1, NewShowTreeFromBytes(&tree, kShowText, -1));
    CHECK(tree == nullptr);
}

TEST_F(ShowText, WrittenBytesEndLinesWithCrLfAndReadBack) {
    CHECK_EQUAL(0, open(L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4)"
                        L" (editInfo \"{\\\"firingNotes\\\":\\\"two\\nlines\\\"}\")))))"));
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    const std::string bytes = BytesOf(text.chain);
    CHECK(!bytes.empty());
    size_t lineEnds = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        ++lineEnds;
        CHECK(i > 0 && bytes[i - 1] == '\r');
    }
    CHECK(lineEnds > 5);
    CHECK_EQUAL(PrintedChain(text.chain), TreeOf(bytes));
}

TEST_F(ShowText, SavedShowFilesLoadBack) {
    const ScratchFolder folder(L"ShowFiles");
    CHECK(folder.isReady());
    CHECK_EQUAL(0, open(L"(script (launches (0 (sobInstance (sobDef 0) (randomSeed 4)))))"));
    const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
    const std::wstring path = folder.join(L"Saved.zes");
    CHECK_EQUAL(0, SaveShowFile(text.chain, path.c_str()));
    Uval* loaded = nullptr;
    CHECK_EQUAL(0, LoadShowFile(&loaded, path.c_str()));
    CHECK_EQUAL(PrintedChain(text.chain), PrintedAndFreed(loaded));
    // A gzip-compressed show file loads as the plain one.
    CHECK(WriteFileBytes(folder.bytes(L"Saved.zes"), GzippedBytes(BytesOf(text.chain))));
    loaded = nullptr;
    CHECK_EQUAL(0, LoadShowFile(&loaded, path.c_str()));
    CHECK_EQUAL(PrintedChain(text.chain), PrintedAndFreed(loaded));
    CHECK_EQUAL(1, SaveShowFile(text.chain, folder.join(L"missing/Saved.zes").c_str()));
    CHECK_EQUAL(1, LoadShowFile(&loaded, folder.join(L"missing/Saved.zes").c_str()));
}

// Every show file of the data folder that opens, opened, written, opened again and written
// twice, gives one text and the same bytes; the test shows open or not as they are meant to.
TEST_F(ShowText, ShowFilesOfTheDataFolderRoundTrip) {
    struct Expectation {
        const char* file;
        bool opens;
    };
    constexpr Expectation kExpected[] = {
        {"unitTest/TestShow.zes", true},      {"unitTest/TestShow2Good.zes", true},
        {"unitTest/LargeGoodShow.zes", true}, {"unitTest/TestShow1Bad.zes", false},
        {"unitTest/LargeShow.zes", false},    {"unitTest/test_compressed.zes", false},
    };
    const std::filesystem::path data(BytesFromUtf8Wcs(DataDirectory()));
    std::vector<std::string> opened;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".zes") continue;
        const std::string name = entry.path().lexically_relative(data).generic_string();
        found.push_back(name);
        Uval* tree = nullptr;
        if (LoadShowFile(&tree, Utf8WcsFromBytes(entry.path().string()).c_str()) != Ok) continue;
        const UvalOwner file(tree);
        if (showfiletest::OpenShowTree(*player, file.chain) != Ok) continue;
        opened.push_back(name);
        CHECK_EQUAL(ItemsOf(file.chain), instanceCount());
        const UvalOwner first(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        const std::string written = BytesOf(first.chain);
        CHECK_EQUAL(0, showfiletest::OpenShowBytes(*player, written.data(),
                                                   static_cast<int32_t>(written.size())));
        CHECK_EQUAL(ItemsOf(file.chain), instanceCount());
        const UvalOwner second(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        const UvalOwner third(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        CHECK_EQUAL(PrintedChain(first.chain), PrintedChain(second.chain));
        CHECK(BytesOf(second.chain) == written);
        CHECK(BytesOf(third.chain) == written);
    }
    for (const Expectation& e : kExpected) {
        CHECK(std::find(found.begin(), found.end(), e.file) != found.end());
        CHECK_EQUAL(e.opens, std::find(opened.begin(), opened.end(), e.file) != opened.end());
    }
    // The shows of the tests are written in the writer's own form already.
    for (const char* name : {"unitTest/TestShow2Good.zes", "unitTest/LargeGoodShow.zes"}) {
        const std::string bytes = FileBytes((data / name).string());
        CHECK_EQUAL(0, showfiletest::OpenShowBytes(*player, bytes.data(),
                                                   static_cast<int32_t>(bytes.size())));
        const UvalOwner text(player->writeScriptText(ScriptPlayer::WriteWholeShow));
        CHECK(BytesOf(text.chain) == bytes);
    }
}
