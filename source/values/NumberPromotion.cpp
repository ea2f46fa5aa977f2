// NumberPromotion: widening an accumulator over its chain and a pair to a common kind.
#include "values/NumberPromotion.h"

#include "maths/Vec3.h"
#include "values/Uval.h"

namespace {

// No common kind of a pair.
constexpr int32_t kNoKind = -1;

// The converted cell arrives by value and takes over the source's sibling link, so it stands in
// the same place in the chain as the cell it was made from.
Uval WithNextOf(Uval value, const Uval& source) {
    value.setNext(source.cdr());
    return value;
}

// A kind without a case here comes back as a plain copy. The init functions build a new cell, so
// each conversion has to put the link back through WithNextOf.
Uval AsKind(const Uval& value, int32_t kind) {
    if (value.kind() == kind) return value;
    switch (kind) {
        case UvalKindFloatTriple: {
            const Vec3 v = value.vec3Value();
            return WithNextOf(Uval::initFloatTriple(v.x, v.y, v.z), value);
        }
        case UvalKindFloat:
            return WithNextOf(Uval::initFloat(value.floatValue()), value);
        case UvalKindDouble:
            return WithNextOf(Uval::initDouble(value.doubleValue()), value);
        default:
            return value;
    }
}

bool IsIntOrFloat(int32_t kind) {
    return kind == UvalKindInt || kind == UvalKindFloat;
}

// The order of the arguments does not matter. The equality test comes first so that two cells of
// the same non-numeric kind still have a common kind instead of kNoKind.
int32_t CommonKind(int32_t a, int32_t b) {
    if (a == b) return a;
    const auto either = [a, b](int32_t x, int32_t y) {
        return (a == x && b == y) || (a == y && b == x);
    };
    if (either(UvalKindFloatTriple, UvalKindIntTriple)) return UvalKindFloatTriple;
    if (either(UvalKindInt, UvalKindFloat)) return UvalKindFloat;
    if ((IsIntOrFloat(a) && b == UvalKindDouble) || (IsIntOrFloat(b) && a == UvalKindDouble)) {
        return UvalKindDouble;
    }
    return kNoKind;
}

// The kind the copy widens to when the node follows it; its own kind when the node changes nothing.
int32_t WidenedKind(int32_t copyKind, int32_t nodeKind) {
    // This asks only whether the node pushes the copy upwards: a double copy before an int node
    // stays a double.
    if (nodeKind == UvalKindFloatTriple && copyKind == UvalKindIntTriple) {
        return UvalKindFloatTriple;
    }
    if (nodeKind == UvalKindDouble && IsIntOrFloat(copyKind)) return UvalKindDouble;
    if (nodeKind == UvalKindFloat && copyKind == UvalKindInt) return UvalKindFloat;
    return copyKind;
}

}  // namespace

Uval promoteNumberOverChain(const Uval& first) {
    Uval result = first;
    if (!isPromotableKind(first.kind())) return result;
    for (const Uval* node = first.cdr(); node != nullptr; node = node->cdr()) {
        // The kind reached so far is compared, not that of first: in (1 2.0 3.0d) the copy goes
        // from int to float, then to double.
        const int32_t kind = WidenedKind(result.kind(), node->kind());
        if (kind != result.kind()) result = AsKind(result, kind);
    }
    return result;
}

// outA must not point at b, because it is written before b is read.
void promoteNumberPair(const Uval& a, const Uval& b, Uval* outA, Uval* outB) {
    const int32_t kind = CommonKind(a.kind(), b.kind());
    if (kind == kNoKind) {
        *outA = Uval();
        *outB = Uval();
        return;
    }
    *outA = AsKind(a, kind);
    *outB = AsKind(b, kind);
}
