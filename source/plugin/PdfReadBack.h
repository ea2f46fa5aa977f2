// PdfReadBack: reads a written PDF file back for the tests of PDF output: its pages, their
// sizes, the fonts and the texts its content streams show. It reads the plain object syntax the
// PDF library writes (no cross-reference parsing, no object streams) and inflates the streams
// that are Flate-compressed. What the tests expect of Latin-1 texts in code page 1252 stands here
// too.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// In thousandths of a point, rounded, so that sizes compare exactly.
struct PdfPageSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const PdfPageSize&) const = default;
};

// The bytes code page 1252 gives a text of Latin-1 characters (U+0000 to U+00FF): the characters
// themselves but for the C1 controls it has no place for, which become '?'.
std::string Latin1InCodePage1252(std::wstring_view text);

class PdfReadBack {
public:
    explicit PdfReadBack(std::string bytes);

    [[nodiscard]] bool startsAsPdf() const { return bytes_.starts_with("%PDF-"); }
    // The /Count of the page tree's root.
    [[nodiscard]] int32_t pageCount() const;
    // The media box of each page object, in the order of the file.
    [[nodiscard]] std::vector<PdfPageSize> pageSizes() const;
    // The strings the content streams show, their escapes (literal or hexadecimal) decoded to
    // the bytes of the font's encoding, in the order of the file.
    [[nodiscard]] const std::vector<std::string>& shownTexts() const { return shownTexts_; }
    // Every stream's data, inflated when it is compressed, joined.
    [[nodiscard]] const std::string& streams() const { return streams_; }
    // False when a compressed stream did not inflate.
    [[nodiscard]] bool streamsInflated() const { return streamsInflated_; }
    // The number of times the text occurs in the file's own bytes (outside compressed streams,
    // the dictionaries stand as text).
    [[nodiscard]] int32_t occurrences(std::string_view text) const;

private:
    void readStreams();
    void readShownTexts(std::string_view content);
    [[nodiscard]] int64_t streamLength(std::string_view dictionary) const;

    std::string bytes_;
    std::string streams_;
    std::map<int64_t, std::string> streamsByObject_;
    std::vector<std::string> shownTexts_;
    bool streamsInflated_ = true;
};
