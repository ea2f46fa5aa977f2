// fireworks-selftest: runs the built-in self-test suite from the command line.
//
//   fireworks-selftest [--quick] [--list] [--keep] [NAME | GROUP:: ...]
//
// With no names every test runs; a name selects that test exactly and a name ending in "::" a
// whole group. --quick leaves out the tests numbered 1, --list prints the selected names in run
// order instead of running them, --keep leaves the copy of the data directory in place. The run
// works on a fresh copy of the data directory, so tests that write files never touch the checkout.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CppUnitLite/Test.h"
#include "CppUnitLite/TestRegistry.h"
#include "GlobalObjects.h"
#include "TestResultLog.h"
#include "TestSuite.h"
#include "platform/DataDirectory.h"
#include "platform/SystemPath.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArgument = 2;

// Counts whole tests, where the log's own counts are of failed checks.
class CountingTestResultLog : public TestResultLog {
public:
    void endTest(Test& test) override {
        ++(failureCount() == failuresAtTestStart() ? passed_ : failed_);
        TestResultLog::endTest(test);
    }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    int passed_ = 0;
    int failed_ = 0;
};

struct Options {
    bool quick = false;
    bool list = false;
    bool keep = false;
    std::vector<std::string> selectors;
};

bool IsGroupSelector(const std::string& selector) {
    return selector.size() > 2 && selector.compare(selector.size() - 2, 2, "::") == 0;
}

bool Matches(const std::string& selector, const Test& test) {
    const std::string name = test.getName();
    if (IsGroupSelector(selector)) return name.compare(0, selector.size(), selector) == 0;
    return name == selector;
}

bool Accepts(const Options& options, const Test& test) {
    if (options.quick && test.getNumber() != 0) return false;
    if (options.selectors.empty()) return true;
    for (const std::string& selector : options.selectors) {
        if (Matches(selector, test)) return true;
    }
    return false;
}

bool AnyTestMatches(const std::string& selector) {
    for (const Test* test = TestRegistry::instance().first(); test; test = test->getNext()) {
        if (Matches(selector, *test)) return true;
    }
    return false;
}

// The data directory as the system finds it: FIREWORKS_DATA_DIR when set, else the search from
// the program's folder.
fs::path FindDataFolder() {
    std::string bytes;
    if (FindDataDirectory() != Ok || !SystemPathFromUtf8Wcs(DataDirectory(), bytes)) return {};
    return fs::path(bytes);
}

// Copies the data directory into a new temporary folder; empty on failure.
fs::path CopyDataFolder(const fs::path& source) {
    std::string pattern = (fs::temp_directory_path() / "fireworks-selftest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    const fs::path copy = fs::path(pattern) / "data";
    std::error_code error;
    fs::copy(source, copy, fs::copy_options::recursive, error);
    if (error) {
        fs::remove_all(pattern, error);
        return {};
    }
    return copy;
}

int Usage(const char* message, const std::string& detail) {
    std::fprintf(stderr, "fireworks-selftest: %s%s\n", message, detail.c_str());
    std::fprintf(stderr,
                 "usage: fireworks-selftest [--quick] [--list] [--keep] [NAME | GROUP:: ...]\n");
    return kExitBadArgument;
}

// The whole run between start-up and release of the process-wide objects.
int Run(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--quick") {
            options.quick = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--keep") {
            options.keep = true;
        } else if (argument.empty() || argument[0] == '-') {
            return Usage("unknown option ", argument);
        } else if (!AnyTestMatches(argument)) {
            return Usage("no test is named ", argument);
        } else {
            options.selectors.push_back(argument);
        }
    }
    auto accepts = [&options](const Test& test) { return Accepts(options, test); };

    if (options.list) {
        for (const Test* test = TestRegistry::instance().first(); test; test = test->getNext()) {
            if (accepts(*test)) std::printf("%s\n", test->getName());
        }
        return 0;
    }

    const fs::path data = FindDataFolder();
    if (data.empty()) return Usage("cannot find the data directory", "");
    const fs::path copy = CopyDataFolder(data);
    if (copy.empty()) return Usage("cannot copy the data directory ", data.string());
    setenv("FIREWORKS_DATA_DIR", copy.c_str(), 1);

    CountingTestResultLog log;
    RunTestSuiteWith(log, accepts);

    std::error_code error;
    if (options.keep) {
        std::printf("data directory kept at %s\n", copy.c_str());
    } else {
        fs::remove_all(copy.parent_path(), error);
    }
    std::printf("%d passed, %d failed\n", log.passed(), log.failed());
    return log.failed() > 0 ? kExitFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
    ConstructGlobalObjects();
    const int status = Run(argc, argv);
    DestroyGlobalObjects();
    return status;
}
