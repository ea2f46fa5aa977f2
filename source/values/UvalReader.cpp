// UvalReader: lists and vectors are read with a stack of open forms rather than by recursion, so
// the depth of a text, which may come from the page, never deepens the C++ stack.
#include "values/UvalReader.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "values/ParseError.h"
#include "values/SymbolTable.h"
#include "values/UvalLexer.h"

namespace {

constexpr wchar_t kUnexpectedClose[] = L"Unexpected close parenthesis.\n";
constexpr wchar_t kUnexpectedEnd[] = L"Unexpected end of file.\n";
constexpr wchar_t kInvalidVectorContents[] =
    L"{InvalidVectorContents}Invalid vector contents.  Only ints and floats allowed.\n";
constexpr wchar_t kVectorNeedsClose[] = L"Vector needs close parenthesis.\n";
constexpr wchar_t kNestedTooDeeply[] = L"Lists nested too deeply.\n";
// Reported only for a null text pointer. A text that holds nothing but its NUL reads successfully
// as the end-of-input value.
constexpr wchar_t kEmptyString[] = L"Empty string.\n";

// The excerpt shows at most this many lines: up to five before the error line and, where the
// text has them, at least two after it.
constexpr int32_t kExcerptLines = 6;

void AppendLinePrefix(std::wstring& out, int32_t lineNumber, bool isErrorLine) {
    wchar_t prefix[32];
    std::swprintf(prefix, 32, isErrorLine ? L"[%.3d]*  " : L"[%.3d]   ", lineNumber);
    out += prefix;
}

}  // namespace

UvalReader::UvalReader(SymbolTable* table, const wchar_t* textStart)
    : table_(table), textStart_(textStart) {}

// Needs all three elements filled in. A single float turns the whole vector into floats: "#(1 2
// 3)" gives an int triple, while "#(1 2.5 3)" gives 1.0, 2.5, 3.0.
Uval UvalReader::OpenForm::vectorValue() const {
    const bool anyFloat =
        std::any_of(elements, elements + 3, [](const VectorElement& e) { return e.isFloat; });
    if (!anyFloat) {
        return Uval::initIntTriple(
            {elements[0].intValue, elements[1].intValue, elements[2].intValue});
    }
    float xyz[3];
    for (int32_t i = 0; i < 3; ++i) {
        xyz[i] =
            elements[i].isFloat ? elements[i].floatValue : static_cast<float>(elements[i].intValue);
    }
    return Uval::initFloatTriple(xyz[0], xyz[1], xyz[2]);
}

Result UvalReader::readValue(const wchar_t* position) {
    UvalLexer lexer(table_, this);
    result_.setNil();
    open_.clear();
    const wchar_t* at = position;
    Step step = Step::More;
    while (step == Step::More) {
        // Tested before the next token is read, so a full vector takes no fourth element. This
        // also keeps deliver from writing past the three slots of the form.
        if (!open_.empty() && open_.back().isVector() && open_.back().count == 3) {
            step = closeVector(at, &at);
            continue;
        }
        const wchar_t* elementStart = at;
        const UvalToken token = lexer.readToken(at);
        at = lexer.end();
        switch (token) {
            case TokenError:
                // The lexer was given this reader to report to, so only the cleanup is left to do;
                // calling fail here would replace its message.
                step = failReported(at);
                break;
            case TokenOpen:
                step = open(at - 1, nullptr);
                break;
            case TokenVectorOpen:
                // The token is two characters long, so at - 2 is its '#'. Passing the non-null
                // position after it is what marks the new form as a vector.
                step = open(at - 2, at);
                break;
            case TokenClose:
                // A vector that reaches this point has fewer than three elements, so "#(1 2)"
                // fails here, as does a ')' with nothing open.
                if (open_.empty() || open_.back().isVector()) {
                    step = fail(kUnexpectedClose, elementStart, at - 1);
                    break;
                }
                {
                    // The form must be popped before its list is delivered, because deliver hands
                    // the value to whatever form is then innermost. For "()" the head is still
                    // null and an empty list is delivered.
                    const Uval list = Uval::initList(open_.back().head);
                    open_.pop_back();
                    step = deliver(list, at);
                }
                break;
            case TokenEnd:
                // Running out of text is an error only inside an open form. An unfinished vector
                // is reported where its contents begin, an unfinished list at the end of the text.
                if (open_.empty()) {
                    step = deliver(Uval::initEndOfInput(), at);
                } else if (open_.back().isVector()) {
                    step = fail(kInvalidVectorContents, open_.back().vectorStart, at);
                } else {
                    step = fail(kUnexpectedEnd, at, at);
                }
                break;
            default:
                step = deliver(lexer.tokenValue(), at);
                break;
        }
    }
    return step == Step::Done ? Ok : 1;
}

UvalReader::Step UvalReader::open(const wchar_t* openParenthesis, const wchar_t* vectorStart) {
    // Checked before the push, so exactly kMaxReadNestingDepth forms may be open at once and the
    // next opening fails.
    if (open_.size() >= static_cast<size_t>(kMaxReadNestingDepth)) {
        return fail(kNestedTooDeeply, openParenthesis, openParenthesis);
    }
    OpenForm& form = open_.emplace_back();
    form.vectorStart = vectorStart;
    return Step::More;
}

// After three elements only ')' may follow; the look-ahead reports nothing of its own.
UvalReader::Step UvalReader::closeVector(const wchar_t* position, const wchar_t** after) {
    UvalLexer lookAhead(table_, nullptr);
    if (lookAhead.readToken(position) != TokenClose) {
        // Whatever the look-ahead met, even a malformed token, gives this one message, placed
        // right after the third element.
        return fail(kVectorNeedsClose, position, position);
    }
    *after = lookAhead.end();
    const Uval vector = open_.back().vectorValue();
    open_.pop_back();
    return deliver(vector, *after);
}

// Hands a complete value to the innermost open form, or makes it the result.
UvalReader::Step UvalReader::deliver(const Uval& value, const wchar_t* end) {
    if (open_.empty()) {
        result_ = value;
        result_.setNext(nullptr);
        end_ = end;
        return Step::Done;
    }
    OpenForm& form = open_.back();
    if (!form.isVector()) {
        // The value is copied into a heap node owned by the form's chain. Appending at the tail
        // keeps the source order without walking the list.
        Uval* cell = new Uval(value);
        cell->setNext(nullptr);
        if (form.tail == nullptr) {
            form.head = cell;
        } else {
            form.tail->setNext(cell);
        }
        form.tail = cell;
        return Step::More;
    }
    const int32_t kind = value.kind();
    if (kind != UvalKindInt && kind != UvalKindFloat) {
        // A list delivered here has already left open_, so failReported could no longer reach its
        // elements; they are freed before failing.
        Uval* elements = value.listValue();
        FreeUval(&elements);
        return fail(kInvalidVectorContents, form.vectorStart, end);
    }
    form.elements[form.count++] = {kind == UvalKindFloat, value.intValue(), value.floatValue()};
    return Step::More;
}

UvalReader::Step UvalReader::fail(const wchar_t* message, const wchar_t* reportAt,
                                  const wchar_t* end) {
    reportError(message, reportAt);
    return failReported(end);
}

// Frees every list still open, innermost first, and leaves a nil result.
UvalReader::Step UvalReader::failReported(const wchar_t* end) {
    // An open list is not linked into its parent until it closes, so the chains of the open forms
    // never overlap and no node is freed twice.
    for (OpenForm& form : open_) FreeUval(&form.head);
    open_.clear();
    result_.setNil();
    end_ = end;
    return Step::Failed;
}

void UvalReader::reportError(const wchar_t* message, const wchar_t* position) {
    hasError_ = true;
    errorMessage_ = message;
    errorLine_ = -1;
    excerpt_.clear();
    // Without a usable position the message still stands, with an empty excerpt and -1 as the
    // error line.
    if (textStart_ == nullptr || position == nullptr) return;
    int32_t line = 0;
    for (const wchar_t* p = textStart_; p < position; ++p) {
        if (*p == 0) return;  // the position is not in the text
        if (*p == L'\n') ++line;
    }
    const int32_t before = std::min(line, kExcerptLines - 1);
    const int32_t after = before <= 3 ? kExcerptLines - 1 - before : 2;
    const int32_t lastWanted = line + after;
    std::wstring out;
    int32_t current = 0;
    const wchar_t* p = textStart_;
    // Lines before the error line are written once it is known how many the excerpt keeps;
    // the first kept line is at most five lines before the last one written.
    std::vector<const wchar_t*> starts;
    for (;;) {
        starts.push_back(p);
        while (*p != 0 && *p != L'\n') ++p;
        // The start is stored before this test, so starts always has current + 1 entries and the
        // last line can be indexed below.
        if (current >= lastWanted || *p == 0) break;
        ++p;
        ++current;
    }
    const int32_t last = current;
    const int32_t first = std::max(line - before, last - (kExcerptLines - 1));
    for (int32_t k = first; k <= last; ++k) {
        AppendLinePrefix(out, k + 1, k == line);
        for (const wchar_t* c = starts[static_cast<size_t>(k)]; *c != 0 && *c != L'\n'; ++c) {
            if (c == position) out += L"[ERROR]";
            out += *c;
        }
        // The loop above stops before the line feed, so an error located on the line feed itself
        // gets its mark here.
        if (k == line && *position == L'\n') out += L"[ERROR]";
        out += L'\n';
    }
    excerpt_.assign(out.c_str());
    errorLine_ = line;
}

Result Uval::readFromWcsIn(const wchar_t* text, const wchar_t** end, SymbolTable* table) {
    if (text == nullptr) {
        if (end != nullptr) *end = nullptr;
        setParseError(kEmptyString, L"", 0);
        return 1;
    }
    UvalReader reader(table, text);
    const Result result = reader.readValue(text);
    if (end != nullptr) *end = reader.end();
    if (result != Ok) {
        // The caller cannot reach what a failed read overwrites, so it is freed here.
        if (isList()) FreeUval(&payload_.list);
        // On failure the destination also ends up nil, since copyResult below runs in both cases.
        // Only the null-text return above leaves it untouched.
        setParseError(reader.errorMessage(), reader.errorExcerpt(), reader.errorLine());
    } else {
        clearParseError();
    }
    reader.copyResult(this);
    return result;
}

Result Uval::readFromWcs(const wchar_t* text, const wchar_t** end) {
    return readFromWcsIn(text, end, SymbolTable::defaultTable());
}

Result Uval::readFirstFromWcs(const wchar_t* text) {
    return readFromWcs(text, nullptr);
}

Result readTreePrefix(Uval** tree, const wchar_t* text, const wchar_t** end) {
    Uval value;
    // Text after the first value is ignored. An atom such as "5" also gives 1, yet its read
    // succeeded and so cleared the parse error: a result of 1 does not imply a recorded message.
    if (value.readFromWcs(text, end) != Ok || !value.isList()) return 1;
    *tree = value.listValue();
    return Ok;
}

Result readTree(Uval** tree, const wchar_t* text) {
    return readTreePrefix(tree, text, nullptr);
}

Uval* NewTreeFromWcs(const wchar_t* text) {
    return NewTreeFromWcsOr(text, nullptr);
}

Uval* NewTreeFromWcsOr(const wchar_t* text, Uval* fallback) {
    Uval* tree = nullptr;
    // The fallback stands in only for a failed read or a value that is no list. "()" reads
    // successfully as an empty chain, so null is returned even when a fallback was given.
    return readTree(&tree, text) == Ok ? tree : fallback;
}
