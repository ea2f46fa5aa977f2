// Pfd: a parsed firework definition, the tree that every placed item of a show is made from,
// kept in its Script's list of definitions under its sobDef id. Reference-counted: the Script's
// list and every sob instance made from it hold one reference each.
#pragma once

#include <cstdint>

#include "maths/Common.h"

class ScriptConfigCacheApi;
class SobInstance;
class Uval;

// Live records of the show model carry this marker, and 0 once destroyed.
inline constexpr uint32_t ShowModelMagic = 0x12345678;

class Pfd {
public:
    // Pfds alive in the process.
    static int32_t liveCount();

    void addRef() { ++refCount_; }
    // Destroys the definition when the last reference goes.
    void release();
    // Puts the next definition into the link, releases this one and gives the link.
    Pfd** releaseAndNext(Pfd** link);

    [[nodiscard]] uint32_t magic() const { return magic_; }
    [[nodiscard]] int32_t refCount() const { return refCount_; }
    [[nodiscard]] const Uval* tree() const { return tree_; }
    [[nodiscard]] int32_t sobDefId() const { return sobDefId_; }
    [[nodiscard]] int32_t version() const { return version_; }
    [[nodiscard]] ScriptConfigCacheApi* script() const { return script_; }
    // The Script is going while instances still hold the definition: they go on without its
    // cache and show change count.
    void detachFromScript() { script_ = nullptr; }
    // Takes a deep copy of the tree, a definition of the same id, in place of its own; 1,
    // keeping its own, for a tree of another id or none. The instances made from it keep what
    // they were configured with until they are configured again.
    Result replaceTree(const Uval* tree);
    [[nodiscard]] Pfd* next() const { return next_; }
    void setNext(Pfd* next) { next_ = next; }
    // The owning Script's show change count, 0 without a Script.
    [[nodiscard]] int32_t showChangeCount() const;

    // A deep copy of the values of the tree's variationParameters list, or null.
    [[nodiscard]] Uval* variationParametersCopy() const;

    // A new configured instance of this definition with the pcs (null: the definition's
    // defaults) at the launch time, linked before next; null when customizing fails.
    SobInstance* newSobInstance(int32_t id, const Uval* pcs, uint32_t launchTime,
                                SobInstance* next);
    SobInstance* newSobInstanceWithNewId(const Uval* pcs, uint32_t launchTime, SobInstance* next);
    // The same from a pcs text; a text that does not parse counts as no pcs.
    SobInstance* newSobInstanceFromText(int32_t id, const wchar_t* pcsText, uint32_t launchTime,
                                        SobInstance* next);
    SobInstance* newSobInstanceFromTextWithNewId(const wchar_t* pcsText, uint32_t launchTime,
                                                 SobInstance* next);

    // The icon snapshot's delay in steps and zoom of the definition with the variation text:
    // 9 and 0.8 when it has no tree or does not configure. Always 0.
    Result iconPreferences(const wchar_t* variationText, int32_t* outDelaySteps,
                           float* outPixelsPerMeter) const;

private:
    friend Pfd* NewPfd(const Uval* tree, int32_t version, Pfd* next, ScriptConfigCacheApi* script);
    Pfd(Uval* tree, int32_t sobDefId, int32_t version, Pfd* next, ScriptConfigCacheApi* script);
    ~Pfd();
    Pfd(const Pfd&) = delete;
    Pfd& operator=(const Pfd&) = delete;

    uint32_t magic_ = ShowModelMagic;
    ScriptConfigCacheApi* script_;
    int32_t refCount_ = 1;
    Uval* tree_;  // owned
    int32_t sobDefId_;
    int32_t version_;
    Pfd* next_;
};

// A Pfd of a deep copy of the definition's element chain (head symbol, id, attribute lists),
// with one reference; null for a null tree or one that is no definition.
Pfd* NewPfd(const Uval* tree, int32_t version, Pfd* next, ScriptConfigCacheApi* script);
// The same from a definition text; null for a null text, one that does not read as a list, or
// an empty list.
Pfd* NewPfdFromText(const wchar_t* text, int32_t version, Pfd* next, ScriptConfigCacheApi* script);
