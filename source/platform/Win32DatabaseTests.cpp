// Tests of the database exports and the table reader. No driver on this platform writes Access
// files, so the tests point the connection template at the SQLite ODBC driver: the reader's test
// reads the committed test file, an SQLite database that tools/make-test-database writes, and the
// other tests work on databases they create in the data directory copy, with the tables and rows
// the export files hold.
#include <sqlext.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <utility>

#include "CppUnitLite/TestHarness.h"
#include "platform/DataDirectory.h"
#include "platform/OdbcConnection.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Win32Database.h"
#include "platform/Win32DatabaseTests.h"
#include "values/TextEncoding.h"

void Win32DatabaseTestsAnchor() {}

namespace {

// The bytes of a Utf8Wcs result, for the byte-string checks.
std::string BytesOf(const wchar_t* utf8Text) {
    return BytesFromUtf8Wcs(utf8Text != nullptr ? utf8Text : L"");
}

// What the reader gave for a table.
struct TableText {
    Result result = 1;
    int32_t columns = -1;
    int32_t rows = -1;
    std::string header;
    std::string body;
};

TableText ReadTable(const wchar_t* path, const wchar_t* table, const wchar_t* separator = L"|",
                    const wchar_t* nullText = L"NULL", const wchar_t* codePage = CodePageUtf16,
                    int32_t bufferSize = 512) {
    TableText text;
    wchar_t* header = nullptr;
    wchar_t* body = nullptr;
    text.result = NewSerializedMdbTable(path, table, separator, nullText, bufferSize, &text.columns,
                                        &text.rows, &header, &body, codePage);
    text.header = BytesOf(header);
    text.body = BytesOf(body);
    FreeWcs(&header);
    FreeWcs(&body);
    return text;
}

// The connection template names the SQLite ODBC driver while it lives.
class SqliteDriverInUse {
public:
    SqliteDriverInUse() : previousTemplate_(MdbConnectionTemplate()) {
        SetMdbConnectionTemplate(SqliteMdbConnectionTemplate);
    }
    SqliteDriverInUse(const SqliteDriverInUse&) = delete;
    SqliteDriverInUse& operator=(const SqliteDriverInUse&) = delete;
    ~SqliteDriverInUse() { SetMdbConnectionTemplate(previousTemplate_.c_str()); }

private:
    std::wstring previousTemplate_;
};

// A new empty SQLite database file at the Utf8Wcs path, removed again at the end, with the
// connection template pointing at the driver while it lives.
class SqliteTestDatabase {
public:
    explicit SqliteTestDatabase(std::wstring path) : path_(std::move(path)) {
        // An empty file is an empty SQLite database; the exports never create a file.
        ready_ = WriteFileBytes(BytesFromUtf8Wcs(path_), "");
    }
    SqliteTestDatabase(const SqliteTestDatabase&) = delete;
    SqliteTestDatabase& operator=(const SqliteTestDatabase&) = delete;
    ~SqliteTestDatabase() { unlink(BytesFromUtf8Wcs(path_).c_str()); }

    [[nodiscard]] bool isReady() const { return ready_; }
    // The path as UTF-16 and as Utf8Wcs: the same text, since the data directory copy's path is
    // ASCII.
    [[nodiscard]] const wchar_t* path() const { return path_.c_str(); }

    // Runs one statement of the test's own, committed at once.
    bool execute(const std::wstring& sql) const {
        OdbcConnection connection;
        if (ConnectToMdb(connection, path()) != Ok) return false;
        SqlWcs text = SqlWcsFromWcs(sql);
        return !isOdbcFailure(SQLExecDirectW(connection.statement(), text.data(), SQL_NTS));
    }

    // Runs the format once per row of values, the values bound as parameters: the way texts
    // beyond ASCII reach a driver whole, whatever the locale.
    bool insert(const wchar_t* format, const std::wstring& rows) const {
        OdbcConnection connection;
        return ConnectToMdb(connection, path()) == Ok &&
               ExecuteMdbLines(connection, format, rows.c_str()) == Ok;
    }

    [[nodiscard]] TableText read(const wchar_t* table, const wchar_t* separator = L"|",
                                 const wchar_t* nullText = L"NULL",
                                 const wchar_t* codePage = CodePageUtf16,
                                 int32_t bufferSize = 512) const {
        return ReadTable(path(), table, separator, nullText, codePage, bufferSize);
    }

private:
    SqliteDriverInUse driver_;
    std::wstring path_;
    bool ready_ = false;
};

// A database in a scratch folder of its own.
struct ScratchDatabase {
    explicit ScratchDatabase(const wchar_t* name)
        : folder(L"database"), database(folder.join(name)) {}
    [[nodiscard]] bool isReady() const { return folder.isReady() && database.isReady(); }

    ScratchFolder folder;
    SqliteTestDatabase database;
};

// The FireData table of the committed test file: its 34 column names and its 3 rows, the first
// with an empty script time and position and texts that code page 1252 holds beyond ASCII.
constexpr char kFireDataHeader[] =
    "ID##ScriptTime##Position##BreakTime##LaunchTime##DurationTime##ShellType##SlatNumber##"
    "CueNumber##ShellId##CommonName##Object##ShellSize##Dup##Priority##Location##CSize##"
    "ProductNumber##Comment##PyroSlat##PyroCue##Qty##Angle##Color##Effect##Height##Supplier##"
    "Price##Rail##Pin##Module##Zone##Notes##Shot";
constexpr char kFireDataBody[] =
    "2##<NULL>##<NULL>##1##0##3##Shell##1##1##S-102##Pivoine rouge \u00E0 c\u0153ur##Peony##3\"##"
    "0##1##Rampe A##3##PN-102##Cr\u00E8me br\u00FBl\u00E9e##1##1##1##90##Rouge##Pivoine##95##"
    "Feuerwerk M\u00FCller##12,50 \u20AC##1##1##1##Nord##<NULL>##1##"
    "3##00:00:02.50##A##5##2##4##Shell##1##2##S-205##Gold willow##Willow##4\"##0##2##Rail A##4##"
    "PN-205##<NULL>##1##2##1##85##Gold##Willow##120##Pyro Ltd##18.00##1##2##1##North##"
    "Slow 'hanging' tails##2##"
    "4##00:00:04.00##B##9##6##5##Cake##2##3##C-301##Blue comet##Comet##2\"##1##3##Rail B##2##"
    "PN-301##Fan of 25##2##3##1##75##Blue##Comet##60##Pyro Ltd##45.00##2##1##2##South##<NULL>##"
    "25";

constexpr wchar_t kCreateAtfinfo[] = L"CREATE TABLE atfinfo (ATFNumber INTEGER, ShowName TEXT)";
// A firing system's table: every column may be left empty but the cue number.
constexpr wchar_t kCreateFiredata[] =
    L"CREATE TABLE firedata (BreakTime TEXT, LaunchTime TEXT, DurationTime TEXT, ShellType TEXT, "
    L"SlatNumber INTEGER, CueNumber INTEGER NOT NULL, ShellId TEXT, CommonName TEXT, Object TEXT, "
    L"Position TEXT, ShellSize TEXT, Dup INTEGER, Priority INTEGER, Location TEXT, CSize TEXT, "
    L"ProductNumber TEXT, Comment TEXT, PyroSlat INTEGER, PyroCue INTEGER, Qty INTEGER)";

// A firedata row with the cue number and comment given, the other columns plain values.
std::wstring FiredataRow(const std::wstring& cue, const std::wstring& comment) {
    return L"('00:01.00', '00:00.50', '00:02.00', 'Shell', 1, " + cue +
           L", 'S1', 'Peony', 'Obj', 'P1', '3in', 0, 1, 'L', '3', 'PN', " + comment + L", 0, 0, 1)";
}

bool CreateExportTables(const SqliteTestDatabase& database) {
    return database.execute(kCreateAtfinfo) && database.execute(kCreateFiredata);
}

}  // namespace

struct Win32DatabaseFixture : TestFixture {};

// The committed FireOne file, read as the page reads it: through the driver the connection
// names, the separator "##", nulls as "<NULL>", the texts through code page 1252.
TEST_F(Win32Database, NewSerializedMdbTable) {
    wchar_t path[kDataDirectoryCapacity];
    JoinPath(path, kDataDirectoryCapacity, DataDirectory(), L"unitTest/testmdb.fir");
    const SqliteDriverInUse driver;
    const TableText table = ReadTable(path, L"FireData", L"##", L"<NULL>", L"##codePage1252", 512);
    CHECK_EQUAL(0, table.result);
    CHECK_EQUAL(34, table.columns);
    CHECK_EQUAL(3, table.rows);
    CHECK_EQUAL(kFireDataHeader, table.header.c_str());
    CHECK_EQUAL(kFireDataBody, table.body.c_str());
}

// Cells are joined by the separator across rows too, NULL cells written as the null text.
TEST_F(Win32Database, ReadsEveryCellRowAfterRow) {
    const ScratchDatabase scratch(L"reader.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(L"CREATE TABLE Cues (Name TEXT, Count INTEGER)"));
    CHECK(database.execute(L"INSERT INTO Cues VALUES ('a', 1), (NULL, 2), ('c', NULL)"));
    const TableText table = database.read(L"Cues");
    CHECK_EQUAL(Ok, table.result);
    CHECK_EQUAL(2, table.columns);
    CHECK_EQUAL(3, table.rows);
    CHECK_EQUAL("Name|Count", table.header.c_str());
    CHECK_EQUAL("a|1|NULL|2|c|NULL", table.body.c_str());

    CHECK(database.execute(L"CREATE TABLE Empty (Only TEXT)"));
    const TableText empty = database.read(L"Empty");
    CHECK_EQUAL(Ok, empty.result);
    CHECK_EQUAL(1, empty.columns);
    CHECK_EQUAL(0, empty.rows);
    CHECK_EQUAL("Only", empty.header.c_str());
    CHECK_EQUAL("", empty.body.c_str());
}

// A buffer below 512 characters is raised to 512; a longer cell is cut to what the buffer holds.
TEST_F(Win32Database, CellsLongerThanTheBufferAreCut) {
    const ScratchDatabase scratch(L"buffer.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(L"CREATE TABLE Notes (Text TEXT)"));
    const std::wstring fits(400, L'f');
    const std::wstring tooLong(600, L'x');
    CHECK(database.execute(L"INSERT INTO Notes VALUES ('" + fits + L"'), ('" + tooLong + L"')"));
    const TableText table = database.read(L"Notes", L"|", L"NULL", CodePageUtf16, 100);
    CHECK_EQUAL(Ok, table.result);
    CHECK_EQUAL(2, table.rows);
    const std::string wanted = std::string(400, 'f') + "|" + std::string(511, 'x');
    CHECK_EQUAL(wanted.c_str(), table.body.c_str());
}

// "##utf16" takes the table's texts whole; a code page limits them to its characters. The
// separator and the null text come through in either form.
TEST_F(Win32Database, TextsThroughACodePageOrWhole) {
    const ScratchDatabase scratch(L"codepages.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(L"CREATE TABLE Names (Name TEXT, Other TEXT)"));
    CHECK(database.insert(L"INSERT INTO Names VALUES %ls",
                          L"('Caf\u00e9 \u20ac5 \u65e5\u672c \xD83D\xDE00', NULL)"));
    const std::wstring separator = Utf8WcsFromBytes("\xC2\xA7");  // U+00A7 as a Utf8Wcs
    const std::wstring nullText =
        Utf8WcsFromBytes("\xE2\x80\x94");  // U+2014, in code page 1252 too
    const TableText whole =
        database.read(L"Names", separator.c_str(), nullText.c_str(), CodePageUtf16);
    CHECK_EQUAL(Ok, whole.result);
    CHECK_EQUAL(
        "Caf\xC3\xA9 \xE2\x82\xAC"
        "5 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"
        "\xC2\xA7\xE2\x80\x94",
        whole.body.c_str());
    CHECK_EQUAL("Name\xC2\xA7Other", whole.header.c_str());
    const TableText page =
        database.read(L"Names", separator.c_str(), nullText.c_str(), L"##codePage1252");
    CHECK_EQUAL(Ok, page.result);
    CHECK_EQUAL(
        "Caf\xC3\xA9 \xE2\x82\xAC"
        "5 ?? ??\xC2\xA7\xE2\x80\x94",
        page.body.c_str());

    const TableText unknown = database.read(L"Names", L"|", L"NULL", L"##noSuchPage");
    CHECK_EQUAL(1, unknown.result);
    CHECK_EQUAL(-1, unknown.columns);
}

// Names and paths that could change the statement or the connection string are refused, and a
// failed read writes none of its outputs.
TEST_F(Win32Database, RefusedTablesAndPathsLeaveTheOutputsAlone) {
    const ScratchDatabase scratch(L"refused.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(L"CREATE TABLE Cues (Name TEXT)"));
    CHECK(database.execute(L"INSERT INTO Cues VALUES ('kept')"));
    constexpr const wchar_t* kTables[] = {L"Cues; DROP TABLE Cues",
                                          L"Cues --",
                                          L"[Cues]",
                                          L"Fire Data",
                                          L"1Cues",
                                          L"",
                                          L"NoSuchTable"};
    for (const wchar_t* name : kTables) {
        const TableText refused = database.read(name);
        CHECK_EQUAL(1, refused.result);
        CHECK_EQUAL(-1, refused.columns);
        CHECK_EQUAL(-1, refused.rows);
    }
    CHECK_EQUAL("kept", database.read(L"Cues").body.c_str());

    for (const wchar_t* name : {L";x.fir", L"{x}.fir", L"]x.fir", L"missing.fir"}) {
        const std::wstring path = scratch.folder.join(name);
        int32_t columns = -1;
        int32_t rows = -1;
        wchar_t* header = nullptr;
        wchar_t* body = nullptr;
        CHECK_EQUAL(1, NewSerializedMdbTable(path.c_str(), L"Cues", L"|", L"NULL", 512, &columns,
                                             &rows, &header, &body, CodePageUtf16));
        CHECK_EQUAL(-1, columns);
        CHECK(header == nullptr && body == nullptr);
        // The driver would have made a new empty database of a missing file.
        CHECK(!std::filesystem::exists(BytesFromUtf8Wcs(path)));
    }
}

// The default connection string names the Access driver, which this machine lacks: the call fails
// at connection, without any dialog.
TEST_F(Win32Database, MissingDriverFailsAtConnection) {
    const ScratchDatabase scratch(L"nodriver.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(kCreateAtfinfo));
    CHECK_EQUAL(Ok, SetMdbConnectionTemplate(DefaultMdbConnectionTemplate));
    CHECK_EQUAL(1, database.read(L"atfinfo").result);
    CHECK_EQUAL(1, ExportFireOneFir(database.path(), L"(1, 'Show')", L""));
}

TEST_F(Win32Database, ConnectionTemplatesHoldOnePath) {
    const std::wstring previous = MdbConnectionTemplate();
    CHECK_EQUAL(0, std::wcscmp(DefaultMdbConnectionTemplate, previous.c_str()));
    constexpr const wchar_t* kRefused[] = {L"DRIVER=x", L"DRIVER=x;Database=%ls;Other=%ls",
                                           L"DRIVER=x;Database=%s", L"DRIVER=x;%d;Database=%ls",
                                           L"DRIVER=x;Database=%ls%"};
    for (const wchar_t* refused : kRefused) {
        CHECK_EQUAL(1, SetMdbConnectionTemplate(refused));
        CHECK_EQUAL(0, std::wcscmp(previous.c_str(), MdbConnectionTemplate()));
    }
    CHECK_EQUAL(1, SetMdbConnectionTemplate(nullptr));
    CHECK_EQUAL(Ok, SetMdbConnectionTemplate(L"DRIVER=x;Rate=100%%;Database=%ls"));
    std::wstring filled;
    CHECK_EQUAL(Ok, FillMdbFormat(&filled, MdbConnectionTemplate(), L"/a.fir"));
    CHECK(filled == L"DRIVER=x;Rate=100%;Database=/a.fir");
    CHECK_EQUAL(Ok, SetMdbConnectionTemplate(previous.c_str()));
}

// Three lines insert three rows, a trailing line feed none; the values arrive as the page wrote
// them, quotes and semicolons included, and none of them runs as SQL.
TEST_F(Win32Database, ExportFireOneFirWritesBothTables) {
    const ScratchDatabase scratch(L"export.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(CreateExportTables(database));
    const std::wstring atfinfo = L"(4711, 'New Year''s Eve; DROP TABLE firedata --')\n";
    const std::wstring firedata = FiredataRow(L"1", L"'first'") + L"\n" +
                                  FiredataRow(L"2", L"\"double \"\" quoted\"") + L"\n\n" +
                                  FiredataRow(L"3", L"NULL") + L"\n";
    CHECK_EQUAL(Ok, ExportFireOneFir(database.path(), atfinfo.c_str(), firedata.c_str()));
    const TableText show = database.read(L"atfinfo");
    CHECK_EQUAL(1, show.rows);
    CHECK_EQUAL("4711|New Year's Eve; DROP TABLE firedata --", show.body.c_str());
    const TableText fired = database.read(L"firedata");
    CHECK_EQUAL(Ok, fired.result);
    CHECK_EQUAL(20, fired.columns);
    CHECK_EQUAL(3, fired.rows);
    auto wantedRow = [](const char* cue, const char* comment) {
        return std::string("00:01.00|00:00.50|00:02.00|Shell|1|") + cue +
               "|S1|Peony|Obj|P1|3in|0|1|L|3|PN|" + comment + "|0|0|1";
    };
    const std::string wanted = wantedRow("1", "first") + "|" + wantedRow("2", "double \" quoted") +
                               "|" + wantedRow("3", "NULL");
    CHECK_EQUAL(wanted.c_str(), fired.body.c_str());
}

// An export that fails anywhere leaves both tables as they were.
TEST_F(Win32Database, FailedExportLeavesNoRowBehind) {
    const ScratchDatabase scratch(L"rollback.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(CreateExportTables(database));
    const std::wstring goodRow = FiredataRow(L"1", L"'ok'");
    struct Case {
        std::wstring atfinfo;
        std::wstring firedata;
    };
    const Case cases[] = {
        // The second line breaks the table's rule: the first is rolled back with it.
        {L"(1, 'Show')", goodRow + L"\n" + FiredataRow(L"NULL", L"'no cue'")},
        // A row that is not one list of values, with a statement behind it.
        {L"(1, 'Show')", goodRow + L"\n(1, 'x'); DELETE FROM atfinfo"},
        {L"(1, 'Show'), (2, 'Other')", goodRow},
        {L"(1, 'unclosed)", goodRow},
        {L"(1, Show)", goodRow},
        {L"(1, 'Show', 'one too many')", goodRow},
        // Longer than a statement may be.
        {L"(1, 'Show')", FiredataRow(L"1", L"'" + std::wstring(2000, L'c') + L"'")},
    };
    for (const Case& c : cases) {
        CHECK_EQUAL(1, ExportFireOneFir(database.path(), c.atfinfo.c_str(), c.firedata.c_str()));
        CHECK_EQUAL(0, database.read(L"atfinfo").rows);
        CHECK_EQUAL(0, database.read(L"firedata").rows);
    }
    CHECK(database.execute(L"DROP TABLE firedata"));
    CHECK_EQUAL(1, ExportFireOneFir(database.path(), L"(1, 'Show')", goodRow.c_str()));
    CHECK_EQUAL(0, database.read(L"atfinfo").rows);
}

// The caller's format with Utf8Wcs rows; the texts are limited to what code page 1252 holds.
TEST_F(Win32Database, ExecuteMdbInsertRunsTheCallersFormat) {
    const ScratchDatabase scratch(L"tessivo.fir");
    CHECK(scratch.isReady());
    const SqliteTestDatabase& database = scratch.database;
    CHECK(database.execute(L"CREATE TABLE Cues (Cue INTEGER, Name TEXT, Level REAL)"));
    constexpr wchar_t kFormat[] = L"INSERT INTO Cues (Cue, Name, Level) VALUES %ls";
    const std::wstring rows = Utf8WcsFromBytes(
        "(1, 'Caf\xC3\xA9 \xE2\x82\xAC', 0.5)\r\n(2, '\xE6\x97\xA5\xE6\x9C\xAC', -1.25e1)\n");
    CHECK_EQUAL(Ok, ExecuteMdbInsert(database.path(), kFormat, rows.c_str()));
    const TableText table = database.read(L"Cues");
    CHECK_EQUAL(2, table.rows);
    CHECK_EQUAL("1|Caf\xC3\xA9 \xE2\x82\xAC|0.5|2|??|-12.5", table.body.c_str());

    constexpr const wchar_t* kBadFormats[] = {
        L"INSERT INTO Cues (Cue, Name, Level) VALUES", L"INSERT INTO Cues VALUES %ls, %ls",
        L"INSERT INTO Cues VALUES %s", L"INSERT INTO Cues VALUES %d %ls", nullptr};
    for (const wchar_t* format : kBadFormats) {
        CHECK_EQUAL(1, ExecuteMdbInsert(database.path(), format, L"(3, 'x', 1)"));
    }
    CHECK_EQUAL(
        1, ExecuteMdbInsert(database.path(), L"INSERT INTO Missing VALUES %ls", L"(3, 'x', 1)"));
    CHECK_EQUAL(
        1, ExecuteMdbInsert(database.path(), kFormat, Utf8WcsFromBytes("(3, '\xFF', 1)").c_str()));
    CHECK_EQUAL(2, database.read(L"Cues").rows);
}
