// IconvCodePage: feeds iconv in small chunks of UTF-16LE bytes of explicit byte order, so that
// neither direction needs a buffer the size of the text.
#include "values/IconvCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr char kUtf16Charset[] = "UTF-16LE";
constexpr char kDefaultCharacter = '?';
constexpr size_t kChunkUnits = 1024;

struct NamedCharset {
    int32_t codePage;
    const char* charset;
};
constexpr NamedCharset kCharsets[] = {{932, "CP932"}, {936, "CP936"}, {950, "CP950"}};

// Single bytes Windows maps, both ways, where the C library's tables have no character: none of
// them is a lead byte in its page, so where iconv stops at one, one character stands there.
struct ExtraByte {
    const char* charset;
    unsigned char byte;
    wchar_t unit;
};
constexpr ExtraByte kExtraBytes[] = {
    {"CP932", 0x80, 0x0080}, {"CP932", 0xA0, 0xF8F0}, {"CP932", 0xFD, 0xF8F1},
    {"CP932", 0xFE, 0xF8F2}, {"CP932", 0xFF, 0xF8F3}, {"CP936", 0xFF, 0xF8F5},
    {"CP950", 0xFF, 0xF8F8},
};

const ExtraByte* ExtraByteFor(const char* charset, unsigned char byte) {
    for (const ExtraByte& extra : kExtraBytes) {
        if (extra.byte == byte && std::strcmp(extra.charset, charset) == 0) return &extra;
    }
    return nullptr;
}

const ExtraByte* ExtraUnitFor(const char* charset, wchar_t unit) {
    for (const ExtraByte& extra : kExtraBytes) {
        if (extra.unit == unit && std::strcmp(extra.charset, charset) == 0) return &extra;
    }
    return nullptr;
}

// An open conversion, closed on every path.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    ~IconvHandle() {
        if (isOpen()) iconv_close(handle_);
    }
    [[nodiscard]] bool isOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    // One iconv call: the converted count, or (size_t)-1 with errno set.
    size_t convert(char** in, size_t* inLeft, char** out, size_t* outLeft) {
        return iconv(handle_, in, inLeft, out, outLeft);
    }

private:
    iconv_t handle_;
};

constexpr size_t kIconvError = static_cast<size_t>(-1);

// Collects converted output: counts it, and copies it when there is a destination.
template <class Unit>
class Sink {
public:
    Sink(Unit* out, size_t capacity) : out_(out), capacity_(capacity) {}
    bool put(Unit unit) {
        if (out_ != nullptr) {
            if (length_ == capacity_) return false;
            out_[length_] = unit;
        }
        ++length_;
        return true;
    }
    [[nodiscard]] int64_t length() const { return static_cast<int64_t>(length_); }

private:
    Unit* out_;
    size_t capacity_;
    size_t length_ = 0;
};

}  // namespace

const char* IconvCharsetFor(int32_t codePage) {
    for (const NamedCharset& named : kCharsets) {
        if (named.codePage == codePage) return named.charset;
    }
    return nullptr;
}

int64_t Utf16FromIconv(const char* charset, const char* bytes, size_t count, wchar_t* out,
                       size_t capacity) {
    IconvHandle conversion(kUtf16Charset, charset);
    if (!conversion.isOpen()) return 0;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = count;
    Sink<wchar_t> sink(out, capacity);
    unsigned char chunk[kChunkUnits * 2];
    while (inLeft > 0) {
        char* chunkOut = reinterpret_cast<char*>(chunk);
        size_t chunkLeft = sizeof chunk;
        const size_t result = conversion.convert(&in, &inLeft, &chunkOut, &chunkLeft);
        const int error = errno;
        const size_t produced = sizeof chunk - chunkLeft;
        for (size_t k = 0; k + 1 < produced; k += 2) {
            if (!sink.put(static_cast<wchar_t>(chunk[k] | (chunk[k + 1] << 8)))) return 0;
        }
        if (result != kIconvError || error == E2BIG) continue;
        // A byte Windows maps alone stands for its character; any other invalid or cut-short
        // input fails the whole decoding, as no partial text is given.
        if (inLeft == 0) return 0;
        const ExtraByte* extra = ExtraByteFor(charset, static_cast<unsigned char>(*in));
        if (extra == nullptr || !sink.put(extra->unit)) return 0;
        ++in;
        --inLeft;
    }
    return sink.length();
}

namespace {

// Units iconv is given: the rest (surrogates, values above 0xFFFF) have no character in these
// pages and become the default character without it.
constexpr bool IsConvertibleUnit(uint32_t unit) {
    return unit <= 0xFFFF && (unit < 0xD800 || unit >= 0xE000);
}

// Converts a run of convertible units, given as UTF-16LE bytes; a unit the page cannot hold
// becomes the default character.
bool EncodeRun(IconvHandle& conversion, const char* charset, unsigned char* run, size_t runBytes,
               Sink<char>& sink) {
    char* in = reinterpret_cast<char*>(run);
    size_t inLeft = runBytes;
    char chunk[kChunkUnits * 4];
    while (inLeft > 0) {
        char* chunkOut = chunk;
        size_t chunkLeft = sizeof chunk;
        const size_t result = conversion.convert(&in, &inLeft, &chunkOut, &chunkLeft);
        const int error = errno;
        for (const char* p = chunk; p < chunkOut; ++p) {
            if (!sink.put(*p)) return false;
        }
        if (result != kIconvError || error == E2BIG) continue;
        if (error != EILSEQ || inLeft < 2) return false;
        const auto unit = static_cast<wchar_t>(static_cast<unsigned char>(in[0]) |
                                               (static_cast<unsigned char>(in[1]) << 8));
        const ExtraByte* extra = ExtraUnitFor(charset, unit);
        if (!sink.put(extra != nullptr ? static_cast<char>(extra->byte) : kDefaultCharacter)) {
            return false;
        }
        in += 2;
        inLeft -= 2;
    }
    return true;
}

}  // namespace

int64_t IconvFromUtf16(const char* charset, const wchar_t* text, size_t count, char* out,
                       size_t capacity) {
    IconvHandle conversion(charset, kUtf16Charset);
    if (!conversion.isOpen()) return 0;
    Sink<char> sink(out, capacity);
    unsigned char run[kChunkUnits * 2];
    size_t i = 0;
    while (i < count) {
        size_t runBytes = 0;
        while (i < count && runBytes < sizeof run) {
            const uint32_t unit = static_cast<uint32_t>(text[i]);
            if (!IsConvertibleUnit(unit)) break;
            run[runBytes] = static_cast<unsigned char>(unit & 0xFF);
            run[runBytes + 1] = static_cast<unsigned char>(unit >> 8);
            runBytes += 2;
            ++i;
        }
        if (!EncodeRun(conversion, charset, run, runBytes, sink)) return 0;
        if (i < count && !IsConvertibleUnit(static_cast<uint32_t>(text[i]))) {
            if (!sink.put(kDefaultCharacter)) return 0;
            ++i;
        }
    }
    return sink.length();
}
