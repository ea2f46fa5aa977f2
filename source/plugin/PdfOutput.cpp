// PdfOutput: a page's PDF document over libHaru, with the library's errors turned into failures.
#include "plugin/PdfOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/Files.h"
#include "platform/SystemPath.h"
#include "plugin/PdfEncoding.h"
#include "values/TextEncoding.h"

namespace {

// Runs libHaru for one document at a time. An operation first checks that its document, and its
// page where it needs one, exists; then it makes the library call and turns the returned status
// and the error recorded by the callback into Ok or 1 with a message. The error record is cleared
// as an operation begins, so what it holds afterwards belongs to that operation. Page and font
// handles live inside the document and go when it goes. The expected order is document, code page,
// fonts, page, drawing, save, and a successful save also ends the document.
constexpr char kFailurePrefix[] = "error during pdf output";
constexpr char kCreator[] = "VLSTPlugin";
constexpr char kDefaultFontName[] = "Helvetica";
constexpr HPDF_REAL kFontSize = 9;

extern "C" {
// Only records the error: the library call that raised it returns its status to PdfOutput, which
// turns the record into the failure. Leaving the callback any other way than by returning would
// skip the library's own clean-up and the caller's destructors.
static void RecordLibraryError(HPDF_STATUS number, HPDF_STATUS detail, void* userData) {
    // The pointer is the address of libraryError_ that startDocument() gives to HPDF_New.
    auto* error = static_cast<PdfOutput::LibraryError*>(userData);
    // The first error names the cause; later ones are ignored until the record is cleared.
    if (error->number != HPDF_OK) return;
    error->number = number;
    error->detail = detail;
}
}

// NaN and both infinities fail, since a PDF number has no form for them.
bool AllFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The file's name without its folder and extension: the name a page gives a font it loaded.
std::string FileStem(const std::string& path) {
    // "/data/fonts/FreeSansBold.ttf" becomes "FreeSansBold.ttf" here and "FreeSansBold" below; a
    // path without a slash is taken whole.
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes, so "a.b.ttf" gives "a.b". A name whose only dot comes first,
    // such as ".ttf", stays whole instead of becoming empty.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

PdfOutput::PdfOutput() = default;
PdfOutput::~PdfOutput() = default;

// The page and font handles point into memory that the document owns, so they are cleared together
// with it. Registrations and font names hold for one document only and would mislead registerFor()
// and setFontName() in the next. The failure message is kept, so startDocument() can drop a
// half-made document and still report why.
void PdfOutput::dropDocument() {
    document_.reset();
    page_ = nullptr;
    font_ = nullptr;
    encoding_ = nullptr;
    registered_.clear();
    fontNameTranslations_.clear();
}

// Returns 1 so that a caller can store the message and leave in a single return statement.
Result PdfOutput::fail(std::string message) {
    failureMessage_ = std::move(message);
    return 1;
}

Result PdfOutput::failInLibrary(const char* call, HPDF_STATUS status) {
    // The recorded error is preferred because it carries the detail number. The status serves when
    // the callback recorded nothing; callers that got a null handle instead of a status pass
    // HPDF_OK.
    const LibraryError error =
        libraryError_.number != HPDF_OK ? libraryError_ : LibraryError{status, 0};
    libraryError_ = {};
    // The library refuses every later call on a document that holds an error.
    if (document_) HPDF_ResetError(document_.get());
    // The longest text is 38 characters, with eight hexadecimal and ten decimal digits, so 64
    // bytes hold it with its NUL.
    char details[64];
    std::snprintf(details, sizeof details, " (error 0x%04X, detail %u)",
                  static_cast<unsigned>(error.number), static_cast<unsigned>(error.detail));
    return fail(std::string(kFailurePrefix) + " in " + call + details);
}

// The library call is an argument, so it has already run when this body starts and the record
// holds what it raised. Success needs both a good status and an empty record.
Result PdfOutput::checked(const char* call, HPDF_STATUS status) {
    if (status == HPDF_OK && libraryError_.number == HPDF_OK) return Ok;
    return failInLibrary(call, status);
}

Result PdfOutput::needDocument() {
    libraryError_ = {};
    if (document_) return Ok;
    return fail(std::string(kFailurePrefix) + ": no document (pdfStartDocument makes one)");
}

// A missing document is reported before a missing page.
Result PdfOutput::needPage() {
    if (needDocument() != Ok) return 1;
    if (page_ != nullptr) return Ok;
    return fail(std::string(kFailurePrefix) + ": no page (pdfStartPage adds one)");
}

Result PdfOutput::startDocument() {
    dropDocument();
    libraryError_ = {};
    document_.reset(HPDF_New(RecordLibraryError, &libraryError_));
    if (!document_) return fail(std::string(kFailurePrefix) + " in HPDF_New");
    // The calls run from left to right and stop at the first failure, whose message is then the
    // one kept.
    if (checked("HPDF_SetCompressionMode",
                HPDF_SetCompressionMode(document_.get(), HPDF_COMP_ALL)) != Ok ||
        checked("HPDF_SetInfoAttr",
                HPDF_SetInfoAttr(document_.get(), HPDF_INFO_CREATOR, kCreator)) != Ok) {
        dropDocument();
        return 1;
    }
    // No encoder is named, as no code page is set yet. The font waits in font_ until startPage()
    // puts it on a page.
    font_ = HPDF_GetFont(document_.get(), kDefaultFontName, nullptr);
    if (font_ == nullptr) {
        failInLibrary("HPDF_GetFont", HPDF_OK);
        dropDocument();
        return 1;
    }
    return Ok;
}

// Groups registered before a failure stay noted, so a later attempt goes on with the rest. Going
// from "##codePage932" to "##codePage1252" and back registers the Japanese groups once.
Result PdfOutput::registerFor(const PdfEncoding& encoding) {
    for (const PdfRegistration& registration : {encoding.fonts, encoding.encoders}) {
        // The null call is tested first because an empty registration has a null name too, which
        // cannot be looked up.
        if (registration.call == nullptr || registered_.contains(registration.name)) continue;
        if (checked(registration.name, registration.call(document_.get())) != Ok) return 1;
        // The library refuses a second registration of the same group.
        registered_.insert(registration.name);
    }
    return Ok;
}

Result PdfOutput::setEncoderName(std::string_view codePageName) {
    if (needDocument() != Ok) return 1;
    const PdfEncoding* encoding = PdfEncodingFromCodePageName(codePageName);
    if (encoding == nullptr) {
        return fail(std::string(kFailurePrefix) + ": no pdf encoding for the code page");
    }
    if (registerFor(*encoding) != Ok) return 1;
    // Set only after the registrations succeed, so a failure keeps the previous code page. The
    // current font keeps the encoder it was fetched with until setFontName() is called again.
    encoding_ = encoding;
    return Ok;
}

Result PdfOutput::loadFontFromFile(const wchar_t* path) {
    if (needDocument() != Ok) return 1;
    std::string bytes;
    if (!SystemPathFromUtf8Wcs(path, bytes)) {
        return fail(std::string(kFailurePrefix) + ": the font path names no file");
    }
    const char* name = HPDF_LoadTTFontFromFile(document_.get(), bytes.c_str(), HPDF_TRUE);
    if (name == nullptr || libraryError_.number != HPDF_OK) {
        return failInLibrary("HPDF_LoadTTFontFromFile", HPDF_OK);
    }
    // Loading does not select the font; setFontName() does. A second file with the same stem, even
    // from another folder, takes over the name.
    fontNameTranslations_.insert_or_assign(FileStem(bytes), name);
    return Ok;
}

Result PdfOutput::applyFontToPage() {
    // Having no page is no failure: the font stays in font_ and startPage() applies it.
    if (page_ == nullptr) return Ok;
    return checked("HPDF_Page_SetFontAndSize", HPDF_Page_SetFontAndSize(page_, font_, kFontSize));
}

Result PdfOutput::startPage(bool landscape, bool a4) {
    if (needDocument() != Ok) return 1;
    HPDF_Page page = HPDF_AddPage(document_.get());
    if (page == nullptr) return failInLibrary("HPDF_AddPage", HPDF_OK);
    page_ = page;
    // Landscape swaps the sides: Letter is 612 by 792 points in portrait and 792 by 612 in
    // landscape.
    if (checked("HPDF_Page_SetSize",
                HPDF_Page_SetSize(page, a4 ? HPDF_PAGE_SIZE_A4 : HPDF_PAGE_SIZE_LETTER,
                                  landscape ? HPDF_PAGE_LANDSCAPE : HPDF_PAGE_PORTRAIT)) != Ok) {
        return 1;
    }
    // A new page has no font of its own, so the current one is set on each page.
    return applyFontToPage();
}

Result PdfOutput::setFontName(std::string_view fontName) {
    if (needDocument() != Ok) return 1;
    std::string name(fontName);
    if (const auto loaded = fontNameTranslations_.find(fontName);
        loaded != fontNameTranslations_.end()) {
        name = loaded->second;
    } else if (encoding_ != nullptr) {
        name = PdfFontNameForEncoding(*encoding_, fontName);
    }
    const char* encoderName = encoding_ != nullptr ? encoding_->encoderName : nullptr;
    HPDF_Font font = HPDF_GetFont(document_.get(), name.c_str(), encoderName);
    if (font == nullptr || libraryError_.number != HPDF_OK) {
        return failInLibrary("HPDF_GetFont", HPDF_OK);
    }
    // Replaced only once the library has found the font, so an unknown name leaves the previous
    // font current.
    font_ = font;
    return applyFontToPage();
}

Result PdfOutput::beginText() {
    if (needPage() != Ok) return 1;
    return checked("HPDF_Page_BeginText", HPDF_Page_BeginText(page_));
}

Result PdfOutput::endText() {
    if (needPage() != Ok) return 1;
    return checked("HPDF_Page_EndText", HPDF_Page_EndText(page_));
}

Result PdfOutput::textOut(double x, double y, std::string_view utf8Text) {
    if (needPageAndNumbers({x, y}) != Ok) return 1;
    // The library takes texts up to their first NUL; a NUL shows nothing, the rest must still
    // be written.
    std::string text(utf8Text);
    std::erase(text, '\0');
    // Without a code page the bytes go to the library as they came.
    if (encoding_ != nullptr && !text.empty()) {
        char* converted = nullptr;
        // The length is tested before the cast, which could not hold a larger value.
        if (text.size() > static_cast<size_t>(INT32_MAX) ||
            NewMultiByteFromUtf8Chars(text.data(), static_cast<int32_t>(text.size()), &converted,
                                      encoding_->codePageName) != Ok) {
            return fail(std::string(kFailurePrefix) + ": the text is not UTF-8");
        }
        // Copied before the converter's buffer is freed. The copy stops at a NUL, which is why
        // NULs were removed first.
        text = converted;
        FreeChars(&converted);
    }
    return checked("HPDF_Page_TextOut", HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(x),
                                                          static_cast<HPDF_REAL>(y), text.c_str()));
}

Result PdfOutput::saveDocument(const wchar_t* path) {
    if (needDocument() != Ok) return 1;
    HPDF_Doc document = document_.get();
    // Rewound before it is read: a stream rendered again after an earlier save (one whose
    // write failed) would otherwise be read from where that save left off.
    if (checked("HPDF_SaveToStream", HPDF_SaveToStream(document)) != Ok ||
        checked("HPDF_ResetStream", HPDF_ResetStream(document)) != Ok) {
        return 1;
    }
    // The size is also the buffer's capacity in the read below, which sets it to the number of
    // bytes read.
    HPDF_UINT32 size = HPDF_GetStreamSize(document);
    // SaveBinaryFile() takes the length as an int32_t.
    if (size > static_cast<HPDF_UINT32>(INT32_MAX)) {
        return fail(std::string(kFailurePrefix) + ": the document is too large to save");
    }
    std::string bytes(size, '\0');
    if (checked("HPDF_ReadFromStream",
                HPDF_ReadFromStream(document, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size)) !=
        Ok) {
        return 1;
    }
    if (SaveBinaryFile(bytes.data(), static_cast<int32_t>(size), path) != Ok) {
        return fail(std::string(kFailurePrefix) + ": the file cannot be written");
    }
    // Dropped only after the file is written; the failures above return with the document still in
    // place.
    dropDocument();
    return Ok;
}

// The page is checked first, so a call without one reports that even when its numbers are bad.
Result PdfOutput::needPageAndNumbers(std::initializer_list<double> numbers) {
    if (needPage() != Ok) return 1;
    if (AllFinite(numbers)) return Ok;
    return fail(std::string(kFailurePrefix) + ": a number is not finite");
}

// The name serves the failure message and the function does the work, so the two must belong
// together.
Result PdfOutput::pointOperation(const char* call, double x, double y,
                                 HPDF_STATUS (*operation)(HPDF_Page, HPDF_REAL, HPDF_REAL)) {
    if (needPageAndNumbers({x, y}) != Ok) return 1;
    return checked(call, operation(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y)));
}

Result PdfOutput::moveTo(double x, double y) {
    return pointOperation("HPDF_Page_MoveTo", x, y, HPDF_Page_MoveTo);
}

Result PdfOutput::lineTo(double x, double y) {
    return pointOperation("HPDF_Page_LineTo", x, y, HPDF_Page_LineTo);
}

// The first two points are the control points of a Bézier curve and the third is its end, which
// becomes the current point.
Result PdfOutput::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (needPageAndNumbers({x1, y1, x2, y2, x3, y3}) != Ok) return 1;
    return checked("HPDF_Page_CurveTo",
                   HPDF_Page_CurveTo(page_, static_cast<HPDF_REAL>(x1), static_cast<HPDF_REAL>(y1),
                                     static_cast<HPDF_REAL>(x2), static_cast<HPDF_REAL>(y2),
                                     static_cast<HPDF_REAL>(x3), static_cast<HPDF_REAL>(y3)));
}

Result PdfOutput::rectangle(double x, double y, double width, double height) {
    if (needPageAndNumbers({x, y, width, height}) != Ok) return 1;
    return checked(
        "HPDF_Page_Rectangle",
        HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y),
                            static_cast<HPDF_REAL>(width), static_cast<HPDF_REAL>(height)));
}

// A negative width is finite and passes this check; the library refuses it.
Result PdfOutput::setLineWidth(double width) {
    if (needPageAndNumbers({width}) != Ok) return 1;
    return checked("HPDF_Page_SetLineWidth",
                   HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(width)));
}

Result PdfOutput::setColour(const char* call, int32_t red, int32_t green, int32_t blue,
                            HPDF_STATUS (*operation)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL)) {
    if (needPage() != Ok) return 1;
    for (const int32_t component : {red, green, blue}) {
        if (component < 0 || component > 255) {
            return fail(std::string(kFailurePrefix) + ": colour components run from 0 to 255");
        }
    }
    // PDF colours run from 0 to 1, so 255 becomes 1 and 51 becomes 0.2.
    constexpr HPDF_REAL kFull = 255;
    return checked(call, operation(page_, static_cast<HPDF_REAL>(red) / kFull,
                                   static_cast<HPDF_REAL>(green) / kFull,
                                   static_cast<HPDF_REAL>(blue) / kFull));
}

Result PdfOutput::setStrokeColor(int32_t red, int32_t green, int32_t blue) {
    return setColour("HPDF_Page_SetRGBStroke", red, green, blue, HPDF_Page_SetRGBStroke);
}

Result PdfOutput::setFillColor(int32_t red, int32_t green, int32_t blue) {
    return setColour("HPDF_Page_SetRGBFill", red, green, blue, HPDF_Page_SetRGBFill);
}

// Painting ends the current path, so the next stroke or fill needs a new one.
Result PdfOutput::pathOperation(const char* call, HPDF_STATUS (*operation)(HPDF_Page)) {
    if (needPage() != Ok) return 1;
    return checked(call, operation(page_));
}

Result PdfOutput::stroke() {
    return pathOperation("HPDF_Page_Stroke", HPDF_Page_Stroke);
}

Result PdfOutput::fill() {
    return pathOperation("HPDF_Page_Fill", HPDF_Page_Fill);
}
