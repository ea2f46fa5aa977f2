// PdfOutputTests: documents written through PdfOutput and read back from their files: pages and
// their sizes, texts in the code pages (Latin-1 in 1252, the CJK pages, UTF-8 in a TrueType
// font), embedded fonts, drawing, and the failures with the messages the script methods raise.
#include "plugin/PdfOutput.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "platform/PlatformTestHelpers.h"
#include "plugin/PagePath.h"
#include "plugin/PdfReadBack.h"
#include "values/TextEncoding.h"

namespace {

// Drives PdfOutput from startDocument() to a saved file, then reads the file back with PdfReadBack
// and compares its pages, texts, fonts and drawing operators. The fixture holds the PdfOutput
// under test and a scratch folder for its files, and its step() turns a result into text that
// shows the reason for a failure. Texts are expected as the bytes of the code page in use, not as
// the UTF-8 passed in. The message constants repeat PdfOutput's wording exactly, so a change there
// must be made here too.
constexpr char kNoDocument[] = "error during pdf output: no document (pdfStartDocument makes one)";
constexpr char kNoPage[] = "error during pdf output: no page (pdfStartPage adds one)";
// The end of the message when a page operation does not fit the page's present state, such as text
// outside a text object or a line without a starting point. It follows the format of
// failInLibrary().
constexpr char kWrongMode[] = " (error 0x1051, detail 0)";
constexpr char kNotFinite[] = "error during pdf output: a number is not finite";
constexpr char kColourRange[] = "error during pdf output: colour components run from 0 to 255";

// The page's UTF-8 form of a wide text.
std::string Utf8(const wchar_t* text) {
    // The converter allocates the buffer; it is copied into the string and then freed. A failed
    // conversion gives an empty text.
    char* bytes = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(text, static_cast<int32_t>(std::wcslen(text)), &bytes) != Ok) {
        return {};
    }
    std::string utf8 = bytes;
    FreeChars(&bytes);
    return utf8;
}

// A font of the data directory's fonts/ folder, by the path a page gives.
std::wstring FontPath(const char* pageName) {
    // A path that cannot be made comes back empty and its message is dropped, so the trouble shows
    // in the step that uses the path.
    std::wstring path;
    std::string message;
    return PageFontPath(pageName, path, message) == Ok ? path : std::wstring();
}

// Counts files and folders directly inside the folder, without going deeper, so a leftover
// temporary file would raise the number.
int32_t EntriesIn(const std::string& folder) {
    return static_cast<int32_t>(std::distance(std::filesystem::directory_iterator(folder),
                                              std::filesystem::directory_iterator()));
}

}  // namespace

// One document and a scratch folder for the files it writes.
struct PdfOutputFixture : TestFixture {
    // Declared before the document, so the document is destroyed first and the folder after it.
    ScratchFolder scratch{L"pdfOutput"};
    PdfOutput pdf;

    // "ok", or the message of the failure, so that a failed step shows why.
    [[nodiscard]] std::string step(Result result) const {
        // The message is that of the last failure, so the result must be passed here before
        // another operation runs.
        return result == Ok ? "ok" : pdf.failureMessage();
    }
    // A new document in the code page with the font file (a page's name of it) loaded.
    [[nodiscard]] std::string startedWith(const char* codePage, const char* fontFile) {
        // The order matters: the code page and the font both need the document. The chain stops at
        // the first failure, so the message returned belongs to that step.
        if (pdf.startDocument() != Ok || pdf.setEncoderName(codePage) != Ok ||
            pdf.loadFontFromFile(FontPath(fontFile).c_str()) != Ok) {
            return pdf.failureMessage();
        }
        return "ok";
    }
    // Saves the document into the scratch folder and reads the file back; an empty read-back
    // when the save fails.
    PdfReadBack savedAndRead(const wchar_t* name) {
        // A successful save also ends the document, so a test that goes on afterwards must start a
        // new one. As a failed save is not reported here, the tests check startsAsPdf() on the
        // result first.
        if (pdf.saveDocument(scratch.join(name).c_str()) != Ok) return PdfReadBack(std::string());
        return PdfReadBack(FileBytes(scratch.bytes(name)));
    }
};

// All four combinations go into one document, and each page carries its own number as text, so the
// read-back also proves the order of the pages.
TEST_F(PdfOutput, PagesHaveTheSizeAndDirectionAsked) {
    CHECK(scratch.isReady());
    struct Row {
        bool landscape;
        bool a4;
        PdfPageSize size;
    };
    // Sizes are in thousandths of a point: 612000 is the 612 points of Letter's short side, and
    // 595276 is 595.276 points for A4.
    const Row rows[] = {
        {false, false, {612000, 792000}},
        {true, false, {792000, 612000}},
        {false, true, {595276, 841890}},
        {true, true, {841890, 595276}},
    };
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    std::vector<std::string> texts;
    for (const Row& row : rows) {
        // The size is read before the text is added, so the first page is "page 1".
        texts.push_back("page " + std::to_string(texts.size() + 1));
        CHECK_EQUAL("ok", step(pdf.startPage(row.landscape, row.a4)).c_str());
        CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
        CHECK_EQUAL("ok", step(pdf.textOut(40, 40, texts.back())).c_str());
        CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    }
    const PdfReadBack file = savedAndRead(L"pages.pdf");
    CHECK(file.startsAsPdf());
    CHECK(file.streamsInflated());
    CHECK_EQUAL(4, file.pageCount());
    std::vector<PdfPageSize> sizes;
    for (const Row& row : rows) sizes.push_back(row.size);
    // Comparing whole lists checks the number and the order as well as the values.
    CHECK(file.pageSizes() == sizes);
    CHECK(file.shownTexts() == texts);
    // Compressed contents, the plug-in as creator, Helvetica at 9 points on every page.
    CHECK_EQUAL(4, file.occurrences("/Filter [ /FlateDecode ]"));
    CHECK_EQUAL(1, file.occurrences("/Creator (VLSTPlugin)"));
    // The newline keeps longer names such as "Helvetica-Bold" from matching. One font object
    // serves all four pages.
    CHECK_EQUAL(1, file.occurrences("/BaseFont /Helvetica\n"));
    // The font operator stands inside the compressed page contents, so the inflated streams are
    // searched instead of the file. startPage() writes it once per page.
    CHECK_EQUAL(4, PdfReadBack(file.streams()).occurrences("/F1 9 Tf"));
    // A successful save frees the document.
    CHECK(!pdf.hasDocument());
}

// What a page writes in Latin-1, with the fonts loaded as pages load them: every character from
// U+0020 to U+00FF in three styles, in rows of sixteen; code page 1252 has no place for most of
// U+0080 to U+009F, which become '?'. The page saves into documents/ of the data directory.
TEST_F(PdfOutput, Latin1TextInCodePage1252) {
    CHECK_EQUAL("ok", startedWith("##codePage1252", "\\fonts\\FreeSans.ttf").c_str());
    CHECK_EQUAL("ok",
                step(pdf.loadFontFromFile(FontPath("\\fonts\\FreeSansBold.ttf").c_str())).c_str());
    CHECK_EQUAL(
        "ok", step(pdf.loadFontFromFile(FontPath("\\fonts\\FreeSansOblique.ttf").c_str())).c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    // These are standard fonts although TrueType files are loaded: the names differ from the
    // files' stems, so setFontName() does not turn them into the loaded ones.
    const char* const fonts[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"};
    std::vector<std::string> expected;
    for (const char* font : fonts) {
        CHECK_EQUAL("ok", step(pdf.setFontName(font)).c_str());
        CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
        const std::string greeting =
            Utf8(L"Orange \xC0\xC1\xC2\xC6\xF6 World \xE0\xE1\xE2\xF6 Wow!");
        CHECK_EQUAL("ok", step(pdf.textOut(300, 100, greeting)).c_str());
        // These letters have the same byte values in Latin-1 and in code page 1252.
        expected.push_back("Orange \xC0\xC1\xC2\xC6\xF6 World \xE0\xE1\xE2\xF6 Wow!");
        // Row 2 starts at 2 * 16 + 0 = 0x20 and row 15 ends at 15 * 16 + 15 = 0xFF. With the
        // greeting, each font writes 15 texts, 45 in all.
        for (int row = 2; row <= 15; ++row) {
            std::wstring characters;
            for (int column = 0; column < 16; ++column) {
                characters.push_back(static_cast<wchar_t>(row * 16 + column));
            }
            // Row 2 stands at height 380 and row 15 at 250, ten points apart.
            CHECK_EQUAL("ok",
                        step(pdf.textOut(50, 400 - 10 * row, Utf8(characters.c_str()))).c_str());
            expected.push_back(Latin1InCodePage1252(characters));
        }
        CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    }
    std::wstring path;
    std::string message;
    CHECK_EQUAL(Ok, PagePathInFolder(L"documents", "testpdf.pdf", path, message));
    CHECK_EQUAL("ok", step(pdf.saveDocument(path.c_str())).c_str());
    // The file is read into memory before it is removed, so the checks below need no file and a
    // failed one leaves nothing in the data directory.
    const PdfReadBack file(FileBytes(BytesFromUtf8Wcs(path)));
    std::error_code error;
    // The form with an error code does not throw when the file is not there.
    std::filesystem::remove(BytesFromUtf8Wcs(path), error);
    CHECK(file.startsAsPdf());
    CHECK_EQUAL(1, file.pageCount());
    CHECK_EQUAL(expected.size(), file.shownTexts().size());
    // Compared one by one so that a failure stays with its text; the double bound keeps a short
    // list from being read past its end.
    for (size_t i = 0; i < expected.size() && i < file.shownTexts().size(); ++i) {
        CHECK(expected[i] == file.shownTexts()[i]);
    }
    for (const char* font : fonts) {
        // The encoding in the dictionary shows that setFontName() passed on the encoder of the
        // current code page. One match each means that no font was written twice.
        CHECK_EQUAL(1, file.occurrences("/BaseFont /" + std::string(font) +
                                        "\n/Subtype /Type1\n/Encoding /WinAnsiEncoding"));
    }
}

TEST_F(PdfOutput, LoadedTrueTypeFontsAreEmbedded) {
    CHECK(scratch.isReady());
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    CHECK_EQUAL("ok", step(pdf.setEncoderName("##codePage1252")).c_str());
    // Loaded before any page, as pages do; loading one again changes nothing.
    const char* const files[] = {"\\fonts\\FreeSans.ttf", "\\fonts\\FreeSansBold.ttf",
                                 "\\fonts\\FreeSansOblique.ttf", "\\fonts\\FreeSans.ttf"};
    for (const char* file : files) {
        // The fourth load repeats the first file, so its entry is assigned again under the same
        // stem.
        CHECK_EQUAL("ok", step(pdf.loadFontFromFile(FontPath(file).c_str())).c_str());
    }
    CHECK_EQUAL("ok", step(pdf.startPage(false, true)).c_str());
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    // The file names without their extension, as loadFontFromFile() stores them.
    const char* const names[] = {"FreeSans", "FreeSansBold", "FreeSansOblique"};
    std::vector<std::string> expected;
    for (const char* name : names) {
        // The font changes inside an open text object, which the library allows. All three texts
        // share one point, as only their content and order are compared.
        CHECK_EQUAL("ok", step(pdf.setFontName(name)).c_str());
        CHECK_EQUAL("ok", step(pdf.textOut(40, 40, Utf8(L"\xC6gir \xF6l"))).c_str());
        // The escapes end before "g" and "l", which are no hexadecimal digits, so each stands for
        // one byte.
        expected.push_back("\xC6gir \xF6l");
    }
    CHECK_EQUAL("ok", step(pdf.endText()).c_str());

    // A missing file and a file that is no font fail and leave the document as it was.
    const std::string failed = "error during pdf output in HPDF_LoadTTFontFromFile (error 0x";
    CHECK_EQUAL(1, pdf.loadFontFromFile(FontPath("\\fonts\\Missing.ttf").c_str()));
    // Only the start is compared, which leaves the library's error number open.
    CHECK_EQUAL_PREFIX(failed.c_str(), pdf.failureMessage().c_str());
    CHECK_EQUAL(1, pdf.loadFontFromFile(FontPath("\\unitTest\\Test.jpg").c_str()));
    CHECK_EQUAL_PREFIX(failed.c_str(), pdf.failureMessage().c_str());
    // No loaded file has this stem and it is no standard font, so the name reaches the library
    // unchanged and is refused there.
    CHECK_EQUAL(1, pdf.setFontName("Missing"));

    // Saving after three failures shows that they cleared the library's error state; otherwise the
    // save would be refused.
    const PdfReadBack file = savedAndRead(L"fonts.pdf");
    CHECK(file.startsAsPdf());
    CHECK(file.streamsInflated());
    CHECK_EQUAL(1, file.pageCount());
    CHECK(file.shownTexts() == expected);
    // Four loads but three embedded files: the repeated one is not embedded twice.
    CHECK_EQUAL(3, file.occurrences("/FontFile2"));
    CHECK_EQUAL(3, file.occurrences("/Subtype /TrueType\n"));
}

// Each code page writes the page's text as its own bytes, in a font that can show them: the CJK
// pages in the library's CJK fonts, which stand in for the standard fonts a page names.
TEST_F(PdfOutput, CodePagesWriteTheirOwnBytes) {
    CHECK(scratch.isReady());
    struct Row {
        const char* codePage;
        const char* font;
        std::string fontDictionary;
        const wchar_t* text;
        std::string bytes;
    };
    const Row rows[] = {
        {"##codePage932", "Helvetica",
         "/BaseFont /MS-PGothic\n/Subtype /Type0\n/Encoding /90ms-RKSJ-H\n", L"\x65E5\x672C\x8A9E",
         "\x93\xFA\x96\x7B\x8C\xEA"},
        {"##codePage932", "Courier-Oblique",
         "/BaseFont /MS-Gothic,Italic\n/Subtype /Type0\n/Encoding /90ms-RKSJ-H\n", L"A\x65E5",
         "A\x93\xFA"},
        {"##codePage936", "Helvetica-Bold",
         "/BaseFont /SimHei,Bold\n/Subtype /Type0\n/Encoding /GBK-EUC-H\n", L"\x4E2D\x6587",
         "\xD6\xD0\xCE\xC4"},
        {"##codePage950", "Times-Roman",
         "/BaseFont /MingLiU\n/Subtype /Type0\n/Encoding /ETen-B5-H\n", L"\x4E2D\x6587",
         "\xA4\xA4\xA4\xE5"},
        {"##codePage1251", "Times-Bold", "/BaseFont /Times-Bold\n/Subtype /Type1\n",
         L"\x0416\x0430\x0440 \x20AC", "\xC6\xE0\xF0 \x88"},
    };
    for (const Row& row : rows) {
        // Every row gets a new document, so nothing registered for one code page helps the next.
        CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
        CHECK_EQUAL("ok", step(pdf.setEncoderName(row.codePage)).c_str());
        CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
        CHECK_EQUAL("ok", step(pdf.setFontName(row.font)).c_str());
        CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
        CHECK_EQUAL("ok", step(pdf.textOut(40, 40, Utf8(row.text))).c_str());
        CHECK_EQUAL("ok", step(pdf.endText()).c_str());
        // Each row overwrites the same file.
        const PdfReadBack file = savedAndRead(L"codePage.pdf");
        CHECK(file.startsAsPdf());
        CHECK_EQUAL(1, file.shownTexts().size());
        CHECK(file.shownTexts() == std::vector<std::string>{row.bytes});
        CHECK_EQUAL(1, file.occurrences(row.fontDictionary));
    }

    // The CJK fonts and encoders are registered with a document once, whatever the page asks.
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    CHECK_EQUAL("ok", step(pdf.setEncoderName("##codePage932")).c_str());
    CHECK_EQUAL("ok", step(pdf.setEncoderName("##codePage1252")).c_str());
    // This return to 932 would fail if the groups were registered a second time.
    CHECK_EQUAL("ok", step(pdf.setEncoderName("##codePage932")).c_str());
    // Becomes "MS-PGothic,Italic", so the fonts registered by the first call are still at hand.
    CHECK_EQUAL("ok", step(pdf.setFontName("Helvetica-Oblique")).c_str());
}

TEST_F(PdfOutput, Utf8WritesAnyTextInATrueTypeFont) {
    CHECK(scratch.isReady());
    CHECK_EQUAL("ok", startedWith("##utf8", "\\fonts\\FreeSans.ttf").c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(true, true)).c_str());
    // The standard fonts cannot show UTF-8 text.
    CHECK_EQUAL(1, pdf.setFontName("Helvetica"));
    // The refused name left the earlier font current, so the loaded one is chosen explicitly by
    // its file's stem.
    CHECK_EQUAL("ok", step(pdf.setFontName("FreeSans")).c_str());
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    CHECK_EQUAL("ok", step(pdf.textOut(40, 40, Utf8(L"\x03A9\xE9\x20AC\x0416"))).c_str());
    // The byte C3 opens a two-byte character, but "(" cannot continue it. The conversion rejects
    // the text before the library sees it, so nothing of it is written.
    CHECK_EQUAL(1, pdf.textOut(40, 60, "caf\xC3("));
    CHECK_EQUAL("error during pdf output: the text is not UTF-8", pdf.failureMessage().c_str());
    CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    // The string expected below is given its length of 8, because its third byte is zero and would
    // otherwise end it. Its four characters take two bytes each, and the rejected text must not
    // appear.
    const PdfReadBack file = savedAndRead(L"utf8.pdf");
    CHECK(file.startsAsPdf());
    // The font's text is UTF-16 big-endian.
    CHECK(file.shownTexts() ==
          std::vector<std::string>{std::string("\x03\xA9\x00\xE9\x20\xAC\x04\x16", 8)});
    // The embedded font file belongs to the loaded TrueType font.
    CHECK_EQUAL(1, file.occurrences("/FontFile2"));
}

TEST_F(PdfOutput, DrawingReachesThePage) {
    CHECK(scratch.isReady());
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    CHECK_EQUAL("ok", step(pdf.setLineWidth(2)).c_str());
    // Full red reaches the file as "1 0 0", each component divided by 255.
    CHECK_EQUAL("ok", step(pdf.setStrokeColor(255, 0, 0)).c_str());
    CHECK_EQUAL("ok", step(pdf.moveTo(10, 10)).c_str());
    CHECK_EQUAL("ok", step(pdf.lineTo(100, 100)).c_str());
    CHECK_EQUAL("ok", step(pdf.curveTo(110, 120, 130, 140, 150, 160)).c_str());
    // Ends the line and curve, so the rectangle below starts a path of its own and is the only
    // thing filled.
    CHECK_EQUAL("ok", step(pdf.stroke()).c_str());
    // 51 / 255 gives the 0.2 expected in the file.
    CHECK_EQUAL("ok", step(pdf.setFillColor(0, 51, 255)).c_str());
    CHECK_EQUAL("ok", step(pdf.rectangle(10, 20, 50, 30)).c_str());
    CHECK_EQUAL("ok", step(pdf.fill()).c_str());
    const PdfReadBack file = savedAndRead(L"drawing.pdf");
    CHECK(file.startsAsPdf());
    // The operators are matched as one unbroken run, which proves their order, the form of their
    // numbers and that nothing stands between them. In turn they are width, stroke colour, move,
    // line, curve, stroke, fill colour, rectangle and fill.
    CHECK_EQUAL(1, PdfReadBack(file.streams())
                       .occurrences("2 w\n1 0 0 RG\n10 10 m\n100 100 l\n110 120 130 140 150 160 c\n"
                                    "S\n0 0.2 1 rg\n10 20 50 30 re\nf\n"));
}

// Each failing call gives the message its script method raises and leaves the document usable:
// what was written before and after it is all in the file.
TEST_F(PdfOutput, FailuresGiveTheirMessageAndLeaveTheDocumentUsable) {
    CHECK(scratch.isReady());
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    const double nan = std::nan("");
    struct Row {
        // The calls are stored and run later in the loops, so each message is read right after its
        // own call.
        std::function<Result()> call;
        std::string message;
    };
    // A document exists but no page. Page operations name the missing page, while setEncoderName()
    // needs only the document and fails on the name itself: it must match whole, so leaving out
    // "##" or giving an empty name finds nothing.
    const std::vector<Row> beforePage = {
        {[&] { return pdf.textOut(40, 40, "x"); }, kNoPage},
        {[&] { return pdf.beginText(); }, kNoPage},
        {[&] { return pdf.moveTo(1, 1); }, kNoPage},
        {[&] { return pdf.setFillColor(1, 1, 1); }, kNoPage},
        {[&] { return pdf.stroke(); }, kNoPage},
        {[&] { return pdf.setEncoderName("##platformDefault"); },
         "error during pdf output: no pdf encoding for the code page"},
        {[&] { return pdf.setEncoderName("##codePage1250"); },
         "error during pdf output: no pdf encoding for the code page"},
        {[&] { return pdf.setEncoderName("codePage1252"); },
         "error during pdf output: no pdf encoding for the code page"},
        {[&] { return pdf.setEncoderName(""); },
         "error during pdf output: no pdf encoding for the code page"},
    };
    for (const Row& row : beforePage) {
        CHECK_EQUAL(1, row.call());
        CHECK_EQUAL(row.message.c_str(), pdf.failureMessage().c_str());
    }
    CHECK_EQUAL("ok", step(pdf.setEncoderName("##codePage1252")).c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    // These rows rely on a fresh page with no text object and no path. Each call is refused, so
    // the page stays in that state for the next row. The numbers that are not finite are stopped
    // before the library, and 256 and -1 lie just outside the colour range.
    const std::vector<Row> onPage = {
        {[&] { return pdf.textOut(40, 40, "outside a text object"); },
         std::string("error during pdf output in HPDF_Page_TextOut") + kWrongMode},
        {[&] { return pdf.endText(); },
         std::string("error during pdf output in HPDF_Page_EndText") + kWrongMode},
        {[&] { return pdf.lineTo(5, 5); },
         std::string("error during pdf output in HPDF_Page_LineTo") + kWrongMode},
        {[&] { return pdf.fill(); },
         std::string("error during pdf output in HPDF_Page_Fill") + kWrongMode},
        {[&] { return pdf.moveTo(nan, 1); }, kNotFinite},
        {[&] { return pdf.curveTo(1, 2, 3, 4, 5, INFINITY); }, kNotFinite},
        {[&] { return pdf.rectangle(1, 2, -INFINITY, 4); }, kNotFinite},
        {[&] { return pdf.setLineWidth(nan); }, kNotFinite},
        {[&] { return pdf.setStrokeColor(256, 0, 0); }, kColourRange},
        {[&] { return pdf.setFillColor(0, -1, 0); }, kColourRange},
    };
    for (const Row& row : onPage) {
        CHECK_EQUAL(1, row.call());
        CHECK_EQUAL(row.message.c_str(), pdf.failureMessage().c_str());
    }
    // The width is finite, so it passes PdfOutput's own check and the library refuses it.
    CHECK_EQUAL(1, pdf.setLineWidth(-1));
    CHECK_EQUAL_PREFIX("error during pdf output in HPDF_Page_SetLineWidth (error 0x",
                       pdf.failureMessage().c_str());
    // An unknown name is passed on unchanged even with a code page set, so the failure comes from
    // the library.
    CHECK_EQUAL(1, pdf.setFontName("NoSuchFont"));
    CHECK_EQUAL_PREFIX("error during pdf output in HPDF_GetFont (error 0x",
                       pdf.failureMessage().c_str());

    // Works only because the refusals above left no error in the document and no open path on the
    // page.
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    CHECK_EQUAL("ok", step(pdf.textOut(40, 40, "before")).c_str());
    // Text objects do not nest. The refused call leaves the first one open, so the texts below
    // still fit.
    CHECK_EQUAL(1, pdf.beginText());
    CHECK_EQUAL(1, pdf.textOut(40, 50, "caf\xC3("));
    CHECK_EQUAL("error during pdf output: the text is not UTF-8", pdf.failureMessage().c_str());
    // The valid form of the text just refused: C3 A9 is one character in UTF-8 and becomes the
    // single byte E9 in code page 1252.
    CHECK_EQUAL("ok", step(pdf.textOut(40, 50, "caf\xC3\xA9")).c_str());
    // Refused for its position. The text that contains a NUL also ends up as "after", so finding
    // "after" once in the file shows that this one was not written.
    CHECK_EQUAL(1, pdf.textOut(nan, 50, "after"));
    CHECK_EQUAL(kNotFinite, pdf.failureMessage().c_str());
    // A NUL shows nothing and hides nothing after it.
    CHECK_EQUAL("ok", step(pdf.textOut(40, 60, std::string("af\0ter", 6))).c_str());
    CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    const PdfReadBack file = savedAndRead(L"failures.pdf");
    CHECK(file.startsAsPdf());
    CHECK_EQUAL(1, file.pageCount());
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    CHECK(file.shownTexts() == (std::vector<std::string>{"before", "caf\xE9", "after"}));
}

TEST_F(PdfOutput, WithoutADocumentEveryOperationFails) {
    CHECK(scratch.isReady());
    const std::wstring target = scratch.join(L"none.pdf");
    // A font that exists, so the missing document is the only reason for that call to fail.
    const std::wstring font = FontPath("\\fonts\\FreeSans.ttf");
    // Arguments are valid throughout, so the message can only come from the check for a document,
    // which runs before any other.
    const std::vector<std::function<Result()>> calls = {
        [&] { return pdf.setEncoderName("##codePage1252"); },
        [&] { return pdf.loadFontFromFile(font.c_str()); },
        [&] { return pdf.startPage(false, false); },
        [&] { return pdf.setFontName("Helvetica"); },
        [&] { return pdf.beginText(); },
        [&] { return pdf.endText(); },
        [&] { return pdf.textOut(1, 2, "x"); },
        [&] { return pdf.saveDocument(target.c_str()); },
        [&] { return pdf.moveTo(1, 2); },
        [&] { return pdf.lineTo(1, 2); },
        [&] { return pdf.curveTo(1, 2, 3, 4, 5, 6); },
        [&] { return pdf.rectangle(1, 2, 3, 4); },
        [&] { return pdf.setLineWidth(1); },
        [&] { return pdf.setStrokeColor(1, 2, 3); },
        [&] { return pdf.setFillColor(1, 2, 3); },
        [&] { return pdf.stroke(); },
        [&] { return pdf.fill(); },
    };
    // Never started, and saved: a saved document is gone.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& call : calls) {
            CHECK_EQUAL(1, call());
            CHECK_EQUAL(kNoDocument, pdf.failureMessage().c_str());
        }
        // The refused save must not create its target, not even as an empty file.
        CHECK_EQUAL(0, EntriesIn(scratch.bytes()));
        CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
        // A document without pages can be saved as well.
        CHECK_EQUAL("ok", step(pdf.saveDocument(scratch.join(L"saved.pdf").c_str())).c_str());
        CHECK(!pdf.hasDocument());
        std::error_code error;
        // Removed so that the folder is empty again when the second pass counts its entries.
        std::filesystem::remove(scratch.bytes(L"saved.pdf"), error);
    }
}

TEST_F(PdfOutput, AFailedWriteKeepsTheDocumentAndLeavesNoFile) {
    CHECK(scratch.isReady());
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    CHECK_EQUAL("ok", step(pdf.textOut(40, 40, "kept")).c_str());
    CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    // A folder with the target's name cannot be replaced by a file.
    CHECK(std::filesystem::create_directory(scratch.bytes(L"folder.pdf")));
    // Two ways for the write to fail: the target is a folder, or the folder it should go into does
    // not exist. Both come after the document has been rendered to memory.
    for (const wchar_t* name : {L"folder.pdf", L"missing/report.pdf"}) {
        CHECK_EQUAL(1, pdf.saveDocument(scratch.join(name).c_str()));
        CHECK_EQUAL("error during pdf output: the file cannot be written",
                    pdf.failureMessage().c_str());
        // The document is dropped only after a successful write.
        CHECK(pdf.hasDocument());
    }
    // The one entry is folder.pdf itself, so no temporary file was left beside it.
    CHECK_EQUAL(1, EntriesIn(scratch.bytes()));
    CHECK_EQUAL(0, EntriesIn(scratch.bytes(L"folder.pdf")));

    // The document is whole when it is saved again, after the failed saves rendered it.
    const PdfReadBack file = savedAndRead(L"report.pdf");
    CHECK(file.startsAsPdf());
    CHECK(file.streamsInflated());
    CHECK_EQUAL(1, file.pageCount());
    CHECK(file.shownTexts() == std::vector<std::string>{"kept"});
    // The folder made above and the report just saved.
    CHECK_EQUAL(2, EntriesIn(scratch.bytes()));
}

// A new document drops the one in progress with its code page and loaded fonts, as a page that
// starts over expects; an unsaved document is simply freed.
TEST_F(PdfOutput, StartingADocumentDropsTheOneInProgress) {
    CHECK(scratch.isReady());
    // Gives the first document a code page and a loaded font, the state that must not reach the
    // second.
    CHECK_EQUAL("ok", startedWith("##codePage932", "\\fonts\\FreeSans.ttf").c_str());
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    // The text object is left open on purpose: the document is replaced in the middle of its work.
    CHECK_EQUAL("ok", step(pdf.textOut(40, 40, "Hello World!")).c_str());

    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    // The page went with its document. The handle must be null here, or the text would go to freed
    // memory.
    CHECK_EQUAL(1, pdf.textOut(40, 40, "no page yet"));
    CHECK_EQUAL(kNoPage, pdf.failureMessage().c_str());
    // The stem is no longer known, so the name goes to the library, and the new document has no
    // such font.
    CHECK_EQUAL(1, pdf.setFontName("FreeSans"));
    CHECK_EQUAL("ok", step(pdf.startPage(false, false)).c_str());
    CHECK_EQUAL("ok", step(pdf.beginText()).c_str());
    // The text appears in Helvetica, the default font of the new document, without setFontName()
    // being called.
    CHECK_EQUAL("ok", step(pdf.textOut(40, 40, "second")).c_str());
    CHECK_EQUAL("ok", step(pdf.endText()).c_str());
    const PdfReadBack file = savedAndRead(L"second.pdf");
    CHECK(file.startsAsPdf());
    CHECK_EQUAL(1, file.pageCount());
    CHECK(file.shownTexts() == std::vector<std::string>{"second"});
    CHECK_EQUAL(0, file.occurrences("MS-PGothic"));
    // No font file is embedded, so the one loaded before the restart did not carry over.
    CHECK_EQUAL(0, file.occurrences("/FontFile2"));
    // The standard encoding shows that the font was fetched without an encoder, as startDocument()
    // does before a code page is set.
    CHECK_EQUAL(
        1, file.occurrences("/BaseFont /Helvetica\n/Subtype /Type1\n/Encoding /StandardEncoding"));

    // Left unsaved: the object frees it.
    CHECK_EQUAL("ok", step(pdf.startDocument()).c_str());
    // The open page needs no closing: destroying document_ frees the whole document.
    CHECK_EQUAL("ok", step(pdf.startPage(true, false)).c_str());
}
