// MozillaPluginTest: the plug-in driven as a browser drives it, through its entry points and its
// function table, with the fake browser, the fake application factory and the fake Win32 timer:
// initialisation, making and destroying the one instance, its window, its timer and its
// scriptable object; then script methods called as a page calls them, checking what comes back,
// what reached the application and which exceptions were raised.
#include "plugin/MozillaPluginTest.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "plugin/MozillaPluginFixture.h"
#include "plugin/PagePath.h"
#include "plugin/PdfReadBack.h"
#include "values/TextEncoding.h"

// Checks the plug-in from outside: the tests call it through the function table that the fixture's
// setUp filled and read the outcome from the logs of the fake application, browser and timer. The
// first tests handle an NPP_t directly; the script tests go through ScriptSession, whose
// destructor destroys the instance. A second instance is refused while one lives, so a test that
// makes one destroys it before tearDown shuts the plug-in down. Counters are cleared where the
// calls of creation itself would get in the way.
void MozillaPluginTestAnchor() {}

// A plain TEST, because the fixture's setUp would already have initialised the plug-in with a full
// table; the doubles needed are made here instead.
TEST(InitializeRequiresNetscapeFunctions) {
    FakeFireworksAppApiFactory factory;
    FakeWin32Api win32;
    NPPluginFuncs pluginFuncs{};
    // 3 is NPAPI's NPERR_INVALID_FUNCTABLE_ERROR.
    CHECK_EQUAL(3, NP_Initialize(nullptr, &pluginFuncs));
    // Shutting down must succeed even after a refused initialisation.
    CHECK_EQUAL(0, NP_Shutdown());
}

TEST_F(MozillaPlugin, CanCreateNewInstance) {
    NPP_t npp;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
}

TEST_F(MozillaPlugin, NewPluginInstanceIsTransparentAndNonwindowd) {
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    // setUp clears the count before NP_Initialize, so a total of 2 also shows that initialising
    // made no recorded browser call.
    CHECK_EQUAL(2, fakeBrowserCallCount);
    // In NPAPI, variable 3 is NPPVpluginWindowBool, and a null value for it asks to draw without a
    // window of its own; variable 4 is NPPVpluginTransparentBool.
    CHECK_EQUAL(SetValueCallText(&npp, 3, nullptr), fakeBrowserCalls[0]);
    CHECK_EQUAL(SetValueCallText(&npp, 4, nullptr), fakeBrowserCalls[1]);
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
}

TEST_F(MozillaPlugin, SetWindowUpdatesReferenceClientRectIfMouseButtonNotDown) {
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    NPWindow window;
    std::memset(&window, 0, sizeof window);
    window.width = 42;
    window.height = 716;
    window.type = NPWindowTypeDrawable;

    // The same record is sent twice, first with the button down. The second half therefore also
    // shows that a rectangle held back during a press is not taken as already known: it still
    // reaches the application once the button is up.
    fakeWin32Api.setMouseButtonDown(true);
    app().numCalls_ = 0;
    CHECK_EQUAL(0, pluginFuncs.setwindow(&npp, &window));
    CHECK_EQUAL(0, app().numCalls_);

    fakeWin32Api.setMouseButtonDown(false);
    app().numCalls_ = 0;
    CHECK_EQUAL(0, pluginFuncs.setwindow(&npp, &window));
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL_PREFIX("setReferenceWindowClientRect", app().calls_[0]);
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
}

TEST_F(MozillaPlugin, DestroyingWindowDestroysEngine) {
    CHECK_EQUAL(0, fakeFactory.numApis_);
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    CHECK_EQUAL(1, fakeFactory.numApis_);
    pluginFuncs.destroy(&npp, nullptr);
    // There is no reset before this, so 1 also shows that making the instance logs no call to the
    // application. app() finds the double through the factory, which is why its log can still be
    // read after the destroy.
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL_PREFIX("releaseFireworksAppApi", app().calls_[0]);
}

TEST_F(MozillaPlugin, NewPluginInstanceCreatesTimer) {
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    // Counted from the fixture's construction: one timer call in all, so initialising the plug-in
    // sets no timer by itself.
    CHECK_EQUAL(1, fakeWin32Api.numCalls_);
    CHECK_EQUAL_PREFIX("SetTimer", fakeWin32Api.calls_[0]);
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(MozillaPlugin, TriggeringTimerTicksEngine) {
    NPP_t npp;
    NewPluginInstance(pluginFuncs, &npp);
    fakeBrowserCallCount = 0;
    app().numCalls_ = 0;
    // Runs the procedure that creation passed to SetTimer. The application's log was cleared just
    // before, so its single entry belongs to this tick.
    fakeWin32Api.triggerTimer();
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL_PREFIX("tick", app().calls_[0]);
    pluginFuncs.destroy(&npp, nullptr);
}

TEST_F(MozillaPlugin, AttemptingToCreateSecondInstanceReturnsError) {
    NPP_t first;
    NPP_t second;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &first));
    // Refused because the first instance still lives. A failed creation leaves nothing to destroy,
    // so only the first is destroyed below.
    const NPError err = NewPluginInstance(pluginFuncs, &second);
    CHECK_NOT_EQUAL(err, NPERR_NO_ERROR);
    CHECK_EQUAL(0, pluginFuncs.destroy(&first, nullptr));
}

TEST_F(MozillaPlugin, CanCreateScriptingObject) {
    NPP_t npp;
    CHECK_EQUAL(0, NewPluginInstance(pluginFuncs, &npp));
    NPObject* scriptingObject = nullptr;
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, pluginFuncs.getvalue(&npp, NPPVpluginScriptableNPObject, &scriptingObject));
    CHECK_NOT_EQUAL(scriptingObject, NULL);
    // In NPAPI a created object starts with one reference, and the one handed out by getvalue is
    // retained for the caller. That makes two: the plug-in's and the browser's.
    CHECK_EQUAL(2, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("createobject", fakeBrowserCalls[0]);
    CHECK_EQUAL_PREFIX("retainobject", fakeBrowserCalls[1]);
    fakeBrowserCallCount = 0;
    CHECK_EQUAL(0, pluginFuncs.destroy(&npp, nullptr));
    // Destroying the instance gives up the plug-in's reference only; the browser's is left to the
    // fixture's tearDown.
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("releaseobject", fakeBrowserCalls[0]);
}

// The script-method tests: each makes an instance, asks it for its scriptable object, calls
// methods as a page does and destroys the instance at its end.

TEST_F(MozillaPlugin, ScriptCanPauseShow) {
    ScriptSession page(*this);
    // The page passes numbers, not Booleans: 1 must reach the application as true and 0 as false.
    for (const int32_t playing : {1, 0}) {
        page.resetCounts();
        const NPVariant args[] = {IntVariant(playing)};
        CHECK_EQUAL(1, page.invoke("setActiveShowPlaying", args, 1));
        CHECK_EQUAL(1, app().numCalls_);
        CHECK_EQUAL(SetActiveShowPlayingCallText(playing != 0), app().calls_[0]);
        // Exceptions are raised through the browser's table, so an empty browser log means that
        // none was raised.
        CHECK_EQUAL(0, fakeBrowserCallCount);
    }
}

TEST_F(MozillaPlugin, ScriptPauseShowValidatesArguments) {
    ScriptSession page(*this);
    const NPVariant args[] = {VoidVariant()};
    // The array holds one void value. Count 1 tests the wrong type, 2 and 0 the wrong number; with
    // 2 the method must refuse the count before it reads args[1], which does not exist.
    for (const uint32_t count : {1u, 2u, 0u}) {
        page.resetCounts();
        // A refused argument still answers true: the failure is told by the exception, not by the
        // result of invoke.
        CHECK_EQUAL(1, page.invoke("setActiveShowPlaying", args, count));
        CHECK_EQUAL(0, app().numCalls_);
        CHECK_EQUAL(1, fakeBrowserCallCount);
        CHECK_EQUAL_PREFIX("setexception", fakeBrowserCalls[0]);
    }
}

TEST_F(MozillaPlugin, ScriptCanGetPauseShowState) {
    ScriptSession page(*this);
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("activeShowPlaying", nullptr, 0));
    CHECK_EQUAL(1, page.result.value.boolValue);
    // The one logged call shows that the state is asked of the application at the time of the
    // call.
    CHECK_EQUAL(1, app().numCalls_);
    CHECK_EQUAL(ActiveShowPlayingCallText(), app().calls_[0]);
    CHECK_EQUAL(0, fakeBrowserCallCount);
}

TEST_F(MozillaPlugin, ScriptCanSaveShow) {
    ScriptSession page(*this);
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("newSerializedShow", nullptr, 0));
    // Only the type and a length other than zero are checked here; the next test looks at the
    // first characters.
    CHECK_EQUAL(1, page.result.type == NPVariantType_String);
    CHECK_NOT_EQUAL(page.result.value.stringValue.UTF8Length, 0u);
}

TEST_F(MozillaPlugin, ScriptSaveShowCompressed) {
    ScriptSession page(*this);
    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("newSerializedShow", nullptr, 0));
    CHECK_EQUAL(1, page.result.type == NPVariantType_String);
    CHECK_NOT_EQUAL(page.result.value.stringValue.UTF8Length, 0u);
    // The base64 form of a gzip stream's first three bytes, 0x1f 0x8b 0x08.
    const std::string text = ResultText(page.result);
    // The 24 bits 00011111 10001011 00001000 split into 000111 111000 101100 001000, that is 7,
    // 56, 44 and 8, which base64 writes as H, 4, s and I.
    const char* expected = "H4sI";
    for (size_t i = 0; i < 4; ++i) {
        // A text that is too short compares as 0 at the missing places, so the check fails without
        // reading past the end.
        CHECK_EQUAL(static_cast<int32_t>(expected[i]), i < text.size() ? text[i] : 0);
    }
}

TEST_F(MozillaPlugin, ScriptCanInsertFirework) {
    ScriptSession page(*this);
    page.resetCounts();
    const NPVariant insert[] = {IntVariant(1),
                                IntVariant(0),
                                IntVariant(0),
                                IntVariant(5),
                                StringVariant("(color: (0.0 0.0 0.0))"),
                                StringVariant("")};
    CHECK_EQUAL(1, page.invoke("addInsertRequest", insert, 6));
    CHECK_EQUAL(1, page.result.type == NPVariantType_Int32);
    // The id ties the three calls together: the next two name the request by it.
    const int32_t requestId = page.result.value.intValue;

    page.resetCounts();
    const NPVariant id[] = {IntVariant(requestId)};
    // No tick is fired in between, so the request must be ready without help from the timer.
    CHECK_EQUAL(1, page.invoke("insertRequestReady", id, 1));
    CHECK_EQUAL(1, page.result.type == NPVariantType_Bool);
    CHECK_EQUAL(1, page.result.value.boolValue);

    page.resetCounts();
    CHECK_EQUAL(1, page.invoke("completeInsertRequest", id, 1));
    CHECK_EQUAL(1, page.result.type == NPVariantType_Bool);
    CHECK_EQUAL(1, page.result.value.boolValue);
}

// The PDF tests write as a page writes: every call must succeed, give nothing back and reach no
// browser function, since a failure of the PDF layer would reach the browser as an exception.
// The counts are reset once, so an exception also fails the checks of every later call.
#define CHECK_PDF_CALL(invoked)                                                             \
    do {                                                                                    \
        CHECK_EQUAL(1, (invoked));                                                          \
        CHECK_EQUAL(1, page.result.type == NPVariantType_Void);                             \
        CHECK_EQUAL("none", fakeBrowserCallCount == 0 ? "none" : fakeBrowserLastException); \
    } while (0)

TEST_F(MozillaPlugin, ScriptCanCreatePdfOutput) {
    ScriptSession page(*this);
    page.resetCounts();
    // The calls nest: a document holds a page, the page a text block, and text is written only
    // inside the block.
    CHECK_PDF_CALL(page.invoke("pdfStartDocument", nullptr, 0));
    const NPVariant portraitLetter[] = {IntVariant(0), IntVariant(0)};
    CHECK_PDF_CALL(page.invoke("pdfStartPage", portraitLetter, 2));
    CHECK_PDF_CALL(page.invoke("pdfBeginText", nullptr, 0));
    const NPVariant hello[] = {IntVariant(40), IntVariant(40), StringVariant("Hello World!")};
    CHECK_PDF_CALL(page.invoke("pdfTextOut", hello, 3));
    CHECK_PDF_CALL(page.invoke("pdfEndText", nullptr, 0));
    // Left unsaved: the object drops it with the instance.
}

namespace {

// The page's UTF-8 form of a wide text.
std::string Utf8(const std::wstring& text) {
    char* bytes = nullptr;
    // A failed conversion gives an empty text, which then shows up as a mismatch in the comparison
    // with the file.
    if (NewUtf8CharsFromUtf16Wcs(text.c_str(), static_cast<int32_t>(text.size()), &bytes) != Ok) {
        return {};
    }
    // Copied before FreeChars releases the buffer.
    std::string utf8 = bytes;
    FreeChars(&bytes);
    return utf8;
}

// Writes U+0020 to U+00FF, the DEL and C1 controls among them, in 14 rows of 16 characters, from
// base - 20 down to base - 150, and gives the rows as code page 1252 holds them.
std::vector<std::string> WriteTextRows(ScriptSession& page, int32_t x, int32_t base) {
    std::vector<std::string> rows;
    // With base 400, row 2 holds U+0020 to U+002F at y 380, and row 15 ends with U+00FF at y 250.
    for (int32_t row = 2; row <= 15; ++row) {
        std::wstring characters;
        for (int32_t column = 0; column < 16; ++column) {
            characters.push_back(static_cast<wchar_t>(row * 16 + column));
        }
        // Kept in a named string because StringVariant stores only a pointer to the characters; a
        // temporary would be gone before the call.
        const std::string text = Utf8(characters);
        const NPVariant args[] = {IntVariant(x), IntVariant(base - 10 * row), StringVariant(text)};
        // The answer is not checked here. An exception stays in the browser's count, though, so
        // the caller's next CHECK_PDF_CALL, the one for pdfEndText, fails.
        page.invoke("pdfTextOut", args, 3);
        rows.push_back(Latin1InCodePage1252(characters));
    }
    return rows;
}

}  // namespace

TEST_F(MozillaPlugin, NonLatin1FontsInPdfOutput) {
    ScriptSession page(*this);
    page.resetCounts();
    CHECK_PDF_CALL(page.invoke("pdfStartDocument", nullptr, 0));
    const NPVariant codePage[] = {StringVariant("##codePage1252")};
    CHECK_PDF_CALL(page.invoke("pdfSetEncoderName", codePage, 1));
    for (const char* font :
         {"\\fonts\\FreeSans.ttf", "\\fonts\\FreeSansBold.ttf", "\\fonts\\FreeSansOblique.ttf"}) {
        const NPVariant file[] = {StringVariant(font)};
        CHECK_PDF_CALL(page.invoke("pdfLoadFontFromFile", file, 1));
    }
    const NPVariant portraitLetter[] = {IntVariant(0), IntVariant(0)};
    CHECK_PDF_CALL(page.invoke("pdfStartPage", portraitLetter, 2));
    struct Style {
        const char* font;
        int32_t y;
        int32_t rowsX;
    };
    // The greetings go at x 300 on three lines, y 100, 80 and 60, while the rows form three
    // columns at x 50, 250 and 450 well above them, between y 380 and 250.
    const Style styles[] = {
        {"Helvetica", 100, 50}, {"Helvetica-Bold", 80, 250}, {"Helvetica-Oblique", 60, 450}};
    const std::string greeting = Utf8(L"Orange \xC0\xC1\xC2\xC6\xF6 World \xE0\xE1\xE2\xF6 Wow!");
    // Filled in the order of the calls, as the file's texts are compared by position. Each style
    // adds one greeting and 14 rows, which makes 45 texts.
    std::vector<std::string> written;
    for (const Style& style : styles) {
        const NPVariant font[] = {StringVariant(style.font)};
        CHECK_PDF_CALL(page.invoke("pdfSetFontName", font, 1));
        CHECK_PDF_CALL(page.invoke("pdfBeginText", nullptr, 0));
        const NPVariant line[] = {IntVariant(300), IntVariant(style.y), StringVariant(greeting)};
        CHECK_PDF_CALL(page.invoke("pdfTextOut", line, 3));
        // The greeting again, now as the single bytes of code page 1252 in which the file is
        // expected to hold it: U+00C0, two bytes in the page's UTF-8, is the one byte 0xC0 here.
        written.emplace_back("Orange \xC0\xC1\xC2\xC6\xF6 World \xE0\xE1\xE2\xF6 Wow!");
        const std::vector<std::string> rows = WriteTextRows(page, style.rowsX, 400);
        written.insert(written.end(), rows.begin(), rows.end());
        CHECK_PDF_CALL(page.invoke("pdfEndText", nullptr, 0));
    }
    // A page saves by a name inside documents/ of the data directory.
    const NPVariant output[] = {StringVariant("testpdf.pdf")};
    CHECK_PDF_CALL(page.invoke("pdfSaveDocument", output, 1));

    std::wstring path;
    std::string message;
    CHECK_EQUAL(Ok, PagePathInFolder(L"documents", "testpdf.pdf", path, message));
    // Read before the file is removed, and removed before the contents are checked, so a mismatch
    // in the contents leaves no file behind.
    const PdfReadBack file(FileBytes(BytesFromUtf8Wcs(path)));
    std::error_code error;
    CHECK(std::filesystem::remove(BytesFromUtf8Wcs(path), error));
    CHECK(file.startsAsPdf());
    CHECK(file.streamsInflated());
    CHECK_EQUAL(1, file.pageCount());
    // Letter paper is 612 by 792 points, so these sizes are in thousandths of a point. The extra
    // parentheses keep the macro from splitting its argument at the comma between the braces.
    CHECK((file.pageSizes() == std::vector<PdfPageSize>{{612000, 792000}}));
    CHECK_EQUAL(written.size(), file.shownTexts().size());
    // Stops at the shorter list: a difference in length is already reported above and must not
    // lead to a read past the end.
    for (size_t i = 0; i < written.size() && i < file.shownTexts().size(); ++i) {
        CHECK(written[i] == file.shownTexts()[i]);
    }
}

#undef CHECK_PDF_CALL

TEST_F(MozillaPlugin, ScriptInsertFireworkReportsErrors) {
    ScriptSession page(*this);
    page.resetCounts();
    const NPVariant id[] = {IntVariant(-1)};
    // As with refused arguments, invoke answers true and the error comes as an exception.
    CHECK_EQUAL(1, page.invoke("completeInsertRequest", id, 1));
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("setexception", fakeBrowserCalls[0]);
}

TEST_F(MozillaPlugin, ScriptRenderPosterImageReturnsJpegAndPosition) {
    ScriptSession page(*this);
    const NPVariant render[] = {IntVariant(1), IntVariant(125), IntVariant(75)};
    // Has to come first, since the two read methods take an index into what was rendered here.
    CHECK_EQUAL(1, page.invoke("renderPosterImages", render, 3));
    const NPVariant index[] = {IntVariant(0)};
    CHECK_EQUAL(1, page.invoke("readPosterImagesPosition", index, 1));
    CHECK_EQUAL(1, page.result.type == NPVariantType_Int32);
    CHECK_EQUAL(1, page.invoke("readPosterImagesData", index, 1));
    CHECK_EQUAL(1, page.result.type == NPVariantType_String);
    CHECK_NOT_EQUAL(page.result.value.stringValue.UTF8Length, 0u);
    // A JPEG file begins with 0xff 0xd8, whose base64 form begins with "/9".
    const std::string text = ResultText(page.result);
    // The first 12 bits of 0xff 0xd8 split into 111111 and 111101, that is 63 and 61, which base64
    // writes as '/' (0x2f) and '9' (0x39). A text too short compares as 0 and fails.
    CHECK_EQUAL_HEX(0x2f, text.size() > 0 ? text[0] : 0);
    CHECK_EQUAL_HEX(0x39, text.size() > 1 ? text[1] : 0);
}

TEST_F(MozillaPlugin, ScriptRenderPosterImageVerifiesIndex) {
    ScriptSession page(*this);
    const NPVariant render[] = {IntVariant(1), IntVariant(125), IntVariant(75)};
    CHECK_EQUAL(1, page.invoke("renderPosterImages", render, 3));
    const NPVariant farOut[] = {IntVariant(999999999)};
    // A bad index makes invoke itself answer false, unlike the refused arguments of the other
    // methods, which answer true and raise an exception.
    CHECK_EQUAL(0, page.invoke("readPosterImagesData", farOut, 1));
    // The nearest index out of range: after the same render the test above reads index 0.
    const NPVariant second[] = {IntVariant(1)};
    CHECK_EQUAL(0, page.invoke("readPosterImagesPosition", second, 1));
}

TEST_F(MozillaPlugin, ScriptFireMenuEventChecksArguments) {
    ScriptSession page(*this);
    fakeBrowserCallCount = 0;
    const NPVariant unknown[] = {StringVariant("This menu doesn't exist")};
    // Refused and accepted names both answer true, so only the browser's log tells them apart.
    CHECK_EQUAL(1, page.invoke("fireMenuEvent", unknown, 1));
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("setexception", fakeBrowserCalls[0]);

    const NPVariant undo[] = {StringVariant("ID_EDIT_UNDO")};
    CHECK_EQUAL(1, page.invoke("fireMenuEvent", undo, 1));

    fakeBrowserCallCount = 0;
    // A value of the wrong type, where the first case had a string that names no menu command.
    const NPVariant none[] = {VoidVariant()};
    CHECK_EQUAL(1, page.invoke("fireMenuEvent", none, 1));
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("setexception", fakeBrowserCalls[0]);

    fakeBrowserCallCount = 0;
    // The array holds a good name, but the count of 0 decides: the method must not look at it.
    CHECK_EQUAL(1, page.invoke("fireMenuEvent", undo, 0));
    CHECK_EQUAL(1, fakeBrowserCallCount);
    CHECK_EQUAL_PREFIX("setexception", fakeBrowserCalls[0]);
}

TEST_F(MozillaPlugin, ScriptFireMenuEventSendsUiEventToPixelWindowClient) {
    ScriptSession page(*this);
    page.resetCounts();
    const NPVariant undo[] = {StringVariant("ID_EDIT_UNDO")};
    CHECK_EQUAL(1, page.invoke("fireMenuEvent", undo, 1));
    CHECK_EQUAL(1, app().numCalls_);
    // The command must reach the application as a UiEvent, through the client. The expected text
    // is built from a record in which only the kind is set.
    UiEvent command;
    command.kind = UiEventCommand;
    CHECK_EQUAL(OnUiEventCallText(command), app().calls_[0]);
}

TEST_F(MozillaPlugin, ScriptCanSetMusic) {
    ScriptSession page(*this);
    page.resetCounts();
    const NPVariant music[] = {StringVariant("comedy.wav")};
    CHECK_EQUAL(1, page.invoke("setMusic", music, 1));
    CHECK_EQUAL(1, app().numCalls_);
    // Compared whole, not as a prefix: the log entry is the bare name, so the file name passed is
    // not checked.
    CHECK_EQUAL("setMusic", app().calls_[0]);
}
