// Uval: the value cell of the data language. Every structured value (shows, definitions,
// settings, requests) is a chain or tree of these cells: a kind, a payload and a sibling link.
#pragma once

#include <cstddef>
#include <cstdint>

#include "maths/Common.h"
#include "maths/IntVec3.h"

class GrowBuffer;
class IntHashTable;
class SymbolTable;
struct Symbol;
struct Vec3;

// The kind numbers are stored and switched on throughout the system; they never change.
enum UvalKind : int32_t {
    UvalKindNil = 0,
    UvalKindFloatTriple = 1,
    UvalKindIntTriple = 2,
    UvalKindInt = 3,
    UvalKindFloat = 4,
    UvalKindDouble = 5,
    UvalKindSymbol = 6,
    UvalKindHashTable = 7,
    UvalKindBool = 8,
    UvalKindPointer = 9,
    UvalKindList = 10,
    UvalKindEndOfInput = 11,
    UvalKindString = 12,
};

class Uval;
using UvalPredicate = bool (*)(const Uval& cell);
using UvalComparator = int32_t (*)(const Uval& a, const Uval& b);

// A cell owns the element chain of a list (kind 10) and, as the first cell of a chain, its
// following siblings; it never owns symbols, strings, hash tables or pointers (kinds 6, 7, 9, 12).
// Every constructed cell counts in the live count, which the self-tests compare to find leaks.
// Heap cells (new Uval, delete) take their memory from the UvalPool.
class Uval final {
public:
    static void* operator new(size_t size);
    static void operator delete(void* cell) noexcept;
    // Construction into storage the caller owns (copyTo, the raw slots of the combiners).
    static void* operator new(size_t, void* place) noexcept { return place; }

    // Construction: each counts one live cell; the sibling link is null unless stated.
    Uval() : kind_(UvalKindNil), payload_{}, next_(nullptr) { ++liveCount_; }  // nil
    Uval(const Uval& other) : kind_(other.kind_), payload_(other.payload_), next_(other.next_) {
        ++liveCount_;
    }
    ~Uval() { --liveCount_; }
    // Whole-cell assignment (kind, payload and sibling link); the live count is unchanged.
    Uval& operator=(const Uval& other) {
        kind_ = other.kind_;
        payload_ = other.payload_;
        next_ = other.next_;
        return *this;
    }

    static Uval initNil() { return Uval(); }
    static Uval initInt(int32_t value);
    static Uval initFloat(float value);
    static Uval initDouble(double value);
    static Uval initDoubleWithNext(double value, Uval* next);
    static Uval initSymbol(Symbol* symbol) {
        Uval cell;
        cell.kind_ = UvalKindSymbol;
        cell.payload_.symbol = symbol;
        return cell;
    }
    static Uval initPointer(void* pointer);
    static Uval initList(Uval* first) {
        Uval cell;
        cell.setListPayload(first);
        return cell;
    }
    static Uval initBool(bool value);
    static Uval initFloatTriple(float x, float y, float z);
    static Uval initIntTriple(const IntVec3& value);
    static Uval initHashTable(IntHashTable* table);
    static Uval initEndOfInput();
    // A string (kind 12) whose text is interned in the default SymbolTable.
    static Uval initWcsValue(const wchar_t* text);

    // Payload setters: the sibling link and the live count stay as they are.
    void setNil() { kind_ = UvalKindNil; }
    void setEndOfInput() { kind_ = UvalKindEndOfInput; }
    void setIntPayload(int32_t value) {
        kind_ = UvalKindInt;
        payload_.intValue = value;
    }
    void setFloatPayload(float value) {
        kind_ = UvalKindFloat;
        payload_.floatValue = value;
    }
    void setListPayload(Uval* first) {
        kind_ = UvalKindList;
        payload_.list = first;
    }
    void setNext(Uval* next) { next_ = next; }
    // Makes this cell a string whose Symbol is the text interned in the table; returns it.
    Symbol* setWcsValueIn(const wchar_t* text, SymbolTable* table);
    Symbol* setWcsValue(const wchar_t* text);
    // Makes this cell a string whose text is the Symbol's name.
    void setStringSymbol(Symbol* symbol) {
        kind_ = UvalKindString;
        payload_.symbol = symbol;
    }

    // Accessors: the wrong kind gives the neutral value (0, null, false, a zero triple).
    [[nodiscard]] int32_t kind() const { return kind_; }
    [[nodiscard]] int32_t intValue() const {
        switch (kind_) {
            case UvalKindInt:
                return payload_.intValue;
            case UvalKindFloat:
                return Int32TruncatedFromDouble(payload_.floatValue);
            case UvalKindDouble:
                return Int32TruncatedFromDouble(payload_.doubleValue);
            default:
                return 0;
        }
    }
    [[nodiscard]] float floatValue() const {
        switch (kind_) {
            case UvalKindInt:
                return static_cast<float>(payload_.intValue);
            case UvalKindFloat:
                return payload_.floatValue;
            case UvalKindDouble:
                return static_cast<float>(payload_.doubleValue);
            default:
                return 0.0f;
        }
    }
    [[nodiscard]] double doubleValue() const;
    [[nodiscard]] bool hasIntValue() const;
    [[nodiscard]] Symbol* symbolValue() const {
        return kind_ == UvalKindSymbol ? payload_.symbol : nullptr;
    }
    [[nodiscard]] bool isSymbol() const { return kind_ == UvalKindSymbol; }
    [[nodiscard]] Uval* listValue() const {
        return kind_ == UvalKindList ? payload_.list : nullptr;
    }
    [[nodiscard]] bool isList() const { return kind_ == UvalKindList; }
    [[nodiscard]] bool isNil() const { return kind_ == UvalKindNil; }
    [[nodiscard]] bool isDefined() const;
    [[nodiscard]] bool isTriple() const;
    // Kinds 1 to 5: a triple or a number (hasIntValue tells the numbers alone).
    [[nodiscard]] bool isNumberOrTriple() const {
        return kind_ >= UvalKindFloatTriple && kind_ <= UvalKindDouble;
    }
    [[nodiscard]] bool truthValue() const;
    // A float triple as it is, an int triple converted to floats, else (0, 0, 0).
    [[nodiscard]] Vec3 vec3Value() const;
    // An int triple as it is, a float triple truncated toward zero, else (0, 0, 0).
    [[nodiscard]] IntVec3 intTripleValue() const;
    [[nodiscard]] void* pointerValue() const;
    [[nodiscard]] IntHashTable* hashTableValue() const;
    [[nodiscard]] Uval* cdr() const { return next_; }
    // The text of a string cell (its Symbol's name), else null.
    [[nodiscard]] const wchar_t* wcsValue() const;
    [[nodiscard]] Symbol* stringSymbol() const;

    // Reading (UvalReader.h): the first value of the text replaces this cell whole, sibling link
    // included (kind 0 after a failure, which also frees the elements of a list the cell held);
    // the end, when given, is where reading stopped. 0, or 1 with the parse error recorded.
    Result readFromWcsIn(const wchar_t* text, const wchar_t** end, SymbolTable* table);
    Result readFromWcs(const wchar_t* text, const wchar_t** end);  // the default SymbolTable
    Result readFirstFromWcs(const wchar_t* text);

    // Printing (UvalPrinter.h): this node, not its siblings, into a buffer of the capacity in
    // characters; written gives the characters before the NUL. 0, or 1 when the text did not
    // fit or the value holds a nil or end-of-input node.
    Result printToWcsBuffer(wchar_t* buffer, int32_t capacity, int32_t* written,
                            bool multiLine) const;
    Result printToWcsBufferFlagged(wchar_t* buffer, int32_t capacity, int32_t* written) const;
    // The chain from this node printed as one list in context mode: up to six numbered lines
    // around the focus node's line, which is marked and given (0-based) in focusLine.
    Result writeListContext(int32_t* focusLine, wchar_t* buffer, int32_t capacity, int32_t* written,
                            const Uval* focus) const;

    // Growing prints (UvalText.h); 1 only for a value that cannot be printed at all. The
    // chain forms print this node and its siblings as one list.
    Result printToGrowBuffer(GrowBuffer& buffer, bool multiLine) const;
    Result printToGrowBufferFlagged(GrowBuffer& buffer) const;
    Result printChainToGrowBuffer(GrowBuffer& buffer, bool multiLine) const;
    // The context print grown until it fits; 1 when the text is empty (the focus is not in the
    // chain).
    Result writeListContext(int32_t* focusLine, GrowBuffer& buffer, const Uval* focus) const;
    Result writeListContext(GrowBuffer& buffer, const Uval* focus) const;
    // The chain printed as one list (multi-line unless given) to the log.
    Result log() const;
    Result logWith(bool multiLine) const;
    Result logWithBlankLine() const;

    // Copies into raw storage: copy-constructs the whole cell, sibling link included.
    void copyTo(Uval* destination) const;
    // A new heap cell copying this one without its sibling; a list's elements are copied deeply.
    [[nodiscard]] Uval* newNodeCopy() const;
    // A new heap chain copying this cell, its following siblings and all their elements.
    [[nodiscard]] Uval* newCopy() const;
    // Frees this heap cell, its following siblings and every element chain below them.
    void freeChain();

    // The live count of cells, and that count without the two cells each symbol of the default
    // table holds (its bound value and its entry in the table's list of symbols).
    static int32_t numLiveNodes() { return liveCount_; }
    static void updateNumUvals();
    static int32_t numUvals();

    // Chain operations; this cell is the first node of the chain.
    static int32_t length(const Uval* chain);  // 0 for null
    [[nodiscard]] int32_t length() const { return length(this); }
    [[nodiscard]] Uval* last() const;
    [[nodiscard]] Uval* findIf(UvalPredicate predicate) const;
    // Pre-order over the tree: a node, then its elements, then its following siblings.
    [[nodiscard]] Uval* findIfInTree(UvalPredicate predicate) const;
    // Shallow equality by kind: numbers and triples by value, symbols, strings and lists by
    // identity, hash tables never; the sibling links are not compared.
    [[nodiscard]] bool equals(const Uval& other) const;
    // Structural equality of two chains, lists compared element by element at every depth.
    [[nodiscard]] bool deepEquals(const Uval* other) const;
    [[nodiscard]] Uval* findEqual(const Uval& value) const;
    [[nodiscard]] Uval* findEqualInTree(const Uval& value) const;

    // Symbols whose name begins with ':' are keywords. Replaces a keyword's Symbol by the one
    // named ':' + prefix + the rest of its name, interned in the table; 1 for anything else.
    int32_t addKeywordPrefix(const wchar_t* prefix, SymbolTable* table);
    // The same on this cell, the elements of a list (recursively) and the following siblings.
    int32_t addKeywordPrefixInTree(const wchar_t* prefix, SymbolTable* table);

    // Attribute lists: chains of bindings, each a list headed by a key symbol (AttributeList.h).
    // Tests on one cell; the head is the binding's key cell, whose siblings are the values.
    [[nodiscard]] Uval* bindingHead(const Symbol* key) const {
        Uval* head = listValue();
        return head != nullptr && head->kind_ == UvalKindSymbol && head->payload_.symbol == key
                   ? head
                   : nullptr;
    }
    bool isBindingOf(const Symbol* key, Uval** head) const;
    [[nodiscard]] Uval* indexedBindingHead(const Symbol* key, int32_t index) const;
    bool isIndexedBindingOf(const Symbol* key, Uval** head, int32_t index) const;
    [[nodiscard]] Uval* numberKeyedBindingHead(int32_t n) const;
    // Searches over the chain; the first binding of a key wins.
    [[nodiscard]] Uval* findAttributeBinding(const Symbol* key) const;
    [[nodiscard]] Uval* findAttributeBindingList(const Symbol* key) const;
    bool getAttributeBinding(const Symbol* key, Uval** head) const;
    [[nodiscard]] Uval* findIndexedAttributeBinding(const Symbol* key, int32_t index) const;
    [[nodiscard]] Uval* findIndexedAttributeBindingList(const Symbol* key, int32_t index) const;
    bool getIndexedAttributeBinding(const Symbol* key, Uval** head, int32_t index) const;
    [[nodiscard]] Uval* findNumberKeyedBinding(int32_t n) const;

    // The expression function of the name applied to this cell and its following siblings, all
    // evaluated already (ExpressionFunctions.cpp). The result has no sibling; nil when the name is
    // unknown or the function cannot be applied. The arguments are neither changed nor freed.
    [[nodiscard]] Uval applyExpressionFunction(const wchar_t* name) const;

private:
    struct KindRules;
    static const KindRules& rulesOf(int32_t kind);
    static Uval* newChainCopy(const Uval* first);

    union Payload {
        float floats[3];
        int32_t ints[3];
        int32_t intValue;
        float floatValue;
        double doubleValue;
        uint8_t boolValue;
        Symbol* symbol;
        IntHashTable* table;
        void* pointer;
        Uval* list;
    };

    static inline int32_t liveCount_ = 0;
    static inline int32_t numUvals_ = 0;

    int32_t kind_;
    Payload payload_;
    Uval* next_;
};

// The cell layout is part of what callers rely on: a kind, a payload and a link in 32 bytes.
static_assert(sizeof(Uval) == 32);

// The shared nil cell, handed out (by copy) where a value is absent.
extern Uval nilUval;

// Frees the chain the pointer owns (nothing for null) and clears the pointer.
void FreeUval(Uval** chain);

// The int value of a number cell, or the default when the cell is missing or not a number.
int32_t intValueOr(const Uval* cell, int32_t fallback);
// True for the kinds the combiners widen: int triple, int and float.
bool isPromotableKind(int32_t kind);

// The element chain of the list that the text's first value reads as, which passes to the
// caller (null for an empty list); the fallback when the read fails or the value is no list.
Uval* treeFromWcsOr(const wchar_t* text, Uval* fallback);

// Copy-construct into raw storage: the source, or nil when it is missing.
void copyUvalOrNil(Uval* destination, const Uval* source);
// The sibling after the cell, or nil when the cell or its sibling is missing.
void copyNextUvalOrNil(Uval* destination, const Uval* cell);
// A bool of the source's truth value for a defined source, else nil.
void truthUvalOrNil(Uval* destination, const Uval& source);
