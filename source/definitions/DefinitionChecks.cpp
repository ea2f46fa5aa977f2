// DefinitionChecks: the shared tests of the section readers.
#include "definitions/DefinitionChecks.h"

#include <cmath>
#include <cwchar>

#include "maths/Common.h"
#include "values/Uval.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr float kLaunchVelocityMax = 100.0f;

// s x s for a whole s, with s rounded to nearest from the square root.
bool IsWholeSquare(double n) {
    const double side = RoundHalfEven(std::sqrt(n));
    return side * side == n;
}

}  // namespace

bool IsPrintOrIncludeSymbol(const Symbol* symbol) {
    return symbol != nullptr && (symbol == symPrint || symbol == symInclude);
}

bool IsColorTripleInRange(int32_t r, int32_t g, int32_t b) {
    const auto inRange = [](int32_t c) { return c >= 0 && c <= 255; };
    return inRange(r) && inRange(g) && inRange(b);
}

bool IsLaunchVelocityInRange(const Vec3& v) {
    return FloatAbs(v.x) <= kLaunchVelocityMax && FloatAbs(v.y) <= kLaunchVelocityMax &&
           FloatAbs(v.z) <= kLaunchVelocityMax;
}

bool IsCustomPatternString(const wchar_t* text) {
    if (text == nullptr) return false;
    const size_t n = std::wcslen(text);
    for (size_t i = 0; i < n; ++i) {
        const wchar_t c = text[i];
        if (c != L'.' && (c < L'0' || c > L'3')) return false;
    }
    // A matrix of one cell (1 or 2 characters) has no centre to lay its stars out from.
    if (n >= 1 && n <= 3) return false;
    const auto length = static_cast<double>(n);
    return IsWholeSquare(length) || (n % 2 == 0 && IsWholeSquare(length / 2.0));
}

Vec3 NormalizedOrUp(Vec3 v) {
    v.normalizeOr(YAxis);
    return v;
}

Symbol* ListHeadSymbol(const Uval* node) {
    if (!node->isList() || node->listValue() == nullptr) return nullptr;
    return node->listValue()->symbolValue();
}

bool ChainHasListHeadedBy(const Uval* chain, const Symbol* label) {
    for (const Uval* node = chain; node != nullptr; node = node->cdr()) {
        if (ListHeadSymbol(node) == label) return true;
    }
    return false;
}

bool IsAttributeOfFireworkDef(const Uval* definitionChain, const Symbol* label) {
    if (label == kwPathCustomizedByUser || label == kwMaxVisibleSteps) return true;
    return ChainHasListHeadedBy(definitionChain, label);
}
