// PdfOutput: the PDF document a page writes through the pdf... script methods (reports such as
// firing lists and cue sheets), over libHaru: one document at a time with its current page,
// font and code page, text and simple drawing, saved as a whole file.
//
// Every operation gives Ok (0) or 1; on 1, failureMessage() holds the UTF-8 text that the script
// method raises as its exception, and the document stays usable (the library's error state is
// cleared), so the page can go on with it. The library's errors reach the object through its error
// callback, which only records them: the failing call returns to this object, which turns the
// record into the failure.
#pragma once

#include <hpdf.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "maths/Common.h"

struct PdfEncoding;

class PdfOutput {
public:
    PdfOutput();
    ~PdfOutput();
    // The library keeps the address of the error record for the callback.
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // A new document (compression of text, images and metadata, the plug-in as its creator,
    // "Helvetica" at 9 points as the current font), replacing the one in progress, which is
    // dropped with its page, font, code page and font names. "error during pdf output in
    // HPDF_New" when the library cannot make one; there is then no document.
    [[nodiscard]] Result startDocument();
    // Makes the code page ("##codePage1252", "##codePage1251", "##codePage932",
    // "##codePage936", "##codePage950", "##utf8") current: the fonts set afterwards use its
    // encoder and texts written are converted to it. Under the CJK pages the standard fonts
    // are shown in the library's CJK fonts; "##utf8" needs a TrueType font.
    [[nodiscard]] Result setEncoderName(std::string_view codePageName);
    // Loads a TrueType font file (a path of the system, such as PageFontPath gives) into the
    // document, embedded. The page names it afterwards by the file's name without its extension
    // ("FreeSansBold") or by the name the library gave it.
    [[nodiscard]] Result loadFontFromFile(const wchar_t* path);
    // Adds a page, A4 or else Letter, in landscape or portrait, and sets the current font on it.
    [[nodiscard]] Result startPage(bool landscape, bool a4);
    // Makes the named font, in the current code page's encoding, the current font.
    [[nodiscard]] Result setFontName(std::string_view fontName);
    [[nodiscard]] Result beginText();
    [[nodiscard]] Result endText();
    // Writes UTF-8 text at the point of the page in the current font, converted to the current
    // code page when one is set; characters the page cannot hold become '?'. NUL characters are
    // left out. Must stand between beginText and endText.
    [[nodiscard]] Result textOut(double x, double y, std::string_view utf8Text);
    // Writes the whole document to the file (a path of the system, such as PagePathInFolder
    // gives) through a temporary file renamed over it, and frees the document. A failed write
    // leaves no file behind and keeps the document, so it can be saved elsewhere.
    [[nodiscard]] Result saveDocument(const wchar_t* path);
    // Frees the document in progress, unsaved, with its page, font, code page and font names.
    void dropDocument();

    // Paths on the current page, in points from its lower left corner.
    [[nodiscard]] Result moveTo(double x, double y);
    [[nodiscard]] Result lineTo(double x, double y);
    [[nodiscard]] Result curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    [[nodiscard]] Result rectangle(double x, double y, double width, double height);
    [[nodiscard]] Result setLineWidth(double width);
    // Colours as red, green and blue from 0 to 255.
    [[nodiscard]] Result setStrokeColor(int32_t red, int32_t green, int32_t blue);
    [[nodiscard]] Result setFillColor(int32_t red, int32_t green, int32_t blue);
    [[nodiscard]] Result stroke();
    [[nodiscard]] Result fill();

    [[nodiscard]] bool hasDocument() const { return document_ != nullptr; }
    // The message of the last failure.
    [[nodiscard]] const std::string& failureMessage() const { return failureMessage_; }

    // What the library's error callback records: the first error since the last call began.
    struct LibraryError {
        HPDF_STATUS number = HPDF_OK;
        HPDF_STATUS detail = 0;
    };

private:
    struct DocumentDeleter {
        void operator()(HPDF_Doc document) const { HPDF_Free(document); }
    };

    Result fail(std::string message);
    // The failure of a library call: the error it recorded (or else the status it returned).
    Result failInLibrary(const char* call, HPDF_STATUS status);
    Result checked(const char* call, HPDF_STATUS status);
    Result needDocument();
    Result needPage();
    // The page, and numbers the library can write.
    Result needPageAndNumbers(std::initializer_list<double> numbers);
    Result pointOperation(const char* call, double x, double y,
                          HPDF_STATUS (*operation)(HPDF_Page, HPDF_REAL, HPDF_REAL));
    Result pathOperation(const char* call, HPDF_STATUS (*operation)(HPDF_Page));
    Result setColour(const char* call, int32_t red, int32_t green, int32_t blue,
                     HPDF_STATUS (*operation)(HPDF_Page, HPDF_REAL, HPDF_REAL, HPDF_REAL));
    // Registers the library's fonts and encoders that the encoding needs, once per document.
    Result registerFor(const PdfEncoding& encoding);
    Result applyFontToPage();

    std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocumentDeleter> document_;
    HPDF_Page page_ = nullptr;
    HPDF_Font font_ = nullptr;
    const PdfEncoding* encoding_ = nullptr;
    // The registrations the document has had, by the names of their calls.
    std::set<std::string, std::less<>> registered_;
    // Loaded TrueType fonts by the names of their files.
    std::map<std::string, std::string, std::less<>> fontNameTranslations_;
    LibraryError libraryError_;
    std::string failureMessage_;
};
