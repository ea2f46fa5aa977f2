// bench-values: the values core on its two hot roads. A tree of 1,000,000 cells is built and
// freed beside new and delete of as many 32-byte objects; 100,000 distinct names are interned
// and looked up again beside std::unordered_map<std::wstring, int> doing the same; and texts of
// 100,000 to 800,000 distinct names are read into a table that starts at the default table's
// size, whose rate per name should not fall as the count grows (the ratio against 100,000).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "BenchmarkRatios.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/Uval.h"

namespace {

constexpr int32_t kCells = 1000000;
constexpr int32_t kElementsPerList = 9;  // a list cell and its nine ints are ten cells
constexpr int32_t kNames = 100000;

// Lists of nine ints, linked as one chain, as definitions and shows hold their bindings.
void BM_BuildAndFreeTree(benchmark::State& state) {
    for (auto _ : state) {
        const int32_t live = Uval::numLiveNodes();
        Uval* tree = nullptr;
        for (int32_t list = 0; list < kCells / (kElementsPerList + 1); ++list) {
            Uval* elements = nullptr;
            for (int32_t i = 0; i < kElementsPerList; ++i) {
                Uval* element = new Uval(Uval::initInt(i));
                element->setNext(elements);
                elements = element;
            }
            Uval* cell = new Uval(Uval::initList(elements));
            cell->setNext(tree);
            tree = cell;
        }
        benchmark::DoNotOptimize(tree);
        if (Uval::numLiveNodes() != live + kCells) state.SkipWithError("cells went uncounted");
        FreeUval(&tree);
        if (Uval::numLiveNodes() != live) state.SkipWithError("cells were not freed");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCells);
}

// The reference: the same number of 32-byte records, linked through their last field the way
// cells are, then deleted.
struct Record {
    int32_t kind;
    int32_t payload[4];
    Record* next;
};
static_assert(sizeof(Record) == 32);

void BM_NewDelete32ByteObjects(benchmark::State& state) {
    for (auto _ : state) {
        Record* chain = nullptr;
        for (int32_t i = 0; i < kCells; ++i) chain = new Record{3, {i, 0, 0, 0}, chain};
        benchmark::DoNotOptimize(chain);
        while (chain != nullptr) {
            Record* next = chain->next;
            delete chain;
            chain = next;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCells);
}

const std::vector<std::wstring>& Names() {
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> all;
        all.reserve(kNames);
        for (int32_t i = 0; i < kNames; ++i) all.push_back(L"launchPosition" + std::to_wstring(i));
        return all;
    }();
    return names;
}

// A private table of the requested size, filled and searched; the argument is the size.
void BM_InternAndLookUp(benchmark::State& state) {
    const std::vector<std::wstring>& names = Names();
    for (auto _ : state) {
        SymbolTable* table = NewSymbolTableOfSize(static_cast<uint32_t>(state.range(0)));
        for (const std::wstring& name : names)
            benchmark::DoNotOptimize(table->intern(name.c_str()));
        int32_t found = 0;
        for (const std::wstring& name : names) found += table->find(name.c_str()) != nullptr;
        if (found != kNames || table->numSymbols() != kNames) {
            state.SkipWithError("the names were not all interned once");
        }
        deleteSymbolTable(table);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

void BM_UnorderedMapInternAndLookUp(benchmark::State& state) {
    const std::vector<std::wstring>& names = Names();
    for (auto _ : state) {
        std::unordered_map<std::wstring, int> map;
        int value = 0;
        for (const std::wstring& name : names) benchmark::DoNotOptimize(map.emplace(name, ++value));
        int32_t found = 0;
        for (const std::wstring& name : names) found += map.find(name) != map.end();
        if (found != kNames || map.size() != static_cast<size_t>(kNames)) {
            state.SkipWithError("the names were not all kept once");
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kNames);
}

// One list of the distinct names "n0" to "n<count - 1>", as a text to read.
std::wstring DistinctNamesText(int64_t count) {
    std::wstring text = L"(";
    for (int64_t i = 0; i < count; ++i) {
        if (i > 0) text += L' ';
        text += L'n';
        text += std::to_wstring(i);
    }
    return text + L")";
}

// Read into a new table of the default table's starting size, freed with the tree in the loop.
void BM_ReadDistinctNames(benchmark::State& state) {
    const std::wstring text = DistinctNamesText(state.range(0));
    for (auto _ : state) {
        SymbolTable* table = NewSymbolTableOfSize(2000);
        Uval list;
        if (list.readFromWcsIn(text.c_str(), nullptr, table) != Ok ||
            Uval::length(list.listValue()) != state.range(0) ||
            table->numSymbols() != state.range(0)) {
            state.SkipWithError("the names did not read as one symbol each");
        }
        Uval* elements = list.listValue();
        FreeUval(&elements);
        deleteSymbolTable(table);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_BuildAndFreeTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewDelete32ByteObjects)->Unit(benchmark::kMillisecond);
// 100000 gives the largest table (131072 buckets); 2000 the default table's 2048.
BENCHMARK(BM_InternAndLookUp)->Arg(100000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapInternAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDistinctNames)
    ->Arg(100000)
    ->Arg(400000)
    ->Arg(800000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_BuildAndFreeTree", "BM_NewDelete32ByteObjects"},
                            {"BM_InternAndLookUp/100000", "BM_UnorderedMapInternAndLookUp"},
                            {"BM_InternAndLookUp/2000", "BM_UnorderedMapInternAndLookUp"},
                            {"BM_ReadDistinctNames/400000", "BM_ReadDistinctNames/100000"},
                            {"BM_ReadDistinctNames/800000", "BM_ReadDistinctNames/100000"}});
    return RunBenchmarks(argc, argv, &reporter);
}
