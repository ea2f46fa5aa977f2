// LaunchPosition: the 1252 name is interned with a nil value, like every name read from text.
#include "app/LaunchPosition.h"

#include <cstdint>

#include <cwchar>

#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"

void LaunchPosition::setName(Symbol* name) {
    if (name == name_) return;
    name_ = name;
    cachedLabel_ = nullptr;
    cachedLabelImage_ = nullptr;
    wchar_t* converted = nullptr;
    if (name != nullptr &&
        NewByteWcsFromUtf8Wcs(name->name, static_cast<int32_t>(std::wcslen(name->name)), &converted,
                              L"##codePage1252") == Ok) {
        name1252_ = internSymbolWithValue(converted, Uval());
        FreeWcs(&converted);
        return;
    }
    name1252_ = name;
}
