// Tests of reading little-endian integers: the byte order, the high bit, and bytes at an odd
// address.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "maths/LittleEndian.h"

TEST(Uint32FromLittleEndianBytesReadsAnyAddress) {
    const uint8_t bytes[] = {0x52, 0x49, 0x46, 0x46, 0x24, 0x08, 0x00, 0x80, 0xFF};
    CHECK_EQUAL_HEX(0x46464952, Uint32FromLittleEndianBytes(bytes));
    CHECK_EQUAL_HEX(0x24464649, Uint32FromLittleEndianBytes(bytes + 1));
    CHECK_EQUAL(0x80000824u, Uint32FromLittleEndianBytes(bytes + 4));
    CHECK_EQUAL(0xFF800008u, Uint32FromLittleEndianBytes(bytes + 5));
}
