// PdfEncoding: the code pages of PDF text, their encoders and the CJK stand-ins of the standard
// fonts.
#include "plugin/PdfEncoding.h"

#include <array>

namespace {

constexpr PdfRegistration kNothing = {nullptr, nullptr};

constexpr std::array<PdfEncoding, 6> kEncodings = {{
    {L"##codePage1252", "WinAnsiEncoding", kNothing, kNothing, {}},
    {L"##codePage1251", "CP1251", kNothing, kNothing, {}},
    {L"##codePage932",
     "90ms-RKSJ-H",
     {"HPDF_UseJPFonts", HPDF_UseJPFonts},
     {"HPDF_UseJPEncodings", HPDF_UseJPEncodings},
     {"MS-PGothic", "MS-PMincho", "MS-Gothic"}},
    {L"##codePage936",
     "GBK-EUC-H",
     {"HPDF_UseCNSFonts", HPDF_UseCNSFonts},
     {"HPDF_UseCNSEncodings", HPDF_UseCNSEncodings},
     {"SimHei", "SimSun", "SimHei"}},
    {L"##codePage950",
     "ETen-B5-H",
     {"HPDF_UseCNTFonts", HPDF_UseCNTFonts},
     {"HPDF_UseCNTEncodings", HPDF_UseCNTEncodings},
     {"MingLiU", "MingLiU", "MingLiU"}},
    // TrueType fonts only: the standard fonts have no stand-in for it.
    {L"##utf8", "UTF-8", kNothing, {"HPDF_UseUTFEncodings", HPDF_UseUTFEncodings}, {}},
}};

// Indexes of PdfEncoding::standInFaces.
enum class Face : uint8_t { Sans, Serif, Monospaced };

// A standard font, the face that stands in for it and the style the CJK fonts name with a
// suffix. Pages name the standard fonts whatever language they write in, so the same page can
// write Japanese or Chinese text once the code page is set.
struct StandardFont {
    std::string_view name;
    Face face;
    const char* style;
};

constexpr std::array<StandardFont, 12> kStandardFonts = {{
    {"Helvetica", Face::Sans, ""},
    {"Helvetica-Bold", Face::Sans, ",Bold"},
    {"Helvetica-Oblique", Face::Sans, ",Italic"},
    {"Helvetica-BoldOblique", Face::Sans, ",BoldItalic"},
    {"Times-Roman", Face::Serif, ""},
    {"Times-Bold", Face::Serif, ",Bold"},
    {"Times-Italic", Face::Serif, ",Italic"},
    {"Times-BoldItalic", Face::Serif, ",BoldItalic"},
    {"Courier", Face::Monospaced, ""},
    {"Courier-Bold", Face::Monospaced, ",Bold"},
    {"Courier-Oblique", Face::Monospaced, ",Italic"},
    {"Courier-BoldOblique", Face::Monospaced, ",BoldItalic"},
}};

bool NameEquals(const wchar_t* wide, std::string_view name) {
    size_t i = 0;
    for (; wide[i] != 0; ++i) {
        if (i >= name.size() || static_cast<unsigned char>(name[i]) != wide[i]) return false;
    }
    return i == name.size();
}

}  // namespace

const PdfEncoding* PdfEncodingFromCodePageName(std::string_view name) {
    for (const PdfEncoding& encoding : kEncodings) {
        if (NameEquals(encoding.codePageName, name)) return &encoding;
    }
    return nullptr;
}

std::string PdfFontNameForEncoding(const PdfEncoding& encoding, std::string_view fontName) {
    for (const StandardFont& font : kStandardFonts) {
        if (font.name != fontName) continue;
        const char* face = encoding.standInFaces[static_cast<size_t>(font.face)];
        if (face == nullptr) break;
        return std::string(face) + font.style;
    }
    return std::string(fontName);
}
