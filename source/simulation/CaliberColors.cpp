// CaliberColors: one row per class, by its upper bound in metres.
#include "simulation/CaliberColors.h"

#include <array>
#include <cstddef>

namespace {

struct CaliberClass {
    float below;  // upper bound of the class, metres
    int32_t colors[3];
};

// Bounds must rise from row to row, because the search takes the first one above the caliber. The
// last row's 0.0f is never compared.
constexpr std::array<CaliberClass, kCaliberClassCount> kClasses = {{
    {0.049f, {0x222946, 0x626986, 0x002DE8}},
    {0.057f, {0x4B1D20, 0x8B5D60, 0xE8000F}},
    {0.07f, {0x322D3B, 0x726D7B, 0x5E29BE}},
    {0.09f, {0x575010, 0x979050, 0xE7D000}},
    {0.115f, {0x253F42, 0x657F82, 0x00CFE7}},
    {0.14f, {0x563311, 0x967351, 0xE77200}},
    {0.16f, {0x444B1D, 0x848B5D, 0xC4E800}},
    {0.19f, {0x3F2931, 0x7F6971, 0xE80054}},
    {0.216f, {0x363B2D, 0x767B6D, 0x92DD0B}},
    {0.0f, {0x514836, 0x8C8371, 0xFDA800}},  // 0.216 and above: no upper bound
}};

}  // namespace

// The comparison is strict: 0.049 falls in class 1, and 0.1 passes four bounds to reach class 4.
// Negative values give class 0; a NaN fails every comparison and gives the last class.
int32_t CaliberClassFromMeters(float meters) {
    const int32_t last = static_cast<int32_t>(kClasses.size()) - 1;
    for (int32_t i = 0; i < last; ++i) {
        if (meters < kClasses[static_cast<size_t>(i)].below) return i;
    }
    return last;
}

void CaliberColorTripleOfClass(int32_t caliberClass, int32_t colors[3]) {
    const int32_t last = static_cast<int32_t>(kClasses.size()) - 1;
    // Class -3 reads row 0 and class 12 reads row 9, so the index stays inside the table.
    const int32_t clamped = caliberClass < 0 ? 0 : (caliberClass > last ? last : caliberClass);
    const CaliberClass& row = kClasses[static_cast<size_t>(clamped)];
    for (int32_t i = 0; i < 3; ++i) colors[i] = row.colors[i];
}

void CaliberColorTripleFromMeters(float meters, int32_t colors[3]) {
    CaliberColorTripleOfClass(CaliberClassFromMeters(meters), colors);
}
