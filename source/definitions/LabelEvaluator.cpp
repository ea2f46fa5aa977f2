// LabelEvaluator: collecting label definitions, the evaluating walk and the error latch.
#include "definitions/LabelEvaluator.h"

#include <array>
#include <cwchar>
#include <new>

#include "definitions/DefinitionChecks.h"
#include "definitions/DefinitionsStartUp.h"
#include "definitions/FireworkDefKeywords.h"
#include "values/GrowBuffer.h"
#include "values/Symbol.h"
#include "values/SymbolSet.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

// Evaluates a definition tree in two passes. The first records every label definition, wherever it
// stands, so that a label can be used before it is defined; the second walks the tree and builds a
// new chain, leaving the source as it was. A label's value is worked out on first need and kept in
// its record until the evaluation ends. The first real error latches and stops the walk, while a
// failed expression is only pending until the enclosing binding or definition settles it. The
// error's context and line are shared by all evaluators.
constexpr wchar_t kDefinitionWithoutValue[] =
    L"A label definition requires an expression or value.\n";
constexpr wchar_t kHeadNotSymbol[] = L"Bindings and expressions must begin with a symbol.\n";
constexpr wchar_t kDefinitionNotUnique[] =
    L"Label definitions must be unique, no matter where they are.\n";
constexpr wchar_t kUnknownHead[] = L"Unknown function name or attribute symbol.\n";
constexpr wchar_t kNotAFunction[] =
    L"Expressions must begin with a function name, e.g., +, -, max, min, etc.\n";
constexpr wchar_t kNoArgument[] = L"Expressions must have at least one argument.\n";
constexpr wchar_t kIfDefinedForm[] =
    L"The ifDefined directive takes three arguments: a label and two values or expressions.\n";
constexpr wchar_t kCircular[] =
    L"Label definition appears to be based on a circular reference to itself.\n";
constexpr wchar_t kNotDefined[] = L"Label not defined.\n";
constexpr wchar_t kExpressionFailed[] = L"Expression parameters resulted in an error.\n";
constexpr wchar_t kNestedTooDeeply[] =
    L"Expressions and label definitions are nested too deeply.\n";

// Far deeper than any definition; every level costs a few frames of the walk's recursion, and
// this bound keeps it well inside the stack however deep the text nests.
constexpr int32_t kMaxEvaluationDepth = 1000;

// ifDefined is listed so that it passes as an expression head, but evaluateExpression handles it
// itself and never hands it to applyExpressionFunction.
constexpr std::array<const wchar_t*, 24> kExpressionFunctionNames = {
    L"+",   L"-",      L"*",   L"/",   L"mod", L"round", L"floor", L"float",
    L"int", L"double", L"max", L"min", L"if",  L"nth",   L"=",     L"!=",
    L"not", L"or",     L"and", L">",   L"<",   L"<=",    L">=",    L"ifDefined",
};

// Built on first use and kept for the run; only ever asked whether it holds a symbol, which
// the set answers.
Uval*& expressionFunctionSymbols() {
    static Uval* symbols = nullptr;
    return symbols;
}
SymbolSet& expressionFunctionSet() {
    static SymbolSet set;
    return set;
}

// The line of the most recent error's node in its printed tree, shared like its context.
int32_t labelErrorLine = 0;

// A new heap cell; a nil one stands for no value.
Uval* NewNil() {
    return new Uval();
}

Uval* NewListOf(Uval* elements) {
    return new Uval(Uval::initList(elements));
}

// An empty list is not evaluated: it has no head to check, so evaluateNode copies it like any
// other plain value.
bool IsNonEmptyList(const Uval* node) {
    return node->isList() && node->listValue() != nullptr;
}

bool IsLabelNode(const Uval* node) {
    return node->isSymbol() && IsLabelSymbol(node->symbolValue());
}

}  // namespace

// The colon alone makes a label: :speed is one and speed is not. Null is accepted and is no label.
bool IsLabelSymbol(const Symbol* symbol) {
    return symbol != nullptr && symbol->name[0] == L':';
}

// Each cell is pushed in front of the chain, so the names end up in reverse order, which does not
// matter for membership. The set is made last, from the complete chain.
void InitExpressionFunctionSymbols() {
    Uval*& symbols = expressionFunctionSymbols();
    if (symbols != nullptr) return;
    for (const wchar_t* name : kExpressionFunctionNames) {
        Uval* cell = new Uval(Uval::initSymbol(internSymbol(name)));
        cell->setNext(symbols);
        symbols = cell;
    }
    expressionFunctionSet() = SymbolSet(symbols);
}

bool IsExpressionFunctionSymbol(const Symbol* symbol) {
    InitExpressionFunctionSymbols();
    return expressionFunctionSet().contains(symbol);
}

// Counts one level for as long as the object lives, so every way out of a function gives the level
// back. Copying is ruled out because a copy would take off a level it never added.
class LabelEvaluator::Nesting {
public:
    Nesting(LabelEvaluator& evaluator, const Uval* node) : evaluator_(evaluator) {
        // Level 1000 is still allowed and level 1001 sets the error. The count is raised even
        // then, since the destructor lowers it in either case.
        if (++evaluator_.depth_ > kMaxEvaluationDepth) evaluator_.setError(node, kNestedTooDeeply);
    }
    ~Nesting() { --evaluator_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    [[nodiscard]] bool tooDeep() const { return evaluator_.depth_ > kMaxEvaluationDepth; }

private:
    LabelEvaluator& evaluator_;
};

// A path is a chain of labels now being evaluated, innermost first, whose links live in the stack
// frames of labelValue. Labels are compared by symbol address.
bool LabelEvaluator::Path::holds(const Path* path, const Symbol* label) {
    for (; path != nullptr; path = path->outer) {
        if (path->label == label) return true;
    }
    return false;
}

// The set is looked up once here to spare a search per binding; it is null when the attribute
// chain is no keyword list, and the chain is then walked. Both chains are kept as pointers, so
// they must outlive the evaluator.
LabelEvaluator::LabelEvaluator(Uval* valueKeywords, Uval* attributeSymbols)
    : attributeSymbols_(attributeSymbols),
      attributeSet_(FireworkDefKeywordSet(attributeSymbols)),
      valueKeywords_(valueKeywords) {
    InitExpressionFunctionSymbols();
}

// Gives null when there is no memory for the evaluator object, so the caller must check before
// using it.
LabelEvaluator* NewLabelEvaluator(Uval* valueKeywords, Uval* attributeSymbols) {
    return new (std::nothrow) LabelEvaluator(valueKeywords, attributeSymbols);
}

void DeleteLabelEvaluator(LabelEvaluator* evaluator) {
    delete evaluator;
}

// The text lies in the shared buffer, so the next error recorded by any evaluator replaces it.
const wchar_t* LabelEvaluator::errorContext() {
    return LabelErrorContext().text();
}

int32_t LabelEvaluator::errorLine() {
    return labelErrorLine;
}

// evaluate does not call this itself; a print directive left in the tree is accepted by
// evaluateBinding and evaluated like an attribute.
bool LabelEvaluator::removePrintDirectives(Uval** tree) {
    return removeAllSubtreesInTree(Uval::initSymbol(symPrint), tree);
}

// Only a label at the head of a chain counts as a definition. In (:p1speed 3) it is recorded; in
// (speed :p1speed) it is a reference and is passed over.
void LabelEvaluator::collectLabelDefinitions(Uval* node) {
    if (node == nullptr) return;
    if (IsLabelNode(node)) addLabelDefinition(node);
    for (Uval* n = node; n != nullptr; n = n->cdr()) {
        if (IsNonEmptyList(n)) collectLabelDefinitions(n->listValue());
    }
}

// The record points into the source tree instead of copying the value, so the tree must stay
// unchanged until the records are cleared. Records go in at the front, which puts the last
// definition collected first.
void LabelEvaluator::addLabelDefinition(Uval* labelNode) {
    if (labelNode->cdr() == nullptr) setError(labelNode, kDefinitionWithoutValue);
    auto* phrase = new LabelPhraseRec();
    phrase->label = labelNode->symbolValue();
    phrase->attributeSymbol = symNullAttribute;
    phrase->expressionOrAttributeValueList = labelNode->cdr();
    phrase->next = labelPhrases_;
    labelPhrases_ = phrase;
}

// When a label is defined twice this gives the record collected last, for both definitions;
// evaluateDefinition relies on that to notice the duplicate.
LabelPhraseRec* LabelEvaluator::findLabelPhrase(const Symbol* label) const {
    for (LabelPhraseRec* phrase = labelPhrases_; phrase != nullptr; phrase = phrase->next) {
        if (phrase->label == label) return phrase;
    }
    return nullptr;
}

// evaluate clears the records before it returns, so afterwards this gives zero.
int32_t LabelEvaluator::numLabelPhrases() const {
    int32_t count = 0;
    for (const LabelPhraseRec* phrase = labelPhrases_; phrase != nullptr; phrase = phrase->next) {
        ++count;
    }
    return count;
}

void LabelEvaluator::clearLabelPhrases() {
    while (labelPhrases_ != nullptr) {
        LabelPhraseRec* phrase = labelPhrases_;
        labelPhrases_ = phrase->next;
        phrase->releaseValue();
        delete phrase;
    }
}

// The result is a new chain that the caller frees, as are the bindings when asked for. After an
// error the result is an empty list cell and the bindings are null. The flags and the depth are
// reset first, so one evaluator can serve many trees.
Uval* LabelEvaluator::evaluate(Uval* tree, Uval** bindings) {
    bindingTree_ = tree;
    errorFlag_ = false;
    pendingError_ = false;
    depth_ = 0;
    collectLabelDefinitions(tree);
    Uval* result = errorFlag_ ? NewListOf(nullptr) : evaluateTree(tree, nullptr);
    // The bindings are copied out of the records, so this has to come before the records are
    // cleared.
    if (bindings != nullptr) *bindings = errorFlag_ ? nullptr : bindingList();
    clearLabelPhrases();
    return result;
}

Uval* LabelEvaluator::evaluateTree(Uval* tree, const Path* path) {
    // The tree is the element chain of a list: evaluating that list gives the evaluated chain.
    Uval wrapper = Uval::initList(tree);
    Uval* value = evaluateChain(&wrapper, path, Mode::Binding);
    // The wrapper only borrowed the caller's tree; detaching it leaves the tree with the caller
    // alone.
    wrapper.setListPayload(nullptr);
    if (!value->isList()) {
        // A value that is no list, such as the nil left by an error, has its payload replaced by
        // an empty list, so a failed walk gives the same answer as a failed collection.
        value->setListPayload(nullptr);
        return value;
    }
    Uval* elements = value->listValue();
    // The elements are detached before the cell is freed, otherwise they would be freed with it.
    value->setListPayload(nullptr);
    FreeUval(&value);
    return elements;
}

// Evaluates up to limit nodes and links the values into a new chain, leaving out nodes that give
// none. It never gives null: with no values or after an error the answer is one nil cell.
Uval* LabelEvaluator::evaluateChain(Uval* chain, const Path* path, Mode mode, int32_t limit) {
    Uval* first = nullptr;
    Uval* last = nullptr;
    for (Uval* node = chain; node != nullptr && limit > 0; node = node->cdr(), --limit) {
        Uval* value = evaluateNode(node, path, mode);
        if (value != nullptr) {
            if (last == nullptr) {
                first = value;
            } else {
                last->setNext(value);
            }
            last = value;
        }
        // The check comes after linking, so a value returned along with an error is already in the
        // chain and is freed with it below.
        if (errorFlag_) break;
    }
    if (first == nullptr) return NewNil();
    if (errorFlag_) {
        FreeUval(&first);
        return NewNil();
    }
    return first;
}

// A null answer means the node adds nothing to the result, either because it was a label
// definition or because an error was set.
Uval* LabelEvaluator::evaluateNode(Uval* node, const Path* path, Mode mode) {
    if (IsNonEmptyList(node)) {
        const Nesting nesting(*this, node);
        if (nesting.tooDeep()) return nullptr;
        // Among the arguments of an expression a nested list must itself be a function call;
        // attribute bindings and label definitions are accepted only in the other mode.
        if (mode == Mode::Expression) return evaluateExpression(node->listValue(), path);
        Uval* value = evaluateBinding(node->listValue(), path);
        // A label definition evaluates to (nullAttribute ...) and leaves nothing in the result.
        if (ListHeadSymbol(value) == symNullAttribute) {
            FreeUval(&value);
            return nullptr;
        }
        return value;
    }
    if (IsLabelNode(node)) return evaluateLabelReference(node, path);
    return node->newNodeCopy();
}

Uval* LabelEvaluator::evaluateLabelReference(Uval* node, const Path* path) {
    const Symbol* label = node->symbolValue();
    // With (:a (+ :b 1)) and (:b :a), evaluating :a leads to :b with a path of :b inside :a, and
    // the reference back to :a is found there. Without this test the two would call each other
    // until the depth limit.
    if (Path::holds(path, label)) {
        setError(node, kCircular);
        return nullptr;
    }
    LabelPhraseRec* phrase = findLabelPhrase(label);
    if (phrase == nullptr) {
        setError(node, kNotDefined);
        return nullptr;
    }
    const Nesting nesting(*this, node);
    if (nesting.tooDeep()) return nullptr;
    // A label used as a value stands for the first value of its definition.
    const Uval* value = labelValue(phrase, path);
    // The value is copied because the record keeps its own for later references and for the
    // bindings.
    return value != nullptr ? value->newNodeCopy() : nullptr;
}

// A non-null value list means the label was already evaluated, so each definition is worked out
// once however often it is used. A definition without elements stores a nil cell, which marks it
// as done too.
Uval* LabelEvaluator::labelValue(LabelPhraseRec* phrase, const Path* path) {
    if (phrase->valueAndGuiParameterList == nullptr) {
        const Path inner{phrase->label, path};
        Uval* elements = phrase->expressionOrAttributeValueList;
        phrase->valueAndGuiParameterList =
            elements != nullptr ? evaluateExpressionValues(elements, &inner) : NewNil();
    }
    return phrase->valueAndGuiParameterList;
}

// The order of the tests matters: labels and functions are sorted out first, and only what remains
// must be print or a known attribute symbol. Values are evaluated before the head is copied, so an
// error leaves only the values to free.
Uval* LabelEvaluator::evaluateBinding(Uval* head, const Path* path) {
    if (!head->isSymbol()) {
        setError(head, kHeadNotSymbol);
        return NewNil();
    }
    Symbol* symbol = head->symbolValue();
    if (IsLabelSymbol(symbol)) return evaluateDefinition(head, path);
    if (IsExpressionFunctionSymbol(symbol)) return evaluateExpression(head, path);
    if (symbol != symPrint && !IsSymbolInListOrSet(attributeSymbols_, attributeSet_, symbol)) {
        setError(head, kUnknownHead);
        return NewNil();
    }
    Uval* values = head->cdr() != nullptr ? evaluateBindingValues(head->cdr(), path) : nullptr;
    // This is where a failed expression among the values becomes a real error. Settling also
    // clears the pending mark, so it cannot carry over into the next binding.
    settlePendingError();
    if (errorFlag_) {
        FreeUval(&values);
        return NewNil();
    }
    Uval* list = head->newNodeCopy();
    list->setNext(values);
    return NewListOf(list);
}

Uval* LabelEvaluator::evaluateDefinition(Uval* head, const Path* path) {
    LabelPhraseRec* phrase = findLabelPhrase(head->symbolValue());
    if (phrase == nullptr) {
        // Collection saw the same tree, so only a tree changed since then gets here.
        setError(head, kNotDefined);
        return NewNil();
    }
    // For (:x 1) (:x 2) both definitions find the same record: the first marks it visited and the
    // second ends up here. A reference does not set the mark, so using a label before its
    // definition is no duplicate.
    if (phrase->visited) {
        setError(head, kDefinitionNotUnique);
        return NewNil();
    }
    phrase->visited = true;
    // An earlier reference may already have worked out the value, and then there is nothing left
    // to evaluate.
    if (phrase->valueAndGuiParameterList == nullptr) {
        labelValue(phrase, path);
        settlePendingError();
    }
    if (errorFlag_) return NewNil();
    // The list is dropped by the caller; its head alone says that it was a definition.
    return NewListOf(new Uval(Uval::initSymbol(symNullAttribute)));
}

Uval* LabelEvaluator::evaluateExpression(Uval* head, const Path* path) {
    if (!head->isSymbol() || !IsExpressionFunctionSymbol(head->symbolValue())) {
        setError(head, kNotAFunction);
        return NewNil();
    }
    if (head->cdr() == nullptr) {
        setError(head, kNoArgument);
        return NewNil();
    }
    // This must come before the arguments are evaluated, because an undefined label among them
    // would be reported as an error, the very case ifDefined exists to handle.
    if (head->symbolValue() == symIfDefined) return evaluateIfDefined(head, path);
    Uval* arguments = evaluateExpressionValues(head->cdr(), path);
    if (errorFlag_) {
        FreeUval(&arguments);
        return NewNil();
    }
    // A failure still pending from an argument is dropped here, so whether this expression fails
    // depends on its own result.
    clearPendingError();
    const Uval result = arguments->applyExpressionFunction(head->symbolValue()->name);
    FreeUval(&arguments);
    if (!result.isNil()) return new Uval(result);  // the result owns its elements
    notePendingError(head, kExpressionFailed);
    return NewNil();
}

Uval* LabelEvaluator::evaluateIfDefined(Uval* head, const Path* path) {
    Uval* label = head->cdr();
    // The three cells are the label and its two branches; the count also guarantees that both cdr
    // steps below find a cell.
    if (Uval::length(label) != 3 || !IsLabelNode(label)) {
        setError(head, kIfDefinedForm);
        return NewNil();
    }
    // A label may not ask about itself while its own value is being worked out: (:a (ifDefined :a
    // 1 2)) is circular.
    if (Path::holds(path, label->symbolValue())) {
        setError(label, kCircular);
        return NewNil();
    }
    // Only the branch taken is evaluated; the label itself is not.
    Uval* branch =
        findLabelPhrase(label->symbolValue()) != nullptr ? label->cdr() : label->cdr()->cdr();
    // The limit of 1 stops after the chosen branch; otherwise the second branch would follow the
    // first. (ifDefined :a 1 2) gives 1 when :a is defined anywhere in the tree and 2 when it is
    // not.
    return evaluateChain(branch, path, Mode::Expression, 1);
}

// Only the first error is kept, so the text and context describe where the trouble began. The
// message is stored as a pointer and must outlive the evaluator's use of it, as the constants
// above do.
void LabelEvaluator::setError(const Uval* node, const wchar_t* message) {
    if (errorFlag_) return;
    errorFlag_ = true;
    recordErrorContext(node);
    errorText_ = message;
}

// The walk goes on after this. Text and context are recorded at once, while the failing node is at
// hand, and a later pending or real error overwrites them.
void LabelEvaluator::notePendingError(const Uval* node, const wchar_t* message) {
    if (errorFlag_) return;
    pendingError_ = true;
    recordErrorContext(node);
    errorText_ = message;
}

void LabelEvaluator::settlePendingError() {
    if (pendingError_ && !errorFlag_) commitPendingError();
    clearPendingError();
}

void LabelEvaluator::recordErrorContext(const Uval* node) {
    GrowBuffer& context = LabelErrorContext();
    // Buffer and line are shared, so they are emptied first; with no tree to print, the context
    // stays empty and the line is 0.
    context.clear();
    labelErrorLine = 0;
    if (bindingTree_ != nullptr) bindingTree_->writeListContext(&labelErrorLine, context, node);
}

// Makes one list per record, the label followed by copies of all its values, with the last
// collected first: (:a 1) (:b 2) gives (:b 2) (:a 1). The values are copied because the records
// are released right afterwards.
Uval* LabelEvaluator::bindingList() const {
    Uval* first = nullptr;
    Uval* last = nullptr;
    for (const LabelPhraseRec* phrase = labelPhrases_; phrase != nullptr; phrase = phrase->next) {
        Uval* label = new Uval(Uval::initSymbol(phrase->label));
        if (phrase->valueAndGuiParameterList != nullptr) {
            label->setNext(phrase->valueAndGuiParameterList->newCopy());
        }
        Uval* binding = NewListOf(label);
        if (last == nullptr) {
            first = binding;
        } else {
            last->setNext(binding);
        }
        last = binding;
    }
    return first;
}

// Gives Ok when the outcome is the expected one. A null expected text asks for success; otherwise
// the error text must contain it and the context must hold an opening bracket. Both can be read
// after the trees are freed, as neither lies in them.
Result LabelEvaluator::checkEvaluation(const wchar_t* text, const wchar_t* expected) {
    Uval* tree = NewTreeFromWcs(text);
    Uval* result = evaluate(tree, nullptr);
    FreeUval(&result);
    FreeUval(&tree);
    if (!errorFlag_) return expected == nullptr ? Ok : 1;
    const bool expectedError = expected != nullptr &&
                               std::wcsstr(errorText_, expected) != nullptr &&
                               std::wcschr(errorContext(), L'[') != nullptr;
    return expectedError ? Ok : 1;
}
