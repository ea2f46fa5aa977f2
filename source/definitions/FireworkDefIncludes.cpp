// Splicing included library files into parsed firework definitions.
#include "definitions/FireworkDefIncludes.h"

#include <cwchar>

#include "definitions/UvalOwner.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/SymbolTable.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalLexer.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kPathCapacity = 2000;

struct IncludeRequest {
    const wchar_t* fileName = nullptr;
    const wchar_t* prefix = nullptr;  // null without one
};

bool IsString(const Uval* cell) {
    return cell != nullptr && cell->kind() == UvalKindString;
}

// Files come from the library folder alone: a name that could lead out of it is refused.
bool IsLibraryFileName(const wchar_t* name) {
    return name[0] != 0 && std::wcschr(name, L'/') == nullptr &&
           std::wcschr(name, L'\\') == nullptr && std::wcscmp(name, L".") != 0 &&
           std::wcscmp(name, L"..") != 0;
}

// (include "name") or (include "name" "prefix"), nothing more; false for anything else.
bool ReadIncludeRequest(const Uval& element, IncludeRequest* request) {
    const Uval* head = element.isList() ? element.listValue() : nullptr;
    if (head == nullptr || head->symbolValue() != symInclude) return false;
    const Uval* name = head->cdr();
    if (!IsString(name)) return false;
    const Uval* prefix = name->cdr();
    if (prefix != nullptr && (!IsString(prefix) || prefix->cdr() != nullptr)) return false;
    request->fileName = name->wcsValue();
    request->prefix = prefix != nullptr ? prefix->wcsValue() : nullptr;
    return IsLibraryFileName(request->fileName);
}

// The element chain of the one list the library file holds, or null when the file is missing,
// does not parse, holds anything after the list, or holds no list.
Uval* NewIncludedList(const wchar_t* fileName) {
    wchar_t folder[kPathCapacity];
    wchar_t path[kPathCapacity];
    if (JoinPath(folder, kPathCapacity, DataDirectory(), FireworkDefLibraryFolder) ||
        JoinPath(path, kPathCapacity, folder, fileName)) {
        return nullptr;
    }
    wchar_t* text = LoadTextFile(path);
    if (text == nullptr) return nullptr;
    UvalOwner list;
    const wchar_t* end = nullptr;
    const bool parsed = readTreePrefix(&list.chain, text, &end) == Ok;
    bool onlyBlanksAfter = false;
    if (parsed) {
        UvalLexer lexer(SymbolTable::defaultTable(), nullptr);
        onlyBlanksAfter = lexer.readToken(end) == TokenEnd;
    }
    FreeWcs(&text);
    if (!parsed || !onlyBlanksAfter) return nullptr;
    return list.release();
}

}  // namespace

Uval* insertParsedFireworkDefIncludedFiles(Uval* definitionChain) {
    if (Uval::length(definitionChain) < 3) return definitionChain;
    for (Uval* element = definitionChain->cdr()->cdr(); element != nullptr;
         element = element->cdr()) {
        IncludeRequest request;
        if (!ReadIncludeRequest(*element, &request)) continue;
        Uval* included = NewIncludedList(request.fileName);
        if (included == nullptr) continue;
        if (request.prefix != nullptr) {
            included->addKeywordPrefixInTree(request.prefix, SymbolTable::defaultTable());
        }
        Uval* includeElements = element->listValue();
        FreeUval(&includeElements);
        element->setListPayload(included);
    }
    return definitionChain;
}
