// PdfEncoding: the code pages a page can write PDF text in, each with the PDF library's encoder
// for it and, for the CJK pages, the library's fonts that can show that page's text.
#pragma once

#include <hpdf.h>

#include <array>
#include <string>
#include <string_view>

// A call that registers a group of the library's fonts or encoders with a document.
struct PdfRegistration {
    const char* name;
    HPDF_STATUS (*call)(HPDF_Doc document);
};

struct PdfEncoding {
    const wchar_t* codePageName;  // the text layer's name of the code page
    const char* encoderName;      // the PDF library's encoder
    // What a document must register before it can use the encoder; the standard fonts and
    // single-byte encoders need nothing (null calls).
    PdfRegistration fonts;
    PdfRegistration encoders;
    // The faces that stand in for the standard sans-serif, serif and monospaced fonts, which
    // cannot show multi-byte text; null for pages the standard fonts can show.
    std::array<const char*, 3> standInFaces;
};

// The encoding of a code page by the name the page gives ("##codePage1252"), or null for a
// name that names no code page the PDF library has an encoder for.
const PdfEncoding* PdfEncodingFromCodePageName(std::string_view name);

// The font the PDF library is asked for when the page names a font while the encoding is
// current: a standard font ("Helvetica-Bold", "Times-Italic", "Courier") becomes the encoding's
// stand-in face in the same style ("MS-PGothic,Bold"); every other name stays as it is.
std::string PdfFontNameForEncoding(const PdfEncoding& encoding, std::string_view fontName);
