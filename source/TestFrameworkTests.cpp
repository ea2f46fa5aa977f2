// Tests of the test framework itself. Each runs its own tests in a private registry against a
// recording result, so that the failures these tests provoke stay out of the suite's own result.
#include <string>
#include <utility>
#include <vector>

#include "CppUnitLite/TestHarness.h"
#include "TestResultLog.h"

namespace {

// A TestResultLog whose lines are kept instead of logged, and whose tests take the given time.
class RecordingResult : public TestResultLog {
public:
    void print(const char* text) override { printed += text; }
    std::string printed;
    double seconds = 0.0;

protected:
    [[nodiscard]] double testSeconds() const override { return seconds; }
};

// A test of a private registry whose run is a given function.
class FunctionTest : public Test {
public:
    // The registry passed to the base runs this test later, so the object has to stay alive until
    // that run is over.
    FunctionTest(const char* name, int32_t number, TestRegistry& registry, void (*body)())
        : Test(name, number, registry), body_(body) {}
    void run(TestResult&) override { body_(); }

private:
    void (*body_)();
};

// Runs a private registry while keeping the outer test's name and result for its own checks.
class InnerRun {
public:
    // Checks report through these two shared values, and a private run puts its own in them.
    // Without the saved pair, the outer test's later checks would count against the inner result.
    InnerRun() : outerName_(CurrentTestName()), outerResult_(RunningTestResult) {}
    InnerRun(const InnerRun&) = delete;
    InnerRun& operator=(const InnerRun&) = delete;
    // Restores at the end of the scope, also when an exception leaves it. Code that checks the
    // outcome therefore belongs after the scope, not inside it.
    ~InnerRun() {
        CurrentTestName() = outerName_;
        RunningTestResult = outerResult_;
    }

private:
    SimpleString outerName_;
    TestResult* outerResult_;
};

// The names of the tests a run started, in order, read back from their TEST lines.
std::vector<std::string> TestLines(const std::string& printed) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < printed.size()) {
        size_t end = printed.find('\n', start);
        if (end == std::string::npos) end = printed.size();
        std::string line = printed.substr(start, end - start);
        // rfind with position 0 is a prefix test, so assertion and summary lines are skipped.
        // Cutting at the last " (" drops the time: "TEST PASSED: A (0ms)" becomes "TEST PASSED:
        // A".
        if (line.rfind("TEST ", 0) == 0) lines.push_back(line.substr(0, line.rfind(" (")));
        start = end + 1;
    }
    return lines;
}

int32_t CountOf(const std::string& text, const std::string& part) {
    int32_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void Passes() {}
void FailsTwoEqualities() {
    CHECK_EQUAL(1, 2);
    CHECK_EQUAL("apple", "pear");
}

// At namespace scope because a FunctionTest takes a plain function pointer, which cannot capture
// anything from the test that reads the flag.
bool reachedAfterCondition = false;
void FailsConditionFirst() {
    reachedAfterCondition = false;
    // A test below expects this expression's exact spelling in the failure line, so the two must
    // change together.
    CHECK(1 + 1 == 3);
    reachedAfterCondition = true;
    CHECK_EQUAL(1, 2);
}

void Throws() {
    throw std::runtime_error("melon");
}

}  // namespace

struct TestFrameworkFixture : TestFixture {
    TestRegistry registry;
    RecordingResult result;

    void runAll() {
        // Destroyed on return, so a caller's checks after runAll() go to the suite's own result
        // again.
        InnerRun inner;
        registry.runAll(result);
    }
};

TEST_F(TestFramework, RunsNewestRegistrationFirst) {
    FunctionTest a("A", 0, registry, Passes);
    FunctionTest b("B", 0, registry, Passes);
    FunctionTest c("C", 0, registry, Passes);
    runAll();
    const std::vector<std::string> expected = {"TEST PASSED: C", "TEST PASSED: B",
                                               "TEST PASSED: A"};
    CHECK(TestLines(result.printed) == expected);
    CHECK_EQUAL(3, result.testCount());
    CHECK_EQUAL("There were no test failures in 3 tests run.\n",
                result.printed.substr(result.printed.rfind("There")).c_str());
}

TEST_F(TestFramework, SelectsByNamePartAndNumber) {
    FunctionTest first("Utf8::First", 0, registry, Passes);
    FunctionTest other("Wcs::Other", 0, registry, Passes);
    FunctionTest slow("Utf8::Slow", 1, registry, Passes);
    struct Case {
        const char* namePart;
        int32_t number;  // -1: select by name part
        std::vector<std::string> expected;
    };
    // Expected lines stand in reverse order of registration. The empty name part selects every
    // test, and "Nothing" gives a run of zero tests.
    const Case cases[] = {
        {"",
         -1,
         {"TEST PASSED: Utf8::Slow", "TEST PASSED: Wcs::Other", "TEST PASSED: Utf8::First"}},
        {"Utf8::", -1, {"TEST PASSED: Utf8::Slow", "TEST PASSED: Utf8::First"}},
        {"Nothing", -1, {}},
        {nullptr, 0, {"TEST PASSED: Wcs::Other", "TEST PASSED: Utf8::First"}},
        {nullptr, 1, {"TEST PASSED: Utf8::Slow"}},
    };
    for (const Case& c : cases) {
        RecordingResult run;
        {
            InnerRun inner;
            if (c.number < 0) {
                registry.runNamed(run, c.namePart);
            } else {
                registry.runNumbered(run, c.number);
            }
        }
        CHECK_EQUAL(static_cast<int32_t>(c.expected.size()), run.testCount());
        CHECK(TestLines(run.printed) == c.expected);
    }
}

TEST_F(TestFramework, EqualityChecksGoOnAfterFailing) {
    FunctionTest test("Two", 0, registry, FailsTwoEqualities);
    runAll();
    // The result counts failed checks, not failed tests: two failures here, yet a single TEST
    // FAILED line and "2 failures in 1 tests".
    CHECK_EQUAL(2, result.failureCount());
    CHECK_EQUAL(2, CountOf(result.printed, "ASSERTION FAILED: "));
    CHECK_EQUAL(1, CountOf(result.printed, "TEST FAILED: Two ("));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: '1', but actually was: '2'\n"));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: 'apple', but actually was: 'pear'\n"));
    CHECK_EQUAL(1, CountOf(result.printed, "There were 2 failures in 1 tests run.\n"));
}

TEST_F(TestFramework, ConditionCheckEndsItsFunction) {
    FunctionTest test("Condition", 0, registry, FailsConditionFirst);
    // Registered last, so it runs before Condition.
    FunctionTest after("After", 0, registry, Passes);
    runAll();
    // A second failure would mean the body had gone on to its CHECK_EQUAL(1, 2).
    CHECK_EQUAL(1, result.failureCount());
    CHECK_EQUAL(false, reachedAfterCondition);
    CHECK_EQUAL(1, CountOf(result.printed, " Condition not true: 1 + 1 == 3\n"));
    CHECK_EQUAL(1, CountOf(result.printed, "TEST FAILED: Condition ("));
    CHECK_EQUAL(1, CountOf(result.printed, "TEST PASSED: After ("));
    // The failure line carries this file and the line of the check.
    const std::string location = std::string("ASSERTION FAILED: ") + __FILE__ + ":";
    // Compares only as far as the colon after the path, so moving the check within the file leaves
    // this valid.
    CHECK_EQUAL(1, CountOf(result.printed, location));
    CHECK_EQUAL(1, CountOf(result.printed, "There were 1 failures in 2 tests run.\n"));
}

TEST_F(TestFramework, ExceptionFailsOnlyItsTest) {
    FunctionTest thrower("Thrower", 0, registry, Throws);
    FunctionTest after("After", 0, registry, Passes);
    runAll();
    CHECK_EQUAL(1, result.failureCount());
    // The line for an uncaught exception gives the test's name and number where a failed check
    // gives file and line.
    CHECK_EQUAL(1,
                CountOf(result.printed, "ASSERTION FAILED: Thrower:0 Uncaught exception: melon\n"));
    CHECK_EQUAL(1, CountOf(result.printed, "TEST FAILED: Thrower ("));
    CHECK_EQUAL(1, CountOf(result.printed, "TEST PASSED: After ("));
}

// A test's time is printed in whole milliseconds, cut toward zero.
TEST_F(TestFramework, TestTimesPrintAsWholeMillisecondsCutDown) {
    struct Case {
        double seconds;
        const char* line;
    };
    // 0.0009 s is 0.9 ms and 0.0125 s is 12.5 ms; rounding half up would print 1 and 13, cutting
    // prints 0 and 12.
    constexpr Case kCases[] = {{0.0, "TEST PASSED: Quick (0ms)\n"},
                               {0.0009, "TEST PASSED: Quick (0ms)\n"},
                               {0.0125, "TEST PASSED: Quick (12ms)\n"},
                               {2.5, "TEST PASSED: Quick (2500ms)\n"}};
    FunctionTest test("Quick", 0, registry, Passes);
    for (const Case& c : kCases) {
        // The same result serves all cases; without clearing, the first case's 0ms line would be
        // counted again in the second, giving 2 instead of 1.
        result.printed.clear();
        result.seconds = c.seconds;
        runAll();
        CHECK_EQUAL(1, CountOf(result.printed, c.line));
    }
}

// A fixture whose setUp fails: the body and tearDown must still run.
namespace {
std::vector<std::string> phases;
}
struct FailingSetUpFixture : TestFixture {
    void setUp() override {
        phases.push_back("setUp");
        CHECK(false);
        // CHECK returns from setUp on failure, so this entry turns up only if the check let the
        // function go on.
        phases.push_back("after failed check");
    }
    void tearDown() override { phases.push_back("tearDown"); }
};

TEST_F(TestFramework, FixturePhasesAllRunAfterAFailedSetUp) {
    phases.clear();
    FailingSetUpFixture fixture;
    {
        InnerRun inner;
        // RunFixture is called directly, with no registry run to install a result, so the test
        // does it. Otherwise the deliberate failure would land in the suite's own result.
        RunningTestResult = &result;
        cppunitlite::RunFixture(fixture, [] { phases.push_back("body"); });
    }
    const std::vector<std::string> expected = {"setUp", "body", "tearDown"};
    CHECK(phases == expected);
    CHECK_EQUAL(1, result.failureCount());
    CHECK_EQUAL(1, CountOf(result.printed, " Condition not true: false\n"));
}

TEST_F(TestFramework, CheckMessagesShowOperands) {
    const int marker = 0;
    // The address of a live object gives a non-null pointer. Its digits can vary between runs, so
    // the expected text for it below stops at '0x.
    const void* pixelWindow = &marker;
    {
        InnerRun inner;
        RunningTestResult = &result;
        CHECK_NOT_EQUAL(pixelWindow, nullptr);  // passes
        const void* absent = nullptr;
        // The message quotes the operands as written in the source, so renaming absent or writing
        // nullptr here breaks the expectation below.
        CHECK_NOT_EQUAL(absent, NULL);
        CHECK_EQUAL_HEX(0xFF, 0x80);
        CHECK_EQUAL(nullptr, pixelWindow);
        CHECK_EQUAL_PREFIX("blue", "blueberry");  // passes
        CHECK_EQUAL_PREFIX("blues", "blueberry");
        CHECK_EQUAL_SUFFIX("berry", "blueberry");  // passes
        // The expected suffix is longer than the whole text, 10 characters against 5, which has to
        // count as a mismatch.
        CHECK_EQUAL_SUFFIX("blueberry!", "berry");
    }
    // Three of the eight checks above pass and five fail; all eight run, since none of these
    // macros ends the function.
    CHECK_EQUAL(5, result.failureCount());
    CHECK_EQUAL(1, CountOf(result.printed, " expected absent not to be equal to NULL\n"));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: '0xff', but actually was: '0x80'\n"));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: '0x00000000', but actually was: '0x"));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: 'blues', but actually was: 'blueberry'\n"));
    CHECK_EQUAL(1, CountOf(result.printed, " expected: 'blueberry!', but actually was: 'berry'\n"));
}

TEST(SimpleStringFormsValues) {
    CHECK_EQUAL("0xff", HexStringFrom(255));
    CHECK_EQUAL("0xffffffff", HexStringFrom(-1));
    CHECK_EQUAL("-5", StringFrom(-5));
    CHECK_EQUAL("0x00000000", StringFrom(static_cast<const void*>(nullptr)));
    SimpleString text("cantaloupe");
    SimpleString& alias = text;
    // Self-assignment through a reference: an operator that freed the old text before copying
    // would lose it here.
    text = alias;
    CHECK_EQUAL("cantaloupe", text);
    CHECK_EQUAL(10, text.size());
    CHECK_EQUAL(0, SimpleString().size());
}
