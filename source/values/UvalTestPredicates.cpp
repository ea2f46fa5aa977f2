// Predicates of the self-tests.
#include "values/UvalTestPredicates.h"

#include <cstdint>

#include "values/Uval.h"

namespace {

bool IsNumber(const Uval& cell, int32_t value) {
    // The kind is asked first because a cell that is no number can give an int value too, which
    // must not count as a match.
    return cell.hasIntValue() && cell.intValue() == value;
}

}  // namespace

bool isListHeadedBy1(const Uval& cell) {
    // Null both for an empty list and for a cell that is no list, so one check covers both.
    const Uval* first = cell.listValue();
    return first != nullptr && IsNumber(*first, 1);
}

bool isNumber99(const Uval& cell) {
    return IsNumber(cell, 99);
}
bool isNumber5(const Uval& cell) {
    return IsNumber(cell, 5);
}
bool isNumber4(const Uval& cell) {
    return IsNumber(cell, 4);
}
bool isNumber3(const Uval& cell) {
    return IsNumber(cell, 3);
}
bool isNumber2(const Uval& cell) {
    return IsNumber(cell, 2);
}
bool isNumber1(const Uval& cell) {
    return IsNumber(cell, 1);
}
