// fireworks-selftest: runs the built-in self-test suite from the command line.
//
//   fireworks-selftest [--quick] [--list] [--keep] [--help] [NAME | GROUP:: ...]
//   fireworks-selftest --list-script-methods
//
// With no names every test runs; a name selects that test exactly and a name ending in "::" a
// whole group. --quick leaves out the slow tests (those numbered 1) but never a test named
// exactly, --list prints the selected names in run order instead of running them, --keep leaves
// the copy of the data directory in place, --help prints the usage. --list-script-methods prints
// the methods the plug-in's page can call, one a line with its arguments and result, from the
// plug-in's own table. The run works on a fresh
// copy of the data directory, so tests that write files never touch the checkout. The messages
// the code under test logs go to the run's log file in that copy (log/), not among the results.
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
#include "platform/LogFile.h"
#include "platform/SystemPath.h"
#include "plugin/ScriptMethod.h"
#include "plugin/ScriptableObject.h"
#include "values/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArgument = 2;

// Counts whole tests, where the log's own counts are of failed checks. Its lines go to standard
// output as well as the log: the runner turns the log's console off for the tests' own messages.
class CountingTestResultLog : public TestResultLog {
public:
    void endTest(Test& test) override {
        ++(failureCount() == failuresAtTestStart() ? passed_ : failed_);
        TestResultLog::endTest(test);
    }
    void print(const char* text) override {
        std::fputs(text, stdout);
        std::fflush(stdout);
        TestResultLog::print(text);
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
    if (options.selectors.empty()) return !options.quick || test.getNumber() == 0;
    for (const std::string& selector : options.selectors) {
        if (!Matches(selector, test)) continue;
        // A test named exactly runs even when it is a slow one.
        if (!options.quick || test.getNumber() == 0 || !IsGroupSelector(selector)) return true;
    }
    return false;
}

bool AnyTestMatches(const std::string& selector) {
    for (const Test* test = TestRegistry::instance().first(); test; test = test->getNext()) {
        if (Matches(selector, *test)) return true;
    }
    return false;
}

// The first selector that the options leave without a test, or null when each has one.
const std::string* SelectorWithoutTest(const Options& options) {
    for (const std::string& selector : options.selectors) {
        bool found = false;
        for (const Test* test = TestRegistry::instance().first(); test && !found;
             test = test->getNext()) {
            found = Matches(selector, *test) && Accepts(options, *test);
        }
        if (!found) return &selector;
    }
    return nullptr;
}

// The data directory as the system finds it: FIREWORKS_DATA_DIR when set, else the search from
// the program's folder. Empty, with the folder tried in the message, when there is none.
fs::path FindDataFolder(std::string& message) {
    std::string bytes;
    if (FindDataDirectory() == Ok && SystemPathFromUtf8Wcs(DataDirectory(), bytes)) {
        return fs::path(bytes);
    }
    if (const char* configured = std::getenv("FIREWORKS_DATA_DIR"); configured && *configured) {
        message = std::string("FIREWORKS_DATA_DIR names no folder: ") + configured;
        return {};
    }
    wchar_t module[kDataDirectoryCapacity];
    std::string folder = "?";
    if (ModuleDirectory(module, kDataDirectoryCapacity) == Ok)
        SystemPathFromUtf8Wcs(module, folder);
    message = "no data directory found from the program's folder " + folder +
              " (set FIREWORKS_DATA_DIR to name one)";
    return {};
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

// The TrueType fonts the PDF tests embed are no part of the data directory: Debian's
// fonts-freefont-ttf installs them, and the copy reaches them under fonts/ through links.
constexpr char kTestFontFolder[] = "/usr/share/fonts/truetype/freefont";
constexpr const char* kTestFonts[] = {"FreeSans.ttf", "FreeSansBold.ttf", "FreeSansOblique.ttf"};

void LinkTestFonts(const fs::path& copy) {
    std::error_code error;
    fs::create_directory(copy / "fonts", error);
    for (const char* font : kTestFonts) {
        const fs::path link = copy / "fonts" / font;
        if (!fs::exists(fs::symlink_status(link, error))) {
            fs::create_symlink(fs::path(kTestFontFolder) / font, link, error);
        }
    }
}

constexpr char kUsage[] =
    "usage: fireworks-selftest [--quick] [--list] [--keep] [--help] [NAME | GROUP:: ...]\n"
    "       fireworks-selftest --list-script-methods\n";

// A command line the runner does not understand: why, then the usage.
int Usage(const std::string& message) {
    std::fprintf(stderr, "fireworks-selftest: %s\n%s", message.c_str(), kUsage);
    return kExitBadArgument;
}

// A run that cannot start though its command line is right.
int CannotRun(const std::string& message) {
    std::fprintf(stderr, "fireworks-selftest: %s\n", message.c_str());
    return kExitBadArgument;
}

int Help() {
    std::printf("%s", kUsage);
    std::printf(
        "Runs the self-test suite on a fresh copy of the data directory and ends with the line\n"
        "\"N passed, M failed\". A NAME selects one test, a GROUP:: every test of a group.\n"
        "  --quick  leave out the slow tests, but for those named exactly\n"
        "  --list   print the names of the selected tests in run order, run none\n"
        "  --keep   leave the copy of the data directory in place\n"
        "  --help   print this text\n"
        "  --list-script-methods  print the plug-in's script methods, their arguments and\n"
        "           results, and run no test\n"
        "The data directory is FIREWORKS_DATA_DIR when it is set, else the folder named data\n"
        "found from the program's folder.\n");
    return 0;
}

int ListScriptMethods() {
    for (const ScriptMethod& method : ScriptMethods()) {
        std::printf("%s\n", ScriptMethodSignature(method).c_str());
    }
    return 0;
}

// The whole run between start-up and release of the process-wide objects.
int Run(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") return Help();
        if (argument == "--list-script-methods") {
            if (argc != 2) return Usage("--list-script-methods takes no other argument");
            return ListScriptMethods();
        }
        if (argument == "--quick") {
            options.quick = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--keep") {
            options.keep = true;
        } else if (argument.empty() || argument[0] == '-') {
            return Usage("unknown option " + argument);
        } else if (!AnyTestMatches(argument)) {
            return Usage("no test is named " + argument);
        } else {
            options.selectors.push_back(argument);
        }
    }
    if (const std::string* selector = SelectorWithoutTest(options)) {
        return Usage("--quick leaves no test of " + *selector + " to run");
    }
    auto accepts = [&options](const Test& test) { return Accepts(options, test); };

    if (options.list) {
        for (const Test* test = TestRegistry::instance().first(); test; test = test->getNext()) {
            if (accepts(*test)) std::printf("%s\n", test->getName());
        }
        return 0;
    }

    std::string message;
    const fs::path data = FindDataFolder(message);
    if (data.empty()) return CannotRun(message);
    const fs::path copy = CopyDataFolder(data);
    if (copy.empty()) return CannotRun("cannot copy the data directory " + data.string());
    LinkTestFonts(copy);
    setenv("FIREWORKS_DATA_DIR", copy.c_str(), 1);
    // The run's log file lies in the copy, with every message the tests' code logs.
    if (FindDataDirectory() == Ok) OpenLogFile();

    CountingTestResultLog log;
    SetLogConsole(false);
    RunTestSuiteWith(log, accepts);
    SetLogConsole(true);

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
    ConstructGlobalObjects(RunTestSuite);
    const int status = Run(argc, argv);
    DestroyGlobalObjects();
    return status;
}
