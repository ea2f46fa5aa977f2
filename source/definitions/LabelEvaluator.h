// LabelEvaluator: turns a firework definition written with labels and prefix expressions into
// the plain tree that the configuration checks. It applies a firework instance's config string
// to the label definitions, collects every definition, replaces every label reference by its
// value and every expression by its result, drops the definitions, and latches the first error
// with a message and the printed tree marking the node at fault.
//
// Trees are chains: the elements of the outer list, its head symbol first.
#pragma once

#include <cstdint>

#include "definitions/LabelPhraseRec.h"
#include "maths/Common.h"

class SymbolSet;
class Uval;
struct Symbol;

// A label is a symbol whose name begins with ':' (the name ":" alone too).
bool IsLabelSymbol(const Symbol* symbol);
// Interns the 24 expression-function names once per process.
void InitExpressionFunctionSymbols();
bool IsExpressionFunctionSymbol(const Symbol* symbol);

class LabelEvaluator {
public:
    // Both lists are borrowed; the value keywords are kept but not consulted.
    LabelEvaluator(Uval* valueKeywords, Uval* attributeSymbols);
    LabelEvaluator(const LabelEvaluator&) = delete;
    LabelEvaluator& operator=(const LabelEvaluator&) = delete;
    ~LabelEvaluator() { clearLabelPhrases(); }

    // A new copy of the tree in which every label definition that the config string also
    // binds is replaced by the config string's binding; pcs is the config string's head node
    // and is the same afterwards. Uses none of the evaluator's state.
    [[nodiscard]] Uval* applyConfigString(const Uval* tree, const Uval* pcs) const;
    // The copy of the chain with the definitions of the labels bound in the bindings replaced.
    [[nodiscard]] Uval* substituteLabelValues(const Uval* chain, const Uval* bindings) const;

    // The evaluated tree for the caller (an empty list after an error). The bindings, when
    // asked for, get the label bindings (label value ...), or null after an error.
    [[nodiscard]] Uval* evaluate(Uval* tree, Uval** bindings);
    [[nodiscard]] bool hasError() const { return errorFlag_; }
    [[nodiscard]] const wchar_t* errorMessage() const { return errorText_; }
    [[nodiscard]] static const wchar_t* errorContext();
    [[nodiscard]] static int32_t errorLine();
    // Removes every (print ...) list at any depth; true when one was removed.
    static bool removePrintDirectives(Uval** tree);

    void collectLabelDefinitions(Uval* node);
    void addLabelDefinition(Uval* labelNode);
    // The record added last for the label, or null.
    [[nodiscard]] LabelPhraseRec* findLabelPhrase(const Symbol* label) const;
    [[nodiscard]] int32_t numLabelPhrases() const;
    void clearLabelPhrases();

    // Reads and evaluates the text; 0 when the outcome is the expected one: no error for a null
    // fragment, else an error whose message holds the fragment and whose context marks a node.
    Result checkEvaluation(const wchar_t* text, const wchar_t* expected);

private:
    enum class Mode { Binding, Expression };
    // The labels whose definitions are being evaluated, innermost first, on the stack.
    struct Path {
        const Symbol* label;
        const Path* outer;
        [[nodiscard]] static bool holds(const Path* path, const Symbol* label);
    };
    // Counts the lists and label values under evaluation, which the walk recurses into.
    class Nesting;

    Uval* evaluateTree(Uval* tree, const Path* path);
    // Values of the chain's nodes, at most limit of them; a new nil cell when there are none or
    // after an error.
    Uval* evaluateChain(Uval* chain, const Path* path, Mode mode, int32_t limit = INT32_MAX);
    Uval* evaluateBindingValues(Uval* chain, const Path* path) {
        return evaluateChain(chain, path, Mode::Binding);
    }
    Uval* evaluateExpressionValues(Uval* chain, const Path* path) {
        return evaluateChain(chain, path, Mode::Expression);
    }
    // The value of one node, or null when it adds nothing.
    Uval* evaluateNode(Uval* node, const Path* path, Mode mode);
    Uval* evaluateLabelReference(Uval* node, const Path* path);
    Uval* evaluateBinding(Uval* head, const Path* path);
    Uval* evaluateDefinition(Uval* head, const Path* path);
    Uval* evaluateExpression(Uval* head, const Path* path);
    Uval* evaluateIfDefined(Uval* head, const Path* path);
    // The label's value, computed and kept on first use.
    Uval* labelValue(LabelPhraseRec* phrase, const Path* path);

    void setError(const Uval* node, const wchar_t* message);
    void notePendingError(const Uval* node, const wchar_t* message);
    void clearPendingError() { pendingError_ = false; }
    void commitPendingError() { errorFlag_ = pendingError_; }
    // A failure still pending at the end of a definition or an attribute list becomes the error.
    void settlePendingError();
    void recordErrorContext(const Uval* node);

    [[nodiscard]] Uval* bindingList() const;

    Uval* attributeSymbols_;
    const SymbolSet* attributeSet_;  // the keyword list's set, when the list is one
    Uval* valueKeywords_;
    const wchar_t* errorText_ = nullptr;
    bool errorFlag_ = false;
    bool pendingError_ = false;
    LabelPhraseRec* labelPhrases_ = nullptr;
    Uval* bindingTree_ = nullptr;
    int32_t depth_ = 0;
};

// A new evaluator over the value keywords and attribute symbols, or null when memory runs out.
LabelEvaluator* NewLabelEvaluator(Uval* valueKeywords, Uval* attributeSymbols);
// Nothing for null.
void DeleteLabelEvaluator(LabelEvaluator* evaluator);

// A new copy of the variation entries of the config string whose head node is pcs; null when
// there is no pcs, no (variation ...) entry or no entry inside it.
Uval* VariationOf(const Uval* pcs);

// The stand-alone self-test of label collection, config strings, evaluation and the error
// messages; Ok when every check passed.
Result LabelEvaluatorUnitTest();
