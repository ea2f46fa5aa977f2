// Tests of the error reports of the definition code: the log form of a record's first error,
// the record's bounded copy of a long message, and the log form of a collected label.
#include <string>

#include "CppUnitLite/TestHarness.h"
#include "definitions/ConfigInterpreter.h"
#include "definitions/DefinitionTestHelpers.h"
#include "definitions/LabelPhraseRec.h"
#include "platform/PlatformTestHelpers.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

TEST(SourceErrorPrintsMessageFileLineAndContext) {
    ScratchFolder scratch(L"sourceError");
    CHECK(scratch.isReady());
    ConfigInterpreter* record = NewConfigInterpreter(0);
    Uval* tree = NewTreeFromWcs(L"(fireworkDef 0\n (launch 0)\n (numLaunches 7))");
    // Three steps along the chain from fireworkDef pass 0 and (launch 0) and reach (numLaunches
    // 7), which stands on the third line of the text.
    record->setError(tree->cdr()->cdr()->cdr(), tree, L"Invalid range for indexed attribute.\n");
    // The capture starts after setError, so the comparison covers just what is logged from here
    // on.
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    // The expected text holds 1234.zeb alone, as print drops the folders.
    record->sourceError().print(L"/data/zeb/0/12/1234.zeb");
    const std::string logged = console.stop();
    const std::string expected =
        "ERROR:     Invalid range for indexed attribute.\nFile:      \"1234.zeb\"\nLine:      3 "
        "(in original source file)\nContext:   (in processed source file at time error was "
        "detected)\n\n" +
        AsciiFromWcs(SourceError::context()) + "\n\n";
    CHECK_EQUAL(expected.c_str(), logged.c_str());
    // The context marks the line of the node at fault, the third.
    const std::string context = AsciiFromWcs(SourceError::context());
    const size_t marked = context.find("[003]*");
    CHECK(marked != std::string::npos);
    // substr throws when its start is npos, so the line is cut out only once the mark was found.
    // The second closing bracket is that of the whole definition.
    if (marked != std::string::npos)
        CHECK_EQUAL_SUFFIX("(numLaunches 7))",
                           context.substr(marked, context.find('\n', marked) - marked).c_str());
    FreeUval(&tree);
    DeleteConfigInterpreter(record);
}

TEST(SourceErrorKeepsABoundedCopyOfItsMessage) {
    SourceError error;
    const std::wstring longMessage(1000, L'm');
    // Of the 1000 characters, 255 stay and the last of the 256 elements holds the terminator.
    error.set(longMessage.c_str(), 4);
    CHECK_EQUAL(std::string(SourceError::kMessageCapacity - 1, 'm').c_str(),
                AsciiFromWcs(error.message()).c_str());
    CHECK_EQUAL(4, error.line());
}

TEST(LabelPhraseRecPrintsItsFiveLines) {
    ScratchFolder scratch(L"labelPhrase");
    CHECK(scratch.isReady());
    Uval* values = NewTreeFromWcs(L"(1 2)");
    LabelPhraseRec phrase;
    phrase.label = kwDummyLabel;
    phrase.attributeSymbol = symNullAttribute;
    phrase.expressionOrAttributeValueList = values;
    ConsoleCapture console(scratch.bytes(L"console.txt"));
    CHECK(console.isCapturing());
    phrase.print();
    const std::string logged = console.stop();
    // The prefix stops before the bracket that closes the list; the suffix covers the last line,
    // which reads NULL because the test leaves that field unset.
    CHECK_EQUAL_PREFIX(
        "LabelPhraseRec:\n   label: :dummyLabel\n   attributeSymbol: nullAttribute\n   "
        "expressionOrAttributeValueList: (1 2",
        logged.c_str());
    CHECK_EQUAL_SUFFIX("\n   valueAndGuiParameterList: NULL\n", logged.c_str());
    // The test built this chain and frees it itself, after print has read it through the phrase.
    FreeUval(&values);
}
