// Tests of the cursor the decoders read image data through: no read or seek leaves the data.
#include <cstdint>

#include "CppUnitLite/TestHarness.h"
#include "rendering/DataCursor.h"

TEST(DataCursorSeeksOnlyWithinTheData) {
    const unsigned char data[] = {10, 20, 30, 40, 50};
    struct Case {
        DataCursor::From from;
        int64_t offset;
        bool moves;
        int32_t position;  // after the seek, from position 2
    };
    using F = DataCursor::From;
    // With 5 bytes and position 2, a relative offset may run from -2 to 3. Position 5, one past
    // the last byte, is a valid end position. INT64_MIN is refused by comparison with -5, before
    // any sum could overflow.
    constexpr Case kCases[] = {
        {F::Start, 0, true, 0},        {F::Start, 5, true, 5},
        {F::Start, 6, false, 2},       {F::Start, -1, false, 2},
        {F::Position, -2, true, 0},    {F::Position, -3, false, 2},
        {F::Position, 3, true, 5},     {F::End, -5, true, 0},
        {F::End, 1, false, 2},         {F::Start, int64_t{1} << 31, false, 2},
        {F::End, INT64_MIN, false, 2},
    };
    for (const Case& c : kCases) {
        DataCursor cursor(data, sizeof data);
        // A fresh cursor at 2 keeps cases independent and tells a refused seek, which stays at 2,
        // from one that lands on 0.
        CHECK_EQUAL(true, cursor.seek(F::Start, 2));
        CHECK_EQUAL(c.moves, cursor.seek(c.from, c.offset));
        CHECK_EQUAL(c.position, static_cast<int32_t>(cursor.position()));
    }
}

TEST(DataCursorReadsWhatThereIs) {
    const unsigned char data[] = {10, 20, 30};
    DataCursor cursor(data, sizeof data);
    CHECK_EQUAL(10, cursor.readByte());
    unsigned char buffer[8] = {};
    // One byte is already consumed, so min(8, 3 - 1) gives 2.
    CHECK_EQUAL(2, static_cast<int32_t>(cursor.read(buffer, 8)));
    CHECK_EQUAL(20, buffer[0]);
    CHECK_EQUAL(30, buffer[1]);
    CHECK_EQUAL(true, cursor.atEnd());
    CHECK_EQUAL(0, static_cast<int32_t>(cursor.read(buffer, 8)));
    // No byte reads as -1, since unsigned values span 0 to 255.
    CHECK_EQUAL(-1, cursor.readByte());
}
