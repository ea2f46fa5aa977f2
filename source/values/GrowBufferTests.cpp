// Tests of GrowBuffer: the stand-alone growth test and the edge cases of growing, clearing,
// releasing and appending the buffer's own text.
#include <cwchar>
#include <memory>
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "values/GrowBuffer.h"

Result GrowBufferUnitTest() {
    bool passed = true;
    auto heap = std::make_unique<GrowBuffer>();
    if (heap->capacity() == 0) passed = false;
    heap->reserve(heap->capacity() + 1);
    if (heap->capacity() < 257) passed = false;
    for (int32_t i = 0; i < 257; ++i) heap->text()[i] = static_cast<wchar_t>(i & 0xFF);
    heap->reserve(257 + 10);
    if (heap->capacity() < 267) passed = false;
    for (int32_t i = 0; i < 257; ++i) {
        if (heap->text()[i] != static_cast<wchar_t>(i & 0xFF)) passed = false;
    }
    heap->release();
    heap.reset();

    GrowBuffer stack(256);
    for (int32_t i = 0; i < 1000; ++i) stack.reserve(100);
    if (stack.capacity() > 0x10000) passed = false;
    for (int32_t i = 100; i < 200; ++i) stack.reserve(i);
    if (stack.capacity() < 200) passed = false;
    stack.release();
    return passed ? Ok : 1;
}

namespace {

bool TextIs(const GrowBuffer& buffer, const std::wstring& wanted) {
    return std::wcscmp(buffer.text(), wanted.c_str()) == 0;
}

}  // namespace

struct GrowBufferFixture : TestFixture {};

TEST_F(GrowBuffer, GrowthDoublesUnlessMoreIsNeeded) {
    GrowBuffer byDefault;
    CHECK_EQUAL(256, byDefault.capacity());
    CHECK_EQUAL(0, std::wcslen(byDefault.text()));
    CHECK_EQUAL_HEX(0x12345678, byDefault.guard());
    const std::wstring long300(300, L'x');
    byDefault.append(long300.c_str());
    CHECK_EQUAL(512, byDefault.capacity());
    CHECK(TextIs(byDefault, long300));

    GrowBuffer small(4);
    small.assign(L"abc");
    CHECK_EQUAL(4, small.capacity());
    small.append(L"0123456789");
    CHECK_EQUAL(14, small.capacity());
    CHECK(TextIs(small, L"abc0123456789"));

    GrowBuffer none(0);
    CHECK_EQUAL(1, none.capacity());
    CHECK_EQUAL(0, std::wcslen(none.text()));
}

TEST_F(GrowBuffer, ClearKeepsTheAllocation) {
    GrowBuffer buffer(8);
    buffer.assign(L"abcdefg");
    const wchar_t* block = buffer.text();
    buffer.clear();
    CHECK_EQUAL(0, std::wcslen(buffer.text()));
    CHECK_EQUAL(8, buffer.capacity());
    buffer.append(L"xyz");
    CHECK_EQUAL(block, buffer.text());
    CHECK(TextIs(buffer, L"xyz"));
    buffer.assign(L"q");
    CHECK_EQUAL(block, buffer.text());
    CHECK(TextIs(buffer, L"q"));
}

TEST_F(GrowBuffer, ReleaseClearsTextAndGuard) {
    GrowBuffer buffer;
    buffer.assign(L"text");
    buffer.release();
    CHECK_EQUAL(0u, buffer.guard());
    CHECK_EQUAL(nullptr, buffer.text());
    CHECK_EQUAL(256, buffer.capacity());
    // The destructor releases again; that must be harmless.
}

// Growth frees the old block before the copy, so the buffer's own text has to be found again in
// the new block; AddressSanitizer reports the use after free if it is not.
TEST_F(GrowBuffer, OwnTextCanBeAppendedAndAssigned) {
    GrowBuffer buffer(4);
    buffer.assign(L"abc");
    buffer.append(buffer.text());
    CHECK(TextIs(buffer, L"abcabc"));
    buffer.append(buffer.text() + 4);
    CHECK(TextIs(buffer, L"abcabcbc"));
    buffer.assign(buffer.text() + 2);
    CHECK(TextIs(buffer, L"cabcbc"));
}
