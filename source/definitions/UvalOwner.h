// UvalOwner: frees the chain it holds when it goes out of scope, so that every early return of
// the show model's functions frees what they parsed or built.
#pragma once

#include "values/Uval.h"

struct UvalOwner {
    Uval* chain = nullptr;
    UvalOwner() = default;
    explicit UvalOwner(Uval* owned) : chain(owned) {}
    UvalOwner(const UvalOwner&) = delete;
    UvalOwner& operator=(const UvalOwner&) = delete;
    ~UvalOwner() { FreeUval(&chain); }
    // Hands the chain to the caller.
    Uval* release() {
        Uval* owned = chain;
        chain = nullptr;
        return owned;
    }
};
