// PdfEncoding: the code pages a page can write PDF text in, each with the PDF library's encoder
// for it and, for the CJK pages, the library's font family that can show that page's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The PDF library's groups of fonts and encoders that a document must register before use.
enum class PdfFontFamily : uint8_t {
    BuiltIn,   // the standard fonts and single-byte encoders every document has
    Japanese,  // HPDF_UseJPFonts, HPDF_UseJPEncodings
    SimplifiedChinese,
    TraditionalChinese,
    Unicode,  // HPDF_UseUTFEncodings: TrueType fonts only
};

struct PdfEncoding {
    const wchar_t* codePageName;  // the text layer's name of the code page
    const char* encoderName;      // the PDF library's encoder
    PdfFontFamily family;
    // The family's faces that stand in for the standard sans-serif, serif and monospaced fonts,
    // which cannot show multi-byte text; null for pages the standard fonts can show.
    const char* sansFace;
    const char* serifFace;
    const char* monospacedFace;
};

// The encoding of a code page by the name the page gives ("##codePage1252"), or null for a
// name that names no code page the PDF library has an encoder for.
const PdfEncoding* PdfEncodingFromCodePageName(std::string_view name);

// The font the PDF library is asked for when the page names a font while the encoding is
// current: a standard font ("Helvetica-Bold", "Times-Italic", "Courier") becomes the encoding's
// stand-in face in the same style ("MS-PGothic,Bold"); every other name stays as it is.
std::string PdfFontNameForEncoding(const PdfEncoding& encoding, std::string_view fontName);
