// StringLocalizer: the translation table, the serialized form the page sends, and the current
// localizer.
#include "values/StringLocalizer.h"

#include <cwchar>
#include <string>

#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

// Constant initialization makes the null value hold before any other static initializer runs.
constinit StringLocalizer* theCurrentLocalizer = nullptr;

// The smallest table: the page translates a few hundred keys at most.
constexpr uint32_t kTableSize = 0;

}  // namespace

// The table pointer is still null here, so the delete inside reset does nothing and only the new
// table is made.
StringLocalizer::StringLocalizer() {
    reset();
}

StringLocalizer::~StringLocalizer() {
    deleteSymbolTable(table_);
}

// Only the keys and their bindings go. Translation texts live in the default table, so pointers
// that translate gave out for found keys stay valid.
void StringLocalizer::reset() {
    deleteSymbolTable(table_);
    table_ = NewSymbolTableOfSize(kTableSize);
}

Result StringLocalizer::addTranslation(const wchar_t* key, const wchar_t* translation) {
    if (key == nullptr || translation == nullptr || table_->find(key) != nullptr) return 1;
    // The bound value only points at the text; the default table owns it for the whole run.
    const wchar_t* interned = canonicalWcs(translation);
    // The cast is only there to store the pointer in a Uval; translate hands it back as const.
    internSymbolWithValueIn(key, Uval::initPointer(const_cast<wchar_t*>(interned)), table_);
    return Ok;
}

const wchar_t* StringLocalizer::translate(const wchar_t* key) const {
    const Symbol* entry = key != nullptr ? table_->find(key) : nullptr;
    if (entry == nullptr) return key;
    return static_cast<const wchar_t*>(entry->value.pointerValue());
}

// Results of addTranslation are ignored, so a refused pair does not stop the reading. With "##",
// the text "a##1##a##2##b####c" binds a to "1", refuses the second a, binds b to the empty text
// and drops c.
Result StringLocalizer::readSerializedTranslations(const wchar_t* separator, const wchar_t* text) {
    // An empty separator would match at every position without moving it forward, and the loop
    // below would not end.
    if (separator == nullptr || separator[0] == 0 || text == nullptr) return Ok;
    const size_t separatorLength = std::wcslen(separator);
    const wchar_t* position = text;
    for (;;) {
        const wchar_t* keyEnd = std::wcsstr(position, separator);
        if (keyEnd == nullptr) return Ok;
        // The key is copied because it ends at a separator, while addTranslation needs a NUL after
        // it.
        const std::wstring key(position, keyEnd);
        position = keyEnd + separatorLength;
        const wchar_t* translationEnd = std::wcsstr(position, separator);
        if (translationEnd == nullptr) {
            // The last translation runs to the NUL of the input, so it can be passed without a
            // copy.
            addTranslation(key.c_str(), position);
            return Ok;
        }
        addTranslation(key.c_str(), std::wstring(position, translationEnd).c_str());
        position = translationEnd + separatorLength;
    }
}

StringLocalizer* NewStringLocalizer() {
    return new StringLocalizer;
}

void deleteStringLocalizer(StringLocalizer* localizer) {
    delete localizer;
}

void setCurrentStringLocalizer(StringLocalizer* localizer) {
    theCurrentLocalizer = localizer;
}

StringLocalizer* currentStringLocalizer() {
    return theCurrentLocalizer;
}

const wchar_t* skipLocalizationKey(const wchar_t* text) {
    if (text == nullptr) return nullptr;
    const wchar_t* brace = std::wcschr(text, L'}');
    if (brace == nullptr) return text + std::wcslen(text);
    // Only spaces are skipped after the brace: "{Tab}\tText" keeps its tab.
    const wchar_t* position = brace + 1;
    while (*position == L' ') ++position;
    return position;
}
