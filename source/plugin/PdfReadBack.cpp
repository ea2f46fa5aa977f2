// PdfReadBack: the objects, pages, streams and shown texts of a PDF file, for the tests.
#include "plugin/PdfReadBack.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Reads a PDF's bytes by searching for plain text markers instead of parsing the file's structure.
// Construction runs readStreams, which walks the objects in file order, extracts and inflates
// their stream data and files it by object number; only after that are the /Contents references
// looked up in this map and their strings collected. pageCount, pageSizes and occurrences search
// the raw bytes afresh and use none of the stream results. Helpers that take a position by
// reference move it past what they consumed, so calls can be chained.
constexpr std::string_view kObjectEnd = "endobj";
constexpr std::string_view kStreamStart = "stream";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The number at the start of the text, leading blanks skipped; false when there is none.
template <class Number>
bool ReadNumber(std::string_view text, size_t& position, Number& number) {
    while (position < text.size() && IsSpace(text[position])) ++position;
    const char* first = text.data() + position;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    // On failure the number keeps its old value, so callers preset it to -1.
    if (error != std::errc()) return false;
    position += static_cast<size_t>(end - first);
    return true;
}

// The integer value that follows the key in the dictionary ("/Count 3"), and whether it is a
// reference to an object ("/Length 6 0 R"); -1 when there is none.
int64_t IntegerAfter(std::string_view dictionary, std::string_view key, bool* reference) {
    // Keys are passed with their trailing blank, so that "/Length " does not match "/Length1 ".
    const size_t at = dictionary.find(key);
    if (at == std::string_view::npos) return -1;
    size_t position = at + key.size();
    int64_t value = -1;
    if (!ReadNumber(dictionary, position, value)) return -1;
    int64_t generation = -1;
    // In "/Length 6 0 R" the value is 6, the generation 0, and the R marks a reference. In
    // "/Length 6 /Filter" the second read fails and the flag stays untouched, so the caller must
    // preset it to false.
    if (reference != nullptr && ReadNumber(dictionary, position, generation)) {
        while (position < dictionary.size() && IsSpace(dictionary[position])) ++position;
        *reference = position < dictionary.size() && dictionary[position] == 'R';
    }
    return value;
}

// The number of the object whose header " 0 obj" stands at the position.
int64_t ObjectNumberBefore(std::string_view file, size_t header) {
    // The header position is that of the blank after the number, so the digits are found by
    // walking backwards. With no digit there the result stays -1.
    size_t start = header;
    while (start > 0 && IsDigit(file[start - 1])) --start;
    int64_t number = -1;
    std::from_chars(file.data() + start, file.data() + header, number);
    return number;
}

bool Inflate(std::string_view packed, std::string& out) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    // The cast is needed because next_in may be declared without const; inflate only reads its
    // input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        // Appended before the status is examined, as the last bytes arrive together with
        // Z_STREAM_END.
        out.append(chunk, sizeof chunk - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
    }
    inflateEnd(&stream);
    // Only a complete stream counts as success; truncated data returns false, with the part
    // already inflated left in out.
    return status == Z_STREAM_END;
}

// A literal string from just after its '(' to its closing ')', escapes decoded.
std::string LiteralString(std::string_view content, size_t& position) {
    std::string text;
    // Balanced parentheses need no escape: "a(b)c)" gives "a(b)c", since only the last ')' brings
    // the depth to 0.
    int depth = 1;
    while (position < content.size()) {
        const char c = content[position++];
        if (c == '(') ++depth;
        if (c == ')' && --depth == 0) break;
        if (c != '\\' || position >= content.size()) {
            text.push_back(c);
            continue;
        }
        const char escaped = content[position++];
        constexpr std::string_view kEscapes = "n\nr\rt\tb\bf\f";
        // The table holds pairs, the letter at an even index and its character after it: 't' is at
        // 4, the tab at 5. The parity test keeps a raw control character after the backslash from
        // matching as a letter.
        if (const size_t e = kEscapes.find(escaped); e != std::string_view::npos && e % 2 == 0) {
            text.push_back(kEscapes[e + 1]);
        } else if (escaped >= '0' && escaped <= '7') {
            // One to three octal digits: \101 goes 1, 8, 65 and gives 'A'.
            int value = escaped - '0';
            for (int digits = 1; digits < 3 && position < content.size() &&
                                 content[position] >= '0' && content[position] <= '7';
                 ++digits) {
                value = value * 8 + (content[position++] - '0');
            }
            text.push_back(static_cast<char>(value));
        } else if (escaped != '\n' && escaped != '\r') {
            // Any other character loses its backslash, which covers \(, \) and \\.
            text.push_back(escaped);
        }
    }
    return text;
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A hexadecimal string from just after its '<' to its '>'.
std::string HexString(std::string_view content, size_t& position) {
    std::string text;
    int high = -1;
    while (position < content.size() && content[position] != '>') {
        const int value = HexValue(content[position++]);
        // Blanks between digits are skipped without breaking up a pair.
        if (value < 0) continue;
        if (high < 0) {
            high = value;
        } else {
            text.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    // An odd last digit counts as if a 0 followed: "486" gives 0x48 and 0x60.
    if (high >= 0) text.push_back(static_cast<char>(high * 16));
    ++position;
    return text;
}

}  // namespace

PdfReadBack::PdfReadBack(std::string bytes) : bytes_(std::move(bytes)) {
    readStreams();
}

int64_t PdfReadBack::streamLength(std::string_view dictionary) const {
    bool indirect = false;
    const int64_t value = IntegerAfter(dictionary, "/Length ", &indirect);
    if (!indirect || value < 0) return value;
    // The leading line feed keeps object 6 from matching inside "16 0 obj".
    const std::string header = "\n" + std::to_string(value) + " 0 obj";
    const size_t at = bytes_.find(header);
    if (at == std::string::npos) return -1;
    size_t position = at + header.size();
    int64_t length = -1;
    return ReadNumber(bytes_, position, length) ? length : -1;
}

void PdfReadBack::readStreams() {
    const std::string_view file = bytes_;
    size_t position = 0;
    while (true) {
        const size_t header = file.find(" 0 obj", position);
        if (header == std::string_view::npos) break;
        const size_t bodyStart = header + 6;
        const size_t end = file.find(kObjectEnd, bodyStart);
        const size_t stream = file.find(kStreamStart, bodyStart);
        if (end == std::string_view::npos) break;
        // The nearest "stream" lies beyond this object's end, so the object has none and is
        // skipped.
        if (stream == std::string_view::npos || stream > end) {
            position = end + kObjectEnd.size();
            continue;
        }
        const std::string_view dictionary = file.substr(bodyStart, stream - bodyStart);
        size_t dataStart = stream + kStreamStart.size();
        // The line end after the keyword, CR LF or LF, is not part of the data that the length
        // counts.
        if (dataStart < file.size() && file[dataStart] == '\r') ++dataStart;
        if (dataStart < file.size() && file[dataStart] == '\n') ++dataStart;
        const int64_t length = streamLength(dictionary);
        // Without a usable length the end of the data is unknown, so the scan stops here. Streams
        // read earlier stay available, and the flag reports this case too.
        if (length < 0 || dataStart + static_cast<size_t>(length) > file.size()) {
            streamsInflated_ = false;
            break;
        }
        const std::string_view data = file.substr(dataStart, static_cast<size_t>(length));
        std::string plain;
        if (dictionary.find("/FlateDecode") == std::string_view::npos) {
            plain = data;
        } else if (!Inflate(data, plain)) {
            streamsInflated_ = false;
        }
        streams_ += plain;
        streams_ += '\n';
        // The move empties plain, so it must come after the append to streams_. A repeated object
        // number replaces the earlier entry here, while streams_ keeps both.
        streamsByObject_[ObjectNumberBefore(file, header)] = std::move(plain);
        // Jumping over the data by its length keeps bytes that happen to spell " 0 obj" from being
        // taken for a header.
        position = dataStart + static_cast<size_t>(length);
    }
    // Only the pages' contents show texts; fonts and their maps hold other strings.
    constexpr std::string_view kContents = "/Contents ";
    for (size_t at = file.find(kContents); at != std::string_view::npos;
         at = file.find(kContents, at + kContents.size())) {
        // "/Contents 5 0 R" gives 5, the key into the map. This runs after the scan because a page
        // may stand before its contents.
        const int64_t number = IntegerAfter(file.substr(at, 64), kContents, nullptr);
        if (const auto found = streamsByObject_.find(number); found != streamsByObject_.end()) {
            readShownTexts(found->second);
        }
    }
}

void PdfReadBack::readShownTexts(std::string_view content) {
    size_t position = 0;
    while (position < content.size()) {
        const char c = content[position++];
        if (c == '(') {
            shownTexts_.push_back(LiteralString(content, position));
        } else if (c == '<' && position < content.size() && content[position] != '<') {
            shownTexts_.push_back(HexString(content, position));
        } else if (c == '<') {
            // Skips the second '<' of "<<", so that a dictionary is not read as a hexadecimal
            // string.
            ++position;
        }
    }
}

int32_t PdfReadBack::pageCount() const {
    const size_t root = bytes_.find("/Type /Pages");
    if (root == std::string::npos) return -1;
    // Bounds the search to this object, so that another object's /Count is not picked up.
    const size_t end = bytes_.find(kObjectEnd, root);
    return static_cast<int32_t>(
        IntegerAfter(std::string_view(bytes_).substr(root, end - root), "/Count ", nullptr));
}

std::vector<PdfPageSize> PdfReadBack::pageSizes() const {
    std::vector<PdfPageSize> sizes;
    const std::string_view file = bytes_;
    constexpr std::string_view kPage = "/Type /Page";
    for (size_t at = file.find(kPage); at != std::string_view::npos;
         at = file.find(kPage, at + kPage.size())) {
        // "/Type /Page" is also the beginning of "/Type /Pages", which is a tree node and no page.
        if (at + kPage.size() < file.size() && file[at + kPage.size()] == 's') continue;
        const size_t end = file.find(kObjectEnd, at);
        // Goes back to the object's header because the box may stand before the type.
        const size_t begin = file.rfind(" 0 obj", at);
        const std::string_view page = file.substr(begin, end - begin);
        const size_t box = page.find("/MediaBox [");
        // A page without its own box adds no entry, so the result can be shorter than the page
        // count.
        if (box == std::string_view::npos) continue;
        size_t position = box + std::strlen("/MediaBox [");
        double corners[4] = {};
        bool read = true;
        for (double& corner : corners) read = read && ReadNumber(page, position, corner);
        const auto thousandths = [](double points) {
            return static_cast<int32_t>(std::lround(points * 1000));
        };
        if (read) {
            // The corners are left, bottom, right, top: [0 0 595.5 842] gives 595500 by 842000.
            sizes.push_back(
                {thousandths(corners[2] - corners[0]), thousandths(corners[3] - corners[1])});
        }
    }
    return sizes;
}

int32_t PdfReadBack::occurrences(std::string_view text) const {
    int32_t count = 0;
    // An empty text would match at the same place forever, hence the test. Matches do not overlap:
    // "aa" occurs twice in "aaaa".
    for (size_t at = bytes_.find(text); !text.empty() && at != std::string::npos;
         at = bytes_.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

std::string Latin1InCodePage1252(std::wstring_view text) {
    std::string bytes;
    for (const wchar_t c : text) {
        // The five C1 controls code page 1252 keeps as themselves.
        const bool kept = c < 0x80 || (c >= 0xA0 && c <= 0xFF) || c == 0x81 || c == 0x8D ||
                          c == 0x8F || c == 0x90 || c == 0x9D;
        // U+00E9 becomes the byte 0xE9, while U+0080 and anything above U+00FF become '?'.
        bytes.push_back(kept ? static_cast<char>(c) : '?');
    }
    return bytes;
}
