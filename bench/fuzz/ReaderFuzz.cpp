// Fuzz target of the S-expression reader: the bytes are the text, one byte per character as a
// Utf8Wcs holds them (unchecked, as a page may send them). What reads is printed and read back;
// nothing may leak: the live count of cells comes back even.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/UvalText.h"

namespace {

void FreeElements(const Uval& cell) {
    if (cell.isList() && cell.listValue() != nullptr) cell.listValue()->freeChain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::vector<wchar_t> text(data, data + size);
    text.push_back(0);
    const int32_t before = Uval::numUvals();
    {
        Uval cell;
        const wchar_t* end = nullptr;
        if (cell.readFromWcs(text.data(), &end) == Ok) {
            if (end < text.data() || end > text.data() + size) std::abort();
            GrowBuffer printed;
            if (cell.kind() != UvalKindEndOfInput && cell.printToGrowBuffer(printed, false) != Ok) {
                std::abort();  // everything the reader gives can be printed
            }
            Uval again;
            again.readFirstFromWcs(printed.text());
            FreeElements(again);
        }
        FreeElements(cell);
    }
    if (Uval::numUvals() != before) std::abort();
    return 0;
}
