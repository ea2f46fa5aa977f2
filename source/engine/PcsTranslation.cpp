// PcsTranslation: the translation of an older item, step by step over its editInfo and the
// variation's bindings.
#include "engine/PcsTranslation.h"

#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/UvalChainBuilder.h"
#include "engine/ModuleAddress.h"
#include "values/AttributeList.h"
#include "values/JsonObjectText.h"
#include "values/Uval.h"
#include "values/UvalText.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr std::wstring_view kPinKey = L"pinIndex\":";
constexpr std::wstring_view kModuleKey = L"moduleAddressNormalized\":";
// The user-data keys an older item kept that belong to its editInfo now, in their order there.
constexpr const wchar_t* kMovedUserDataKeys[] = {L"mortarCaliber", L"trackIdentifier"};
// Notes this short were never real notes.
constexpr size_t kLongestDroppedNotes = 2;

// The string value of the binding the key cell heads, or null.
const wchar_t* StringAfter(const Uval* head) {
    const Uval* value = head != nullptr ? head->cdr() : nullptr;
    return value != nullptr ? value->wcsValue() : nullptr;
}

// The "assignedPinIndex" and "assignedIma" bindings of a manual assignment text, or the empty
// text when it holds no assignment whose module address has a normal form.
std::wstring AssignmentBindings(std::wstring_view text) {
    const size_t pin = text.find(kPinKey);
    const size_t module = text.find(kModuleKey);
    if (pin == std::wstring_view::npos || module == std::wstring_view::npos) return {};
    size_t pinEnd = pin + kPinKey.size();
    while (pinEnd < text.size() && text[pinEnd] >= L'0' && text[pinEnd] <= L'9') ++pinEnd;
    const std::wstring_view pinText =
        text.substr(pin + kPinKey.size(), pinEnd - pin - kPinKey.size());
    // The address stands in quotes after its key.
    const size_t addressStart = module + kModuleKey.size() + 1;
    if (addressStart > text.size()) return {};
    const size_t addressEnd = text.find(L'"', addressStart);
    if (addressEnd == std::wstring_view::npos) return {};
    const std::wstring address(text.substr(addressStart, addressEnd - addressStart));
    // Room for the longest normal form: the digits, a dot and a letter's number.
    std::vector<wchar_t> normal(address.size() + 16);
    if (normalizeModuleAddress(address.c_str(), normal.data(),
                               static_cast<int32_t>(normal.size())) != Ok) {
        return {};
    }
    return L"\"assignedPinIndex\":" + std::wstring(pinText) + L",\"assignedIma\":\"" +
           normal.data() + L"\"";
}

// The "firingNotes" binding of the notes, the notes written as a JSON string (the printer's
// quoting escapes quotes, backslashes and control characters as JSON does).
std::wstring FiringNotesBinding(const Uval& notes) {
    return std::wstring(L"\"firingNotes\":") + internedWcsFromUval(notes);
}

// The object text with the binding added, replacing a binding of the same key; the text itself
// when it has no closing brace.
const wchar_t* WithBinding(const wchar_t* object, const wchar_t* key, const std::wstring& binding) {
    const wchar_t* cut = nullptr;
    int32_t cutLength = 0;
    const wchar_t* start = nullptr;
    int32_t length = 0;
    if (findJsonObjectBinding(object, key, &start, &length, &cut, &cutLength) == Ok) {
        object = internedWcsWithRangeRemoved(object, static_cast<int32_t>(cut - object), cutLength);
    }
    const wchar_t* joined =
        addJsonObjectBinding(object, binding.c_str(), static_cast<int32_t>(binding.size()));
    return joined != nullptr ? joined : object;
}

void RemoveEvery(Uval* variationHead, const Symbol* key) {
    Uval* bindings = variationHead->cdr();
    while (removeAttributeBinding(&bindings, key, true)) {
    }
    variationHead->setNext(bindings);
}

// A new editInfo object for an item without one, from its user data, assignment and notes.
// Cuts the moved bindings out of the user data's cell.
const wchar_t* NewEditInfo(Uval* userData, const std::wstring& assignment,
                           const std::wstring& notes) {
    std::wstring object = L"{";
    const auto add = [&object](std::wstring_view binding) {
        if (object.size() > 1) object += L',';
        object += binding;
    };
    if (userData != nullptr && userData->wcsValue() != nullptr) {
        const wchar_t* rest = userData->wcsValue();
        for (const wchar_t* key : kMovedUserDataKeys) {
            const wchar_t* start = nullptr;
            int32_t length = 0;
            const wchar_t* cut = nullptr;
            int32_t cutLength = 0;
            if (findJsonObjectBinding(rest, key, &start, &length, &cut, &cutLength) != Ok) continue;
            add(std::wstring_view(start, static_cast<size_t>(length)));
            rest = internedWcsWithRangeRemoved(rest, static_cast<int32_t>(cut - rest), cutLength);
        }
        userData->setWcsValue(rest);
    }
    if (!assignment.empty()) add(assignment);
    if (!notes.empty()) add(notes);
    if (object.size() == 1) return nullptr;
    return internWcs((object + L'}').c_str());
}

}  // namespace

Result translatePcsToCurrentFileFormat(Uval** pcs, float version) {
    if (pcs == nullptr || *pcs == nullptr) return Ok;
    Uval* editInfo = (*pcs)->findAttributeBinding(symEditInfo);
    const wchar_t* editText = StringAfter(editInfo);
    if (editText != nullptr && editText[0] != L'{') {
        removeAttributeBinding(pcs, symEditInfo, true);
        editInfo = nullptr;
        editText = nullptr;
    }
    Uval* variation = *pcs != nullptr ? (*pcs)->findAttributeBinding(symVariation) : nullptr;
    if (variation == nullptr) return Ok;
    const Uval* bindings = variation->cdr();
    const wchar_t* manualAssignment = attributeWcsValue(bindings, kwManualAssignment, nullptr);
    const std::wstring assignment =
        manualAssignment != nullptr ? AssignmentBindings(manualAssignment) : std::wstring();
    std::wstring notes;
    const Uval* notesHead = findAttributeBindingInList(bindings, kwNotes);
    const Uval* notesValue = notesHead != nullptr ? notesHead->cdr() : nullptr;
    if (version < CurrentShowFileVersion && notesValue != nullptr &&
        notesValue->wcsValue() != nullptr &&
        std::wcslen(notesValue->wcsValue()) > kLongestDroppedNotes) {
        notes = FiringNotesBinding(*notesValue);
    }
    RemoveEvery(variation, kwManualAssignment);
    RemoveEvery(variation, kwNotes);
    if (editText != nullptr) {
        // The item's own editInfo object wins: only the notes join it.
        if (!notes.empty())
            editInfo->cdr()->setWcsValue(WithBinding(editText, L"firingNotes", notes));
        return Ok;
    }
    Uval* userDataHead = findAttributeBindingInList(variation->cdr(), kwUserData);
    Uval* userData = userDataHead != nullptr ? userDataHead->cdr() : nullptr;
    const wchar_t* object = NewEditInfo(userData, assignment, notes);
    if (object == nullptr) return Ok;
    UvalChainBuilder added;
    added.appendBinding(symEditInfo, Uval::initWcsValue(object));
    (*pcs)->last()->setNext(added.chain());
    return Ok;
}
