// Tests of the scriptable object's methods beyond the page's own tests: every method of the table
// refuses a wrong count, a wrong type at each position, a number that is no finite value and a
// string that is no UTF-8, with its message and without calling anything; the operations bound
// by name carry texts, numbers and results both ways; what the page gets back from the methods
// written out (the serialised show, the poster images, messages, refused paths), the log, the
// user-interaction mode, the test suite run with the page's instance set aside, and the PDF
// documents a page draws and saves, with their failures and the places of their files.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "pixmaps/Pixel.h"
#include "platform/Compression.h"
#include "platform/DataFolderNameCases.h"
#include "platform/DefaultWin32Api.h"
#include "platform/LogFile.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Win32Input.h"
#include "plugin/BrowserTimerHost.h"
#include "plugin/MozillaPluginFixture.h"
#include "plugin/PagePath.h"
#include "plugin/PdfReadBack.h"
#include "plugin/PluginGlobals.h"
#include "plugin/PluginInstance.h"
#include "plugin/PluginSeams.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptableObject.h"
#include "rendering/ImageFile.h"
#include "values/GrowBuffer.h"
#include "values/LogLines.h"
#include "values/Symbol.h"
#include "values/TextEncoding.h"

namespace {

// Plays a page's calls against the method table through ScriptSession and compares the result, the
// exception and what reached the application. The argument makers give fitting and unfitting
// values by type, RecordingApp keeps what it is handed, and ApplicationSwap puts it in the live
// instance's place. exception() reads the fake browser's recorded calls, so resetCounts has to run
// just before the call being judged. Some tests also change the timer host, the suite runner, the
// interaction mode or files in documents/, and set or remove these again before they end.
NPVariant GoodArgument(ScriptType type) {
    switch (type) {
        case ScriptType::Boolean:
            return BoolVariant(false);
        case ScriptType::String:
            return StringVariant("x");
        default:
            // Serves INT32 and NUMBER alike, since a NUMBER position accepts an integer.
            return IntVariant(0);
    }
}

// A value of another type than the one the position takes.
NPVariant WrongArgument(ScriptType type) {
    // An integer would fit a NUMBER position, so INT32 and NUMBER get a string as their misfit,
    // and BOOLEAN and STRING get the integer.
    return type == ScriptType::Boolean || type == ScriptType::String ? IntVariant(1)
                                                                     : StringVariant("1");
}

// Gathers six bits per character and takes out a byte as soon as eight are waiting. "SGk=" brings
// 18, 6 and 36: after 12 bits the upper eight give 72, 'H'; after the next six, ten are waiting
// and give 105, 'i'. The two bits left over are dropped at the '='.
std::vector<uint8_t> BytesFromBase64(const std::string& text) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int32_t count = 0;
    for (const char c : text) {
        const char* at = std::strchr(kAlphabet, c);
        // strchr finds the alphabet's own terminating NUL as well, so a zero character needs its
        // own test. A character outside the alphabet ends the decoding instead of being skipped,
        // which leaves a short result for the caller's checks to notice.
        if (c == '=' || c == 0 || at == nullptr) break;
        bits = (bits << 6) | static_cast<uint32_t>(at - kAlphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Bits already taken out stay in the upper part of the accumulator; the cast to
            // uint8_t cuts them off, and the unsigned shift lets the oldest fall away at the top.
            bytes.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return bytes;
}

// An application that keeps what the page handed it and gives what the tests expect back.
class RecordingApp : public FakeFireworksApi {
public:
    ShowId show = ShowIdNull;
    std::wstring name;
    std::wstring value;
    float angle = 0.0f;

    // The texts are copied into strings of the object, so a test can compare them after the call
    // whatever becomes of the pointers passed in.
    Result setEphemeralProperty(ShowId s, const wchar_t* n, const wchar_t* v) override {
        show = s;
        name = n;
        value = v;
        return 0;
    }
    Result variationString(ShowId, SobInstanceId id, int32_t, wchar_t* buffer,
                           int32_t capacity) override {
        // The é stands as two units, C3 and A9: one wide unit for each UTF-8 byte, the form in
        // which the bound operations carry text here.
        constexpr wchar_t kText[] = L"((:name \"Caf\xC3\xA9\"))";
        // std::size counts the terminator, so a buffer that could hold the letters but not the NUL
        // is refused too. An id other than 7 fails in the same way, which gives the tests a
        // failing call to make.
        if (id != 7 || capacity < static_cast<int32_t>(std::size(kText))) return 1;
        std::wmemcpy(buffer, kText, std::size(kText));
        return 0;
    }
    Result setSobInstanceLaunchAngle(ShowId, SobInstanceId, float degrees) override {
        angle = degrees;
        return 0;
    }
    Result sobInstancePrefireTu(ShowId, SobInstanceId, Tu* prefire) override {
        *prefire = 270;
        return 0;
    }
    Result GetFireworkInfo(ShowId, GrowBuffer* text, int32_t) override {
        text->assign(L"(sobInstanceId 4)");
        return 0;
    }
    // The first unit is 0x4E00, too large for a byte, so this text cannot be one byte per unit
    // like the one from variationString.
    const wchar_t* getLogoImage(ShowId) override { return L"\x4E00.jpg"; }
    // Keeps the pointer and not the name, so that a test can tell an untouched track from one set
    // again. A null track is stored like any other and shows that the name was cleared.
    Result setMusic(ShowId, Symbol* track) override {
        music = track;
        return 0;
    }
    Result setBackgroundImage(ShowId, Symbol* image) override {
        background = image;
        return 0;
    }

    Symbol* music = nullptr;
    Symbol* background = nullptr;
};

// Puts an application of the test's in place of the instance's double while it lives.
class ApplicationSwap {
public:
    // Without a live instance nothing is exchanged and the destructor does nothing. Otherwise the
    // instance holds a plain pointer to app, so app has to outlive this object: the tests declare
    // the application first and the swap after it, and C++ destroys them in the opposite order.
    explicit ApplicationSwap(FireworksAppApi& app) : record_(LivePluginInstance()) {
        if (record_ != nullptr) kept_ = std::exchange(record_->app, &app);
    }
    ApplicationSwap(const ApplicationSwap&) = delete;
    ApplicationSwap& operator=(const ApplicationSwap&) = delete;
    // Gives the instance its former application back before the test's own one is destroyed.
    ~ApplicationSwap() {
        if (record_ != nullptr) record_->app = kept_;
    }

private:
    PluginInstance* record_;
    FireworksAppApi* kept_ = nullptr;
};

}  // namespace

struct ScriptMethodsFixture : MozillaPluginFixture {
    // The exception raised, or "none".
    std::string exception() const {
        // Wants exactly one browser call since the counts were reset: had the method made a second
        // call, the answer would be "none" even with an exception raised. The comparison covers
        // the 12 letters of "setexception" and ignores what follows them in the recorded call.
        return fakeBrowserCallCount == 1 &&
                       std::strncmp(fakeBrowserCalls[0].asCharString(), "setexception", 12) == 0
                   ? std::string(fakeBrowserLastException)
                   : "none";
    }
};

// Goes through the table itself, so a new row is tested without being added here. For each method
// the bad calls are gathered first, each with the message it must raise, and then run one after
// another.
TEST_F(ScriptMethods, EveryMethodRefusesWrongArgumentsAndCallsNothing) {
    ScriptSession page(*this);
    for (const ScriptMethod& method : ScriptMethods()) {
        const std::string name(method.name);
        const uint32_t n = static_cast<uint32_t>(method.arguments.size());
        std::vector<NPVariant> args;
        for (const ScriptType type : method.arguments) args.push_back(GoodArgument(type));
        // A spare value at the end, so that the call with n + 1 arguments has that many real
        // values behind its count. The calls with n or fewer do not count it.
        args.push_back(IntVariant(0));
        struct Call {
            std::vector<NPVariant> args;
            uint32_t count;
            std::string message;
        };
        std::vector<Call> calls;
        const std::string countMessage = name + " requires " + std::to_string(n) + " argument(s) ";
        calls.push_back({args, n + 1, countMessage});
        // Left out for a method without arguments, where n - 1 would wrap round to 4294967295.
        if (n > 0) calls.push_back({args, n - 1, countMessage});
        for (uint32_t i = 0; i < n; ++i) {
            const ScriptType type = method.arguments[i];
            const std::string at = " at position " + std::to_string(i);
            // Starts from the good values each time, so position i is the first misfit and the
            // message must name it. A misfit left over from an earlier position would be reported
            // in its place.
            std::vector<NPVariant> wrong = args;
            wrong[i] = WrongArgument(type);
            calls.push_back(
                {wrong, n, name + " requires " + std::string(ScriptTypeName(type)) + at});
            if (type == ScriptType::Number) {
                // A NaN carries the double's tag, which a NUMBER accepts, so this call is refused
                // by the test for a finite value and not by the type.
                wrong[i] = DoubleVariant(std::nan(""));
                calls.push_back({wrong, n, name + " requires NUMBER" + at});
            }
            if (type == ScriptType::String) {
                // Three ways to be no page text: a lead byte with nothing after it, a NUL in the
                // middle, and an overlong form of '/'. The second needs its length of 3 written
                // out, because a string_view made from the literal alone would end after the 'a'.
                for (const std::string_view text :
                     {std::string_view("caf\xC3"), std::string_view("a\0b", 3),
                      std::string_view("\xC0\xAF")}) {
                    wrong[i] = StringVariant(text);
                    calls.push_back({wrong, n, name + " requires UTF-8 text" + at});
                }
            }
        }
        for (const Call& call : calls) {
            page.resetCounts();
            // The answer is 1 although the call is refused, since the refusal reaches the page as
            // an exception. The application's call count of 0 then shows that the method did not
            // get as far as the application.
            CHECK_EQUAL(1, page.invoke(name.c_str(), call.args.data(), call.count));
            CHECK_EQUAL(call.message.c_str(), exception().c_str());
            CHECK_EQUAL(0, app().numCalls_);
        }
    }
}

TEST_F(ScriptMethods, NamesTheTableDoesNotHoldAreRefused) {
    ScriptSession page(*this);
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("noSuchMethod", nullptr, 0));
    CHECK_EQUAL("invoked unknown method", exception().c_str());
    page.resetCounts();
    // A call without a name has a message of its own, apart from the one for a name not in the
    // table.
    CHECK_EQUAL(1, page.invoke(nullptr, nullptr, 0));
    CHECK_EQUAL("no method name invoked", exception().c_str());
    CHECK_EQUAL(true, page.object->_class->hasMethod(page.object, const_cast<char*>("undo")));
    // Names are compared with their capitals, so "Undo" is not the method "undo".
    CHECK_EQUAL(false, page.object->_class->hasMethod(page.object, const_cast<char*>("Undo")));

    std::vector<std::string_view> names;
    for (const ScriptMethod& method : ScriptMethods()) {
        // Compares each name with those before it. FindScriptMethod gives the first match, so the
        // second of two equal names could not be reached.
        for (const std::string_view seen : names) CHECK(seen != method.name);
        names.push_back(method.name);
    }
    CHECK_EQUAL("addInsertRequest(INT32, INT32, INT32, INT32, STRING, STRING) -> INT32",
                ScriptMethodSignature(*FindScriptMethod("addInsertRequest")).c_str());
    // The member takes five parameters and the page's method three: the buffer and its capacity
    // turn into the STRING result, and the member's failure into the null.
    CHECK_EQUAL("variationString(INT32, INT32, INT32) -> STRING or null",
                ScriptMethodSignature(*FindScriptMethod("variationString")).c_str());
}

TEST_F(ScriptMethods, BoundOperationsCarryTextsAndNumbersBothWays) {
    ScriptSession page(*this);
    RecordingApp recording;
    ApplicationSwap swap(recording);

    const NPVariant property[] = {IntVariant(3), StringVariant("Caf\xC3\xA9"), StringVariant("")};
    CHECK_EQUAL(1, page.invoke("setEphemeralProperty", property, 3));
    CHECK_EQUAL(3, recording.show);
    // The é arrives as the two units C3 and A9, not as the single unit E9: the page's UTF-8 bytes
    // are widened one by one, without decoding.
    CHECK(recording.name == L"Caf\xC3\xA9" && recording.value.empty());
    CHECK_EQUAL(0, page.result.value.intValue);

    const NPVariant found[] = {IntVariant(0), IntVariant(7), IntVariant(1)};
    CHECK_EQUAL(1, page.invoke("variationString", found, 3));
    CHECK_EQUAL("((:name \"Caf\xC3\xA9\"))", ResultText(page.result).c_str());
    // RecordingApp knows the text of id 7 alone. For 8 it returns 1, and the page gets null
    // instead of an empty string or an exception.
    const NPVariant missing[] = {IntVariant(0), IntVariant(8), IntVariant(1)};
    CHECK_EQUAL(1, page.invoke("variationString", missing, 3));
    CHECK_EQUAL(NPVariantType_Null, page.result.type);

    struct Angle {
        NPVariant degrees;
        float expected;
    };
    // The operation takes a float where the page gives a double or an integer. 1e300 is finite and
    // so passes the argument check, but lies beyond a float's range; it must arrive as FLT_MAX and
    // not as infinity.
    const Angle angles[] = {{DoubleVariant(45.5), 45.5f},
                            {IntVariant(-30), -30.0f},
                            {DoubleVariant(1e300), FLT_MAX},
                            {DoubleVariant(-1e300), -FLT_MAX}};
    for (const Angle& a : angles) {
        const NPVariant args[] = {IntVariant(0), IntVariant(1), a.degrees};
        CHECK_EQUAL(1, page.invoke("setSobInstanceLaunchAngle", args, 3));
        // Exact comparison is right here, as 45.5 and -30 have exact float values and the other
        // two are the limits themselves.
        CHECK(recording.angle == a.expected);
    }

    const NPVariant instance[] = {IntVariant(0), IntVariant(1)};
    // The operation writes its number through a pointer and returns a status; the page sees the
    // number, 270, as an INT32.
    CHECK_EQUAL(1, page.invoke("sobInstancePrefireTu", instance, 2));
    CHECK_EQUAL(NPVariantType_Int32, page.result.type);
    CHECK_EQUAL(270, page.result.value.intValue);
    const NPVariant info[] = {IntVariant(0), IntVariant(2)};
    CHECK_EQUAL(1, page.invoke("GetFireworkInfo", info, 2));
    CHECK_EQUAL("(sobInstanceId 4)", ResultText(page.result).c_str());
    // A text of the system that holds a unit above one byte is UTF-16.
    const NPVariant show[] = {IntVariant(0)};
    // The unit 0x4E00 becomes the three UTF-8 bytes E4 B8 80. The text from variationString, whose
    // units all fit in a byte, went out byte for byte instead.
    CHECK_EQUAL(1, page.invoke("getLogoImage", show, 1));
    CHECK_EQUAL("\xE4\xB8\x80.jpg", ResultText(page.result).c_str());
    // RecordingApp does not override this operation, nor the two called after it, so their answers
    // come from FakeFireworksApi.
    CHECK_EQUAL(1, page.invoke("showPathname", show, 1));
    CHECK_EQUAL("variation", ResultText(page.result).c_str());
    const NPVariant undo[] = {IntVariant(0), IntVariant(12)};
    CHECK_EQUAL(1, page.invoke("numUndoRecords", undo, 2));
    CHECK_EQUAL(12, page.result.value.intValue);
    const NPVariant flag[] = {BoolVariant(true)};
    CHECK_EQUAL(1, page.invoke("musicRequestProgress", flag, 1));
    CHECK_EQUAL(NPVariantType_Double, page.result.type);
    CHECK(page.result.value.doubleValue == 1.0);
}

TEST_F(ScriptMethods, SerializedShowIsTheApplicationsBytesGzippedInBase64) {
    ScriptSession page(*this);
    CHECK_EQUAL(1, page.invoke("newSerializedShow", nullptr, 0));
    // Undoes the steps in reverse order: first base64 back to the compressed bytes, then gunzip
    // back to the application's own.
    const std::vector<uint8_t> compressed = BytesFromBase64(ResultText(page.result));
    char bytes[64] = {};
    // Goes in as the room in the buffer and comes back as the number of bytes unpacked, which the
    // comparison below uses as the text's length.
    uint32_t size = sizeof bytes;
    CHECK_EQUAL(
        0, GunzipBuffer(bytes, &size, compressed.data(), static_cast<uint32_t>(compressed.size())));
    CHECK_EQUAL("HELLO WORLD", std::string(bytes, size).c_str());
}

TEST_F(ScriptMethods, ApplicationMessagesAreRaised) {
    ScriptSession page(*this);
    const NPVariant badId[] = {IntVariant(-1)};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("completeInsertRequest", badId, 1));
    CHECK_EQUAL("testing error", exception().c_str());
    // The exception does not replace the result: it is still a BOOLEAN, false, just as the failed
    // completeOpenShowRequest below still gives -1.
    CHECK_EQUAL(NPVariantType_Bool, page.result.type);
    CHECK_EQUAL(false, page.result.value.boolValue);

    const NPVariant request[] = {IntVariant(5)};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("completeOpenShowRequest", request, 1));
    CHECK_EQUAL("completeOpenShowRequest failed", exception().c_str());
    CHECK_EQUAL(-1, page.result.value.intValue);
}

TEST_F(ScriptMethods, PosterImagesAreThePostersAsJpegAndBadRequestsKeepThem) {
    ScriptSession page(*this);
    // The arguments are the number of images, the width and the height: one image of 125 by 75,
    // the size the decoded JPEG must have.
    const NPVariant render[] = {IntVariant(1), IntVariant(125), IntVariant(75)};
    CHECK_EQUAL(1, page.invoke("renderPosterImages", render, 3));
    const NPVariant first[] = {IntVariant(0)};
    CHECK_EQUAL(1, page.invoke("readPosterImagesData", first, 1));
    const std::vector<uint8_t> jpeg = BytesFromBase64(ResultText(page.result));
    Pixmap decoded;
    CHECK_EQUAL(0, NewPixmapFromJpg(reinterpret_cast<const char*>(jpeg.data()),
                                    static_cast<int32_t>(jpeg.size()), &decoded));
    CHECK_EQUAL(125, decoded.width);
    CHECK_EQUAL(75, decoded.height);
    // The fake paints 0xff0000ff: blue, within what JPEG keeps of it.
    const uint32_t middle = decoded.pixelAtPosition(62, 37);
    CHECK(BlueFromPixel(middle) > 0xF0 && RedFromPixel(middle) < 0x10 &&
          GreenFromPixel(middle) < 0x10);
    decoded.release();

    // No image at all, a negative width, two images that come to 33554432 pixels together, and
    // three factors whose product, about 1.3e23, is beyond 64 bits. All four must meet the same
    // message, so the last shows that a product too large does not wrap round into an accepted
    // size.
    const NPVariant refused[][3] = {
        {IntVariant(0), IntVariant(10), IntVariant(10)},
        {IntVariant(1), IntVariant(-5), IntVariant(10)},
        {IntVariant(2), IntVariant(4096), IntVariant(4096)},
        {IntVariant(50529027), IntVariant(50529027), IntVariant(50529027)}};
    for (const auto& args : refused) {
        page.resetCounts();
        CHECK_EQUAL(1, page.invoke("renderPosterImages", args, 3));
        CHECK_EQUAL_PREFIX("renderPosterImages requires 1 or more images", exception().c_str());
    }
    // Image 0 is still there after the four refusals, so a refused request does not drop the
    // images rendered before it.
    CHECK_EQUAL(1, page.invoke("readPosterImagesPosition", first, 1));
    CHECK_EQUAL(0, page.result.value.intValue);
    const NPVariant negative[] = {IntVariant(-1)};
    // A negative index makes the call itself fail, with the answer 0, unlike the refusals above,
    // which answer 1 and raise an exception.
    CHECK_EQUAL(0, page.invoke("readPosterImagesPosition", negative, 1));
    CHECK_EQUAL(0, page.invoke("readPosterImagesData", negative, 1));
}

TEST_F(ScriptMethods, PathsAPageNamesStayInTheirFolder) {
    ScriptSession page(*this);
    // The first name climbs out of its folder with "..", while the second would be accepted, so
    // the refusal is due to the first.
    const NPVariant outside[] = {StringVariant("../secret.zes"), StringVariant("show.zes"),
                                 IntVariant(1)};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("openTempShow", outside, 3));
    CHECK_EQUAL_PREFIX("path refused", exception().c_str());
    // The table gives openTempShow an INT32 result, yet a refused path leaves the result void: the
    // exception is all the page gets.
    CHECK_EQUAL(NPVariantType_Void, page.result.type);
    const NPVariant inside[] = {StringVariant("show.zes"), StringVariant("show.zes"),
                                IntVariant(1)};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("openTempShow", inside, 3));
    CHECK_EQUAL("none", exception().c_str());
    CHECK_EQUAL(1, page.result.value.intValue);  // the fake opens nothing
    // The absolute path at position 3 is what must be refused here.
    const NPVariant icon[] = {IntVariant(31),          IntVariant(10),     StringVariant(""),
                              StringVariant("/etc/x"), DoubleVariant(1.0), IntVariant(0)};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("addIconRenderRequest", icon, 6));
    CHECK_EQUAL_PREFIX("path refused", exception().c_str());
    // A name is kept as a symbol, so it is held to a path's length.
    const std::string longName(3000, 'a');
    const NPVariant music[] = {StringVariant(longName)};
    page.resetCounts();
    // 3000 characters are well over the limit of 2000. The name is refused for its length, with a
    // message that gives the method and the position as the argument check does.
    CHECK_EQUAL(1, page.invoke("setMusic", music, 1));
    CHECK_EQUAL("setMusic requires a name of fewer than 2000 characters at position 0",
                exception().c_str());
    const NPVariant none[] = {StringVariant("")};
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("setMusic", none, 1));
    CHECK_EQUAL(0, app().numCalls_);  // no music: the double records nothing
}

// The music's and the background's names are plain names inside their folder of the data
// directory: each one taken reaches the application; a refused one raises its keyed message,
// answers 1 and leaves the application's name as it was.
TEST_F(ScriptMethods, FileNamesAreTakenOnlyInsideTheirFolder) {
    ScriptSession page(*this);
    RecordingApp recording;
    ApplicationSwap swap(recording);
    struct Method {
        const char* name;
        // Points at the field of RecordingApp that the method fills, so one loop can read the
        // outcome of either method.
        Symbol** kept;
        uint32_t nameAt;
    };
    const Method methods[] = {{"setMusic", &recording.music, 0},
                              {"setBackgroundImage", &recording.background, 1}};
    for (const Method& m : methods) {
        const auto invoke = [&](const char* name) {
            const NPVariant args[] = {IntVariant(3), StringVariant(name)};
            page.resetCounts();
            // One array serves both methods. For setMusic, with the name at 0, the pointer moves
            // past the integer and the count is 1; for setBackgroundImage, with the name at 1, it
            // stays at the integer and the count is 2.
            CHECK_EQUAL(1, page.invoke(m.name, args + 1 - m.nameAt, m.nameAt + 1));
        };
        for (const char* name : kDataFolderNamesTaken) {
            invoke(name);
            CHECK_EQUAL("none", exception().c_str());
            CHECK_EQUAL(0, page.result.value.intValue);
            CHECK(*m.kept != nullptr);
            CHECK_EQUAL(name, BytesFromUtf8Wcs((*m.kept)->name).c_str());
        }
        // The symbol left by the last accepted name. Each refusal below must leave this very
        // pointer in place, so a refused name can neither clear nor replace it.
        Symbol* const before = *m.kept;
        for (const char* name : kDataFolderNamesRefused) {
            invoke(name);
            CHECK_EQUAL(BytesFromUtf8Wcs(RefusalOfDataFolderName(Utf8WcsFromBytes(name))).c_str(),
                        exception().c_str());
            // Unlike a path refused by openTempShow, which leaves the result void, a refused name
            // comes with an INT32 result next to its exception.
            CHECK_EQUAL(NPVariantType_Int32, page.result.type);
            CHECK_EQUAL(1, page.result.value.intValue);
            CHECK_EQUAL(before, *m.kept);
        }
        // The empty text names none.
        invoke("");
        CHECK_EQUAL("none", exception().c_str());
        CHECK_EQUAL(nullptr, *m.kept);
    }
}

TEST_F(ScriptMethods, PageLinesGoToTheLogAndTheModeToThePlatform) {
    ScriptSession page(*this);
    {
        // Lives in a block of its own, so that it is gone before the log is read back below.
        const LogLines logged;
        const NPVariant line[] = {StringVariant("page line \xC3\xBC")};
        CHECK_EQUAL(1, page.invoke("log", line, 1));
        // Here the bytes C3 BC are decoded to the one unit FC, and the line gets its newline from
        // the method, not from the page.
        CHECK(logged.text == L"page line \xFC\n");
    }
    // The log file's text as it was logged.
    CHECK_EQUAL(1, page.invoke("getLogData", nullptr, 0));
    // Read after the call and handed over as allocated characters, which FreeChars must release
    // once the comparison is done.
    char* text = ReadLogFile();
    CHECK_EQUAL(text, ResultText(page.result).c_str());
    FreeChars(&text);

    const NPVariant mode[] = {IntVariant(3)};
    CHECK_EQUAL(1, page.invoke("setUserInteractionMode", mode, 1));
    CHECK_EQUAL(3, UserInteractionMode());
    // The mode outlasts the session, so the 3 set by the page is replaced before the test ends.
    SetUserInteractionMode(5);
}

namespace {

// What the suite runner found of the plug-in while it ran.
struct SuiteRunSeen {
    bool ran = false;
    bool instanceSetAside = false;
    bool failed = false;
};
// At namespace scope because the runner is installed as a plain function and has no object to keep
// its findings in. The test resets it before each run.
SuiteRunSeen suiteRunSeen;

bool RecordingSuiteRunner(bool numberZeroOnly) {
    // Counts as run when the whole suite was asked for; a call with numberZeroOnly set leaves this
    // false, and the test's check fails.
    suiteRunSeen.ran = !numberZeroOnly;
    // Taken while the suite runs, because everything looked at here is put back before the page's
    // call returns: the instance, the browser's functions, the factory, both overrides and the
    // timer host.
    suiteRunSeen.instanceSetAside =
        LivePluginInstance() == nullptr && ThePluginGlobals().browser.setvalue == nullptr &&
        InstalledFireworksAppApiFactory() == nullptr && Win32ApiOverride() == nullptr &&
        XServerOverride() == nullptr && DefaultWin32Api::instance().timerHost() == nullptr;
    // True stands for a failed suite, so the page's call is expected to answer the opposite.
    return suiteRunSeen.failed;
}

}  // namespace

TEST_F(ScriptMethods, TheSuiteRunsWithThePagesInstanceSetAside) {
    ScriptSession page(*this);
    // The page's browser runs its timers.
    DefaultWin32Api::instance().setTimerHost(&BrowserTimerHost::instance());
    const TestSuiteRunner runner = InstalledTestSuiteRunner();
    // Runs once with a suite that passes and once with one that fails, since the page's instance
    // has to come back after either.
    for (const bool failed : {false, true}) {
        suiteRunSeen = SuiteRunSeen{};
        suiteRunSeen.failed = failed;
        SetTestSuiteRunner(RecordingSuiteRunner);
        CHECK_EQUAL(!failed, page.invoke("runTestSuite", nullptr, 0));
        SetTestSuiteRunner(runner);
        CHECK(suiteRunSeen.ran && suiteRunSeen.instanceSetAside);
        // The page's instance is back, with its browser and doubles.
        CHECK(LivePluginInstance() != nullptr && ThePluginGlobals().browser.setvalue != nullptr);
        CHECK(InstalledFireworksAppApiFactory() == &fakeFactory);
        CHECK(XServerOverride() == &fakeXServer);
        CHECK(DefaultWin32Api::instance().timerHost() == &BrowserTimerHost::instance());
    }
    DefaultWin32Api::instance().setTimerHost(nullptr);
    // With no runner installed the call fails, with the answer 0. The former runner is then put
    // back for the tests that follow.
    SetTestSuiteRunner(nullptr);
    CHECK_EQUAL(0, page.invoke("runTestSuite", nullptr, 0));
    SetTestSuiteRunner(runner);
}

TEST_F(ScriptMethods, AnObjectThatOutlivesItsInstanceAnswersNothing) {
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    NPObject* object = nullptr;
    pluginFuncs.getvalue(&npp, NPPVpluginScriptableNPObject, &object);
    // The instance ends here while the script object is still held, as happens when a page keeps a
    // reference to it.
    pluginFuncs.destroy(&npp, nullptr);
    NPVariant result;
    // Set to 0 after the instance is destroyed, so that calls made while it was created and
    // destroyed are not counted. The 0 expected below then speaks for the script call alone.
    app().numCalls_ = 0;
    CHECK_EQUAL(false, InvokeScriptMethod(object, "activeShowPlaying", nullptr, 0, &result));
    CHECK_EQUAL(0, app().numCalls_);
}

namespace {

// A script call as a table row: the method and its arguments.
struct PdfCall {
    const char* method;
    std::vector<NPVariant> args;
};

bool Invoke(ScriptSession& page, const PdfCall& call) {
    // For a call without arguments data() may be null. The argument check allows that, since it
    // wants an array just when the count is not 0.
    return page.invoke(call.method, call.args.data(), static_cast<uint32_t>(call.args.size()));
}

// The file of the documents/ folder by the name a page saves it as, as the system's bytes.
std::string DocumentFile(const char* name) {
    std::wstring path;
    std::string message;
    // Uses PagePathInFolder, the function PathArgument relies on, so the test looks for the file
    // by the plug-in's own path rules. A refused name gives an empty string.
    return PagePathInFolder(L"documents", name, path, message) == Ok ? BytesFromUtf8Wcs(path)
                                                                     : std::string();
}

}  // namespace

// Numbers come as integers or doubles; what the page draws and writes reaches the page of the
// document saved in documents/, and a saved document is gone.
TEST_F(ScriptMethods, PdfDocumentsAreDrawnAndSavedIntoTheDocumentsFolder) {
    ScriptSession page(*this);
    // The order is part of the test: a page needs its document, drawing and text need the page,
    // text stands between pdfBeginText and pdfEndText, and the save comes last. Integers and
    // doubles are mixed on purpose in the NUMBER positions.
    const std::vector<PdfCall> calls = {
        {"pdfStartDocument", {}},
        {"pdfStartPage", {DoubleVariant(1.0), IntVariant(7)}},
        {"pdfSetLineWidth", {DoubleVariant(2.5)}},
        {"pdfSetStrokeColor", {IntVariant(255), IntVariant(0), IntVariant(0)}},
        {"pdfMoveTo", {IntVariant(10), DoubleVariant(10.5)}},
        {"pdfLineTo", {IntVariant(100), IntVariant(100)}},
        {"pdfCurveTo",
         {IntVariant(110), IntVariant(120), IntVariant(130), IntVariant(140), IntVariant(150),
          DoubleVariant(160)}},
        {"pdfStroke", {}},
        {"pdfSetFillColor", {IntVariant(0), IntVariant(51), IntVariant(255)}},
        {"pdfRectangle", {IntVariant(10), IntVariant(20), IntVariant(50), IntVariant(30)}},
        {"pdfFill", {}},
        {"pdfBeginText", {}},
        {"pdfTextOut", {DoubleVariant(40.25), IntVariant(500), StringVariant("Cue 1")}},
        {"pdfEndText", {}},
        {"pdfSaveDocument", {StringVariant("drawing.pdf")}},
    };
    for (const PdfCall& call : calls) {
        page.resetCounts();
        CHECK_EQUAL(1, Invoke(page, call));
        CHECK_EQUAL("none", exception().c_str());
        CHECK_EQUAL(NPVariantType_Void, page.result.type);
    }
    const std::string path = DocumentFile("drawing.pdf");
    // The bytes are read before the file is removed, so the checks that follow work on the copy
    // and leave nothing behind in documents/.
    const PdfReadBack file(FileBytes(path));
    std::error_code error;
    CHECK(std::filesystem::remove(path, error));
    CHECK(file.startsAsPdf());
    CHECK_EQUAL(1, file.pageCount());
    // Sizes are whole numbers in thousandths of a point: 841.89 by 595.276, a page wider than it
    // is high.
    CHECK((file.pageSizes() == std::vector<PdfPageSize>{{841890, 595276}}));
    // The operators must stand in the order of the calls and with the page's numbers. Colour
    // components are divided by 255, so 255, 0, 0 becomes "1 0 0 RG" and 0, 51, 255 becomes "0 0.2
    // 1 rg".
    CHECK_EQUAL(1,
                PdfReadBack(file.streams())
                    .occurrences("2.5 w\n1 0 0 RG\n10 10.5 m\n100 100 l\n"
                                 "110 120 130 140 150 160 c\nS\n0 0.2 1 rg\n10 20 50 30 re\nf\n"));
    CHECK(file.shownTexts() == std::vector<std::string>{"Cue 1"});

    page.resetCounts();
    // The save ended the document, so starting a text now meets the same refusal as if none had
    // been started.
    CHECK_EQUAL(1, page.invoke("pdfBeginText", nullptr, 0));
    CHECK_EQUAL("error during pdf output: no document (pdfStartDocument makes one)",
                exception().c_str());
}

// Each failure raises its message and leaves the document usable; the files a page names stay in
// the data directory, and a save that cannot write leaves no file.
TEST_F(ScriptMethods, PdfFailuresAreRaisedAndPathsStayInTheDataDirectory) {
    ScriptSession page(*this);
    const std::string documents = std::filesystem::path(DocumentFile("folder.pdf")).parent_path();
    std::error_code error;
    // A directory takes the name "folder.pdf", so a later save under that name passes the path
    // check but cannot open its file.
    CHECK(std::filesystem::create_directory(documents + "/folder.pdf", error));
    // Counted after the directory is made, so the one entry more at the end can be the saved
    // document alone. The {} stands for the iterator's end.
    const int32_t entries = static_cast<int32_t>(
        std::distance(std::filesystem::directory_iterator(documents, error), {}));
    constexpr char kOutside[] =
        "path refused: a page names only files inside documents/ of the data directory";
    struct Row {
        PdfCall call;
        const char* message;  // the beginning of the exception's text; "none" for none
    };
    // The rows share one document and depend on their order. The first save comes before any
    // document exists, pdfTextOut is refused before a page is added, and pdfEndText before a text
    // is begun. The last rows then draw and save with that same document, which shows that the
    // failures before them did not spoil it.
    const Row rows[] = {
        {{"pdfSaveDocument", {StringVariant("report.pdf")}},
         "error during pdf output: no document (pdfStartDocument makes one)"},
        {{"pdfStartDocument", {}}, "none"},
        {{"pdfSaveDocument", {StringVariant("..\\report.pdf")}}, kOutside},
        {{"pdfSaveDocument", {StringVariant("reports/../../report.pdf")}}, kOutside},
        {{"pdfSaveDocument", {StringVariant("/tmp/report.pdf")}}, kOutside},
        {{"pdfSaveDocument", {StringVariant("C:\\Users\\me\\Downloads\\testpdf.pdf")}}, kOutside},
        {{"pdfSaveDocument", {StringVariant("")}}, kOutside},
        {{"pdfSaveDocument", {StringVariant("folder.pdf")}},
         "error during pdf output: the file cannot be written"},
        {{"pdfLoadFontFromFile", {StringVariant("\\..\\fonts\\FreeSans.ttf")}},
         "path refused: a page loads fonts only from inside the data directory"},
        {{"pdfLoadFontFromFile", {StringVariant("\\fonts\\Missing.ttf")}},
         "error during pdf output in HPDF_LoadTTFontFromFile (error 0x"},
        {{"pdfSetEncoderName", {StringVariant("##codePage1250")}},
         "error during pdf output: no pdf encoding for the code page"},
        {{"pdfTextOut", {IntVariant(1), IntVariant(2), StringVariant("x")}},
         "error during pdf output: no page (pdfStartPage adds one)"},
        {{"pdfStartPage", {IntVariant(0), IntVariant(1)}}, "none"},
        {{"pdfSetFontName", {StringVariant("NoSuchFont")}},
         "error during pdf output in HPDF_GetFont (error 0x"},
        {{"pdfSetFillColor", {IntVariant(0), IntVariant(256), IntVariant(0)}},
         "error during pdf output: colour components run from 0 to 255"},
        {{"pdfEndText", {}},
         "error during pdf output in HPDF_Page_EndText (error 0x1051, detail 0)"},
        {{"pdfBeginText", {}}, "none"},
        {{"pdfTextOut", {IntVariant(40), IntVariant(40), StringVariant("kept")}}, "none"},
        {{"pdfEndText", {}}, "none"},
        {{"pdfSaveDocument", {StringVariant("kept.pdf")}}, "none"},
    };
    for (const Row& row : rows) {
        page.resetCounts();
        // Failed rows answer 1 as well: each failure reaches the page as an exception, with a void
        // result.
        CHECK_EQUAL(1, Invoke(page, row.call));
        // Compares the beginning only, so rows ending in "(error 0x" hold for whatever code the
        // PDF library gives.
        CHECK_EQUAL_PREFIX(row.message, exception().c_str());
        CHECK_EQUAL(NPVariantType_Void, page.result.type);
    }
    // Only the saved document was added, whole.
    const std::string kept = DocumentFile("kept.pdf");
    const PdfReadBack file(FileBytes(kept));
    // One entry more than before: the refused paths and the save onto the directory added no file
    // to documents/.
    CHECK_EQUAL(entries + 1, static_cast<int32_t>(std::distance(
                                 std::filesystem::directory_iterator(documents, error), {})));
    CHECK_EQUAL(1, file.pageCount());
    // The measures of the other test's page the other way round: this one was started with 0 and
    // 1, that one with 1 and 7.
    CHECK((file.pageSizes() == std::vector<PdfPageSize>{{595276, 841890}}));
    // The "x" from the refused pdfTextOut is absent, so a failed call leaves no trace in the
    // document.
    CHECK(file.shownTexts() == std::vector<std::string>{"kept"});
    CHECK(std::filesystem::remove(kept, error));
    // The directory made at the start goes too, or create_directory would report false on the next
    // run and fail its check.
    CHECK(std::filesystem::remove(documents + "/folder.pdf", error));
}
