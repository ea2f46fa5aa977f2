// make-test-database: writes the table reader's test file (data/unitTest/testmdb.fir), a FireOne
// file's FireData table of 34 columns and 3 rows. No driver on Linux writes Access files, so the
// file is an SQLite database, written over ODBC through the SQLite driver with the system's own
// insert (values bound as parameters, texts through code page 1252). The same statements give
// the same bytes on every run.
//
//   make-test-database FILE
#include <sqlext.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/MdbTextForm.h"
#include "platform/OdbcConnection.h"
#include "platform/PlatformTestHelpers.h"
#include "platform/Win32Database.h"

namespace {

constexpr wchar_t kCreateFireData[] =
    L"CREATE TABLE FireData (ID INTEGER, ScriptTime TEXT, Position TEXT, BreakTime INTEGER, "
    L"LaunchTime INTEGER, DurationTime INTEGER, ShellType TEXT, SlatNumber INTEGER, "
    L"CueNumber INTEGER, ShellId TEXT, CommonName TEXT, Object TEXT, ShellSize TEXT, "
    L"Dup INTEGER, Priority INTEGER, Location TEXT, CSize TEXT, ProductNumber TEXT, "
    L"Comment TEXT, PyroSlat INTEGER, PyroCue INTEGER, Qty INTEGER, Angle INTEGER, Color TEXT, "
    L"Effect TEXT, Height INTEGER, Supplier TEXT, Price TEXT, Rail INTEGER, Pin INTEGER, "
    L"Module INTEGER, Zone TEXT, Notes TEXT, Shot INTEGER)";

constexpr wchar_t kInsertFireData[] = L"INSERT INTO FireData VALUES %ls";

// One row a line, in UTF-8. The first row's texts go beyond ASCII into what code page 1252 holds
// (accents, the ligature, the euro sign); its script time and position are empty.
constexpr char kRows[] =
    "(2, NULL, NULL, 1, 0, 3, 'Shell', 1, 1, 'S-102', 'Pivoine rouge \u00E0 c\u0153ur', 'Peony', "
    "'3\"', 0, 1, 'Rampe A', '3', 'PN-102', 'Cr\u00E8me br\u00FBl\u00E9e', 1, 1, 1, 90, 'Rouge', "
    "'Pivoine', 95, 'Feuerwerk M\u00FCller', '12,50 \u20AC', 1, 1, 1, 'Nord', NULL, 1)\n"
    "(3, '00:00:02.50', 'A', 5, 2, 4, 'Shell', 1, 2, 'S-205', 'Gold willow', 'Willow', '4\"', 0, "
    "2, 'Rail A', '4', 'PN-205', NULL, 1, 2, 1, 85, 'Gold', 'Willow', 120, 'Pyro Ltd', '18.00', "
    "1, 2, 1, 'North', 'Slow ''hanging'' tails', 2)\n"
    "(4, '00:00:04.00', 'B', 9, 6, 5, 'Cake', 2, 3, 'C-301', 'Blue comet', 'Comet', '2\"', 1, 3, "
    "'Rail B', '2', 'PN-301', 'Fan of 25', 2, 3, 1, 75, 'Blue', 'Comet', 60, 'Pyro Ltd', "
    "'45.00', 2, 1, 2, 'South', NULL, 25)\n";

// The path as a Utf8Wcs, as the system's insert takes it.
bool CreateTable(const std::wstring& path) {
    const WcsOwner utf16Path = MdbTextForm(CodePageUtf16).fromUtf8Wcs(path.c_str());
    OdbcConnection connection;
    if (utf16Path == nullptr || ConnectToMdb(connection, utf16Path.get()) != Ok) return false;
    SqlWcs create = SqlWcsFromWcs(kCreateFireData);
    return !isOdbcFailure(SQLExecDirectW(connection.statement(), create.data(), SQL_NTS));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-test-database FILE\n");
        return 2;
    }
    // An empty file is an empty SQLite database; the system connects only to files that exist.
    std::error_code error;
    std::filesystem::remove(argv[1], error);
    const std::wstring path = Utf8WcsFromBytes(argv[1]);
    const bool made =
        WriteFileBytes(argv[1], "") &&
        SetMdbConnectionTemplate(SqliteMdbConnectionTemplate) == Ok && CreateTable(path) &&
        ExecuteMdbInsert(path.c_str(), kInsertFireData, Utf8WcsFromBytes(kRows).c_str()) == Ok;
    if (!made) {
        std::fprintf(stderr, "make-test-database: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
