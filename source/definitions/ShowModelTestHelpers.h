// ShowModelTestHelpers: what the tests of parsed definitions, sob instances and pobs share: a
// fixture that installs the fake simulation and compares the live counts of cells, pfds, sob
// instances, pobs and fake shell definitions, a fake Script cache, and printing chains as text.
#pragma once

#include <string>
#include <vector>

#include "CppUnitLite/SimpleString.h"
#include "CppUnitLite/TestHarness.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/FakeSobSimulation.h"
#include "definitions/Pfd.h"
#include "definitions/Pob.h"
#include "definitions/ScriptConfigCacheApi.h"
#include "definitions/SobInstance.h"
#include "values/GrowBuffer.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/UvalReader.h"
#include "values/UvalText.h"

// The chain printed as one list, "" for a chain that cannot be printed; null prints as "()".
inline SimpleString PrintedChain(const Uval* chain) {
    GrowBuffer buffer;
    if (printUvalChainToGrowBuffer(chain, buffer, false) != Ok) return SimpleString("");
    return SimpleString(AsciiFromWcs(buffer.text()).c_str());
}

// The chain printed and freed.
inline SimpleString PrintedAndFreed(Uval* chain) {
    SimpleString text = PrintedChain(chain);
    FreeUval(&chain);
    return text;
}

// The cache of a Script, counting what it is asked.
class FakeConfigCache final : public ScriptConfigCacheApi {
public:
    FakeConfigCache() = default;
    FakeConfigCache(const FakeConfigCache&) = delete;
    FakeConfigCache& operator=(const FakeConfigCache&) = delete;
    ~FakeConfigCache() {
        for (Entry& entry : entries_) {
            FreeUval(&entry.variation);
            DeleteConfigInterpreter(entry.record);
        }
    }
    [[nodiscard]] int32_t showChangeCount() const override { return showChanges; }
    ConfigInterpreter* cachedConfigInterpreter(int32_t sobDefId, const Uval* variation) override {
        ++lookups;
        for (const Entry& entry : entries_) {
            if (entry.sobDefId == sobDefId && deepEqualsOrBothNull(entry.variation, variation)) {
                ++hits;
                return entry.record;
            }
        }
        return nullptr;
    }
    void cacheConfigInterpreter(int32_t sobDefId, const Uval* variation,
                                ConfigInterpreter* record) override {
        entries_.push_back(
            {sobDefId, variation != nullptr ? variation->newCopy() : nullptr, record});
    }
    [[nodiscard]] int32_t size() const { return static_cast<int32_t>(entries_.size()); }

    int32_t showChanges = 7;
    int32_t lookups = 0;
    int32_t hits = 0;

private:
    struct Entry {
        int32_t sobDefId;
        Uval* variation;
        ConfigInterpreter* record;
    };
    std::vector<Entry> entries_;
};

struct ShowModelCounts {
    int32_t uvals = Uval::numUvals();
    int32_t pfds = Pfd::liveCount();
    int32_t instances = SobInstance::liveCount();
    int32_t pobs = Pob::liveCount();
};

// Fixture base: the fake simulation installed, and every count back where it was at the end.
struct ShowModelFixtureBase : TestFixture {
    FakeSobSimulationScope fake;
    ShowModelCounts counts;

    void setUp() override { counts = ShowModelCounts(); }
    void tearDown() override {
        CHECK_EQUAL(counts.pobs, Pob::liveCount());
        CHECK_EQUAL(counts.instances, SobInstance::liveCount());
        CHECK_EQUAL(counts.pfds, Pfd::liveCount());
        CHECK_EQUAL(0, fake.simulation().liveShellDefCount());
        CHECK_EQUAL(0, fake.simulation().liveShellCount());
        CHECK_EQUAL(counts.uvals, Uval::numUvals());
    }

    // A Pfd of the text (null script unless given), or null.
    static Pfd* pfdOf(const wchar_t* text, ScriptConfigCacheApi* script = nullptr) {
        return NewPfdFromText(text, 0, nullptr, script);
    }
};
