// VariationParameters: entries are checked in the order of their elements, so each message
// names the first element that is wrong.
#include "definitions/VariationParameters.h"

#include <array>
#include <cwchar>

#include "values/Log.h"
#include "values/Symbol.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// These texts have no line end of their own; CheckGroupEntries logs one after the message.
constexpr wchar_t kInvalid[] = L"Variation parameter invalid.";
constexpr wchar_t kNotALabel[] = L"Variation parameter invalid.  First element not a label.";
constexpr wchar_t kTooFew[] = L"Variation parameter invalid.  Too few arguments.";
constexpr wchar_t kNoWidgetType[] =
    L"Variation parameter invalid.  Third element must be the widget type symbol.";
constexpr wchar_t kNoWidgetName[] =
    L"Variation parameter invalid.  Fourth element must be the widget name string.";
constexpr wchar_t kNoFootnote[] =
    L"Variation parameter invalid.  Fifth element must be the widget "
    L"footnote string (empty string okay).";
constexpr wchar_t kNotInRange[] = L"Variation parameter invalid.  Number not in range.";
constexpr wchar_t kSliderCheck[] =
    L"Variation parameter invalid.  Default value does not match "
    L"the default check value (last element).";
constexpr wchar_t kTextField[] =
    L"Variation parameter invalid.  Default value must be string; last value must be ().";
constexpr wchar_t kCheckValue[] =
    L"Variation parameter invalid.  Default value must match "
    L"default check value (last element).";
constexpr wchar_t kMenuValues[] =
    L"Variation parameter invalid.  Values must by symbols or numbers (float or int).";
constexpr wchar_t kMenuChoice[] =
    L"Variation parameter invalid.  Default value not found as one of choices.";
constexpr wchar_t kMenuFootnote[] =
    L"Variation parameter invalid.  Menus cannot have widget "
    L"footnote.";
constexpr wchar_t kColorPicker[] =
    L"Variation parameter invalid.  Default value must be an "
    L"IntVec3 or a label; default check value must be ().";
constexpr wchar_t kUnknownWidget[] = L"Variation parameter invalid.  Unrecognized widget type.";

// The label, default, widget, name and one more element. EntryProblem relies on this count when it
// steps to the fifth element without null checks.
constexpr int32_t kMinimumElements = 5;

bool IsString(const Uval* cell) {
    return cell != nullptr && cell->kind() == UvalKindString;
}

bool IsNumber(const Uval* cell) {
    return cell != nullptr && cell->hasIntValue();
}

bool IsEmptyList(const Uval* cell) {
    // An empty list is a cell whose list value is null; a missing cell does not count as one.
    return cell != nullptr && cell->isList() && cell->listValue() == nullptr;
}

bool IsLabel(const Uval* cell) {
    if (cell == nullptr || !cell->isSymbol() || cell->symbolValue() == nullptr) return false;
    return cell->symbolValue()->name[0] == L':';
}

// The elements of one entry by position, as the widget checks read them.
struct EntryView {
    const Uval* first;
    const Uval* defaultValue;
    Symbol* widget;
    // With at least five elements this is a different node from the default and is not null, so
    // the checks may dereference it.
    const Uval* last;
};

// A slider's default is a number within its range, and its check value repeats it.
const wchar_t* SliderProblem(const EntryView& entry) {
    // The range test is the one used for values given later, so a default is held to the same
    // limits as they are.
    if (!IsNumber(entry.defaultValue) || !VariationValueAllowed(*entry.defaultValue, entry.first)) {
        return kNotInRange;
    }
    // Compared as doubles, so a default of 5 matches a check value of 5.0.
    if (!IsNumber(entry.last) || entry.last->doubleValue() != entry.defaultValue->doubleValue()) {
        return kSliderCheck;
    }
    return nullptr;
}

const wchar_t* TextFieldProblem(const EntryView& entry) {
    return IsString(entry.defaultValue) && IsEmptyList(entry.last) ? nullptr : kTextField;
}

const wchar_t* CheckboxProblem(const EntryView& entry) {
    const bool bools = entry.defaultValue->kind() == UvalKindBool && entry.last != nullptr &&
                       entry.last->kind() == UvalKindBool;
    return bools && entry.defaultValue->equals(*entry.last) ? nullptr : kCheckValue;
}

const wchar_t* MenuProblem(const EntryView& entry) {
    const Uval& value = *entry.defaultValue;
    if (!value.isSymbol() && !value.hasIntValue()) return kMenuValues;
    if (!value.equals(*entry.last)) return kCheckValue;
    // Choices start at the fifth element, where other widgets have their footnote. The walk stops
    // before the last node, since that is the check value and would otherwise count as a choice
    // equal to the default.
    for (const Uval* choice = nthUval(4, const_cast<Uval*>(entry.first));
         choice != nullptr && choice != entry.last; choice = choice->cdr()) {
        // The first match decides, and a string must follow it. With the tail a "A" b "B" a and
        // the default a, the match is the fifth element and "A" follows, so the entry is valid.
        if (choice->equals(value)) return IsString(choice->cdr()) ? nullptr : kMenuFootnote;
    }
    return kMenuChoice;
}

const wchar_t* ColorPickerProblem(const EntryView& entry) {
    const bool colour = entry.defaultValue->isTriple() || entry.defaultValue->isSymbol();
    return colour && IsEmptyList(entry.last) ? nullptr : kColorPicker;
}

struct WidgetRule {
    // The address of the symbol variable, so the symbol is read when an entry is checked and not
    // when the table is built.
    Symbol** widget;
    const wchar_t* (*problem)(const EntryView& entry);
};

// A new widget needs a row here, or its entries are reported as unrecognized. The array size must
// equal the number of rows: a larger one would leave null pointers that EntryProblem dereferences.
const std::array<WidgetRule, 10> kWidgetRules = {{
    {&symFloatSlider, SliderProblem},
    {&symIntSlider, SliderProblem},
    {&symDurationSlider, SliderProblem},
    {&symAngleSlider, SliderProblem},
    {&symTextEditField, TextFieldProblem},
    {&symCaliberPicker, TextFieldProblem},
    {&symBoolCheckbox, CheckboxProblem},
    {&symMenu, MenuProblem},
    {&symLightColorPicker, ColorPickerProblem},
    {&symTailColorPicker, ColorPickerProblem},
}};

// The problem of the entry, or null when it is valid.
const wchar_t* EntryProblem(const Uval* entry) {
    // The order matters: null and label come first, then the length, which makes the steps along
    // the chain below valid.
    if (entry == nullptr) return kInvalid;
    if (!IsLabel(entry)) return kNotALabel;
    if (Uval::length(entry) < kMinimumElements) return kTooFew;
    const Uval* widget = entry->cdr()->cdr();
    if (!widget->isSymbol()) return kNoWidgetType;
    if (!IsString(widget->cdr())) return kNoWidgetName;
    // A menu is exempt because its fifth element is already its first choice.
    if (widget->symbolValue() != symMenu && !IsString(widget->cdr()->cdr())) return kNoFootnote;
    const EntryView view{entry, entry->cdr(), widget->symbolValue(), entry->last()};
    for (const WidgetRule& rule : kWidgetRules) {
        if (*rule.widget == view.widget) return rule.problem(view);
    }
    return kUnknownWidget;
}

bool IsGroupHead(const Uval* head) {
    return head != nullptr && head->isSymbol() && head->symbolValue() == symGroup;
}

void LogIf(bool verbose, const wchar_t* text) {
    if (verbose) LogWcs(text);
}

// Checks the entries after a group's name.
bool CheckGroupEntries(const Uval* entries, bool verbose) {
    // A group with a name and no entries passes, as the loop does not run.
    for (const Uval* entry = entries; entry != nullptr; entry = entry->cdr()) {
        if (!entry->isList()) {
            LogIf(verbose, L"Variation parameter empty.\n");
            return false;
        }
        const wchar_t* message = nullptr;
        // An empty list gets past the test above and fails here, because its list value is null;
        // that is why the value is tested again before it is logged.
        if (ParseVariationParameter(entry->listValue(), &message)) continue;
        if (verbose) {
            LogWcs(message);
            LogWcs(L"\n");
            if (entry->listValue() != nullptr) {
                entry->listValue()->log();
                LogWcs(L"\n");
            }
        }
        return false;
    }
    return true;
}

}  // namespace

// On success message is left untouched, so a caller may read it only after false.
bool ParseVariationParameter(const Uval* entry, const wchar_t** message) {
    const wchar_t* problem = EntryProblem(entry);
    if (problem == nullptr) return true;
    *message = problem;
    return false;
}

bool CheckVariationParameters(const Uval* section, bool verbose) {
    if (section == nullptr || !section->isSymbol() ||
        section->symbolValue() != symVariationParameters) {
        LogIf(verbose, L"Missing variationParameters symbol.\n");
        return false;
    }
    // The section node is the heading symbol itself, so the groups are its siblings:
    // (variationParameters (group "Name" (:label ...) ...) ...). A section without groups is
    // valid.
    for (const Uval* group = section->cdr(); group != nullptr; group = group->cdr()) {
        const Uval* head = group->isList() ? group->listValue() : nullptr;
        if (!IsGroupHead(head)) {
            LogIf(verbose,
                  L"VariationParameters section contains information outside of a group.\n");
            return false;
        }
        if (!IsString(head->cdr())) {
            LogIf(verbose, L"Group missing name.\n");
            return false;
        }
        if (!CheckGroupEntries(head->cdr()->cdr(), verbose)) return false;
    }
    return true;
}

const Uval* FindVariationParameter(const Symbol* label, const Uval* section) {
    if (section == nullptr) return nullptr;
    for (const Uval* group = section->cdr(); group != nullptr; group = group->cdr()) {
        const Uval* head = group->isList() ? group->listValue() : nullptr;
        // Unlike the check above, a malformed group does not end the search; it is skipped, as is
        // one without entries.
        if (!IsGroupHead(head) || head->cdr() == nullptr || head->cdr()->cdr() == nullptr) {
            continue;
        }
        const Uval* found = head->cdr()->cdr()->findAttributeBinding(label);
        if (found != nullptr) return found;
    }
    return nullptr;
}

bool HasVariationParameter(const Symbol* label, const Uval* section) {
    return FindVariationParameter(label, section) != nullptr;
}

bool VariationValueAllowed(const Uval& value, const Uval* entry) {
    // Lets the result of FindVariationParameter be passed on directly: a label without an entry
    // allows no value.
    if (entry == nullptr) return false;
    switch (value.kind()) {
        case UvalKindSymbol:
            return entry->findEqual(value) != nullptr;
        case UvalKindBool: {
            const Uval* last = entry->last();
            return IsEmptyList(last) || last->kind() == UvalKindBool;
        }
        case UvalKindIntTriple:
            return IsEmptyList(entry->last());
        case UvalKindString:
            // Texts go to text fields and caliber pickers, whose defaults are texts; recipes bind
            // every product's :caliber this way.
            return IsString(entry->cdr());
        case UvalKindInt:
        case UvalKindFloat:
        case UvalKindDouble: {
            // A string as fifth element is a footnote and moves the range one place on. In (:a 5 w
            // "Name" "" 0 10 5) it is 1, so the minimum 0 is at index 5 and the maximum 10 at
            // index 6; without the "" they are at 4 and 5.
            const int32_t footnote = IsString(nthUval(4, const_cast<Uval*>(entry))) ? 1 : 0;
            // Seven are the four leading elements, minimum, maximum and check value. This must
            // come before the range is read, as it guarantees that both nodes exist.
            if (Uval::length(entry) < 7 + footnote) return false;
            const Uval* min = nthUval(4 + footnote, const_cast<Uval*>(entry));
            const Uval* max = min->cdr();
            if (!IsNumber(min) || !IsNumber(max)) return false;
            const double number = value.doubleValue();
            // Both ends are included: with a range of 0 to 10, 0 and 10 are allowed and 10.5 is
            // not.
            return min->doubleValue() <= number && number <= max->doubleValue();
        }
        default:
            return false;
    }
}

// When this gives 1 after writing has begun, the buffer may hold part of the text without its
// closing bracket, so use it only on Ok.
Result ListText(wchar_t* buffer, int32_t capacity, const Uval* chain) {
    // The shortest text, "()", takes three characters with its terminator.
    if (buffer == nullptr || capacity <= 2) return 1;
    int32_t used = 0;
    buffer[used++] = L'(';
    for (const Uval* element = chain; element != nullptr; element = element->cdr()) {
        if (element != chain) {
            // Keeps at least one character of room after the space, so the capacity passed on for
            // the next element is above 0.
            if (used + 1 >= capacity) return 1;
            buffer[used++] = L' ';
        }
        int32_t written = 0;
        if (element->printToWcsBufferFlagged(buffer + used, capacity - used, &written) != Ok) {
            return 1;
        }
        // Moves to the end of this element's text, where the next space or the closing bracket
        // goes.
        used += written;
    }
    // Room for the bracket and the terminator. For "(1 2)" used is 4 here, so a capacity of 6 is
    // just enough and 5 gives 1.
    if (used + 2 > capacity) return 1;
    buffer[used++] = L')';
    buffer[used] = L'\0';
    return Ok;
}
