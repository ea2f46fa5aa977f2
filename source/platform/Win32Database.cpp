// Win32Database: connecting to an export database and running the exports' INSERT statements,
// each export in one transaction.
#include "platform/Win32Database.h"

#include <sqlext.h>
#include <sys/stat.h>

#include <cwchar>
#include <initializer_list>

#include "platform/MdbTextForm.h"
#include "platform/MdbValueRow.h"
#include "platform/OdbcConnection.h"
#include "values/Log.h"
#include "values/TextEncoding.h"

namespace {

// Each export opens its own connection, starts a transaction and runs one INSERT per non-blank
// line of values, table after table, committing only after the last row. A line is parsed into
// values first, and the statement sent holds placeholders in its place, so the values reach the
// driver as bound parameters and not as SQL. The connection template is the state kept between
// calls; the same formatter fills it and the statements.
constexpr wchar_t kAtfinfoInsert[] = L"INSERT INTO atfinfo (ATFNumber, ShowName) VALUES %ls";
constexpr wchar_t kFiredataInsert[] =
    L"INSERT INTO firedata (BreakTime, LaunchTime, DurationTime, ShellType, SlatNumber, "
    L"CueNumber, ShellId, CommonName, Object, Position, ShellSize, Dup, Priority, Location, CSize, "
    L"ProductNumber, Comment, PyroSlat, PyroCue, Qty) VALUES %ls";
constexpr wchar_t kInsertCodePage[] = L"##codePage1252";
// The longest connection string and statement the drivers are given, NUL not counted.
constexpr size_t kConnectionStringMax = 511;
constexpr size_t kStatementMax = 2047;
constexpr std::wstring_view kConnectionBreakers = L";{}]";

std::wstring& ConnectionTemplate() {
    static std::wstring connectionTemplate = DefaultMdbConnectionTemplate;
    return connectionTemplate;
}

// A row or path in a log line is cut after this many characters.
constexpr size_t kLoggedTextMax = 200;

void LogLine(std::wstring_view first, std::wstring_view second) {
    std::wstring line = std::wstring(first) + std::wstring(second.substr(0, kLoggedTextMax));
    line += second.size() > kLoggedTextMax ? L"...\n" : L"\n";
    LogWcs(line.c_str());
}

// The path becomes UTF-8 for stat; one that cannot be converted counts as missing, and so does a
// folder.
bool NamesExistingFile(const wchar_t* path) {
    char* bytes = nullptr;
    if (NewUtf8CharsFromUtf16Wcs(path, static_cast<int32_t>(std::wcslen(path)), &bytes) != Ok) {
        return false;
    }
    struct stat info {};
    const bool exists = stat(bytes, &info) == 0 && S_ISREG(info.st_mode);
    FreeChars(&bytes);
    return exists;
}

// The carriage return counts as blank, so the empty lines of a text with CR LF line ends are
// skipped too.
bool IsBlankLine(std::wstring_view line) {
    return line.find_first_not_of(L" \t\r") == std::wstring_view::npos;
}

// Runs one row's statement with the row's values bound; the statement is ready for the next row
// afterwards.
Result ExecuteMdbRow(SQLHSTMT statement, std::wstring_view format, std::wstring_view line) {
    MdbValueRow row;
    if (row.parse(line) != Ok) {
        LogLine(L"Row of values not understood: ", line);
        return 1;
    }
    // The length limit is judged with the row's own text in place, although the statement sent
    // holds the shorter placeholders: a row with a 2,000-character comment is refused here.
    std::wstring asWritten;
    std::wstring sql;
    if (FillMdbFormat(&asWritten, format, line) != Ok || asWritten.size() > kStatementMax ||
        FillMdbFormat(&sql, format, row.placeholders()) != Ok) {
        LogLine(L"Statement too long for row: ", line);
        return 1;
    }
    if (row.bind(statement) != Ok) {
        logOdbcDiagnostics(statement);
        SQLFreeStmt(statement, SQL_RESET_PARAMS);
        return 1;
    }
    SqlWcs text = SqlWcsFromWcs(sql);
    const SQLRETURN executed = SQLExecDirectW(statement, text.data(), SQL_NTS);
    // The diagnostics are read before the statement is freed for reuse, as the next ODBC call on
    // the handle clears them.
    if (executed == SQL_SUCCESS_WITH_INFO || executed == SQL_ERROR) logOdbcDiagnostics(statement);
    SQLFreeStmt(statement, SQL_CLOSE);
    // The row ends with this call, so its bindings are dropped before the statement serves another
    // one.
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    return isOdbcFailure(executed) ? 1 : Ok;
}

struct TableRows {
    const wchar_t* statementFormat;
    const wchar_t* values;
};

// An export that fails halfway must not leave the rows it wrote: the connection rolls back
// whatever was not committed.
Result ExportInOneTransaction(const wchar_t* databasePath,
                              std::initializer_list<TableRows> tables) {
    OdbcConnection connection;
    if (ConnectToMdb(connection, databasePath) != Ok) return 1;
    if (connection.beginTransaction() != Ok) return 1;
    for (const TableRows& table : tables) {
        if (ExecuteMdbLines(connection, table.statementFormat, table.values) != Ok) return 1;
    }
    return connection.commit();
}

}  // namespace

// Only the format is scanned, so a '%' inside the text stays as it is. "a%%b%ls" with "X" gives
// "a%bX". The output is written on success only.
Result FillMdbFormat(std::wstring* out, std::wstring_view format, std::wstring_view text) {
    std::wstring filled;
    bool placed = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            filled += format[i];
            continue;
        }
        // For a '%' at the very end this is an empty view, which matches neither form and fails
        // the format.
        const std::wstring_view directive = format.substr(i + 1, 2);
        if (directive.starts_with(L'%')) {
            filled += L'%';
            ++i;
        } else if (directive == L"ls" && !placed) {
            filled += text;
            placed = true;
            i += 2;
        } else {
            return 1;
        }
    }
    if (!placed) return 1;
    *out = std::move(filled);
    return Ok;
}

// A trial filling with an empty text checks the template's form; its result is dropped.
Result SetMdbConnectionTemplate(const wchar_t* connectionTemplate) {
    std::wstring filled;
    if (connectionTemplate == nullptr || FillMdbFormat(&filled, connectionTemplate, L"") != Ok) {
        return 1;
    }
    ConnectionTemplate() = connectionTemplate;
    return Ok;
}

// The pointer leads into the shared template and holds only until the next successful set, so a
// caller that wants to restore it later copies the text.
const wchar_t* MdbConnectionTemplate() {
    return ConnectionTemplate().c_str();
}

Result ConnectToMdb(OdbcConnection& connection, const wchar_t* databasePath) {
    if (databasePath == nullptr || *databasePath == 0) return 1;
    const std::wstring_view path(databasePath);
    if (path.find_first_of(kConnectionBreakers) != std::wstring_view::npos) {
        LogLine(L"Database path refused (it holds ';', '{', '}' or ']'): ", path);
        return 1;
    }
    if (!NamesExistingFile(databasePath)) {
        LogLine(L"Database file not found: ", path);
        return 1;
    }
    std::wstring connectionString;
    // The limit covers the filled string: the default template takes 47 characters itself, which
    // leaves 464 for the path.
    if (FillMdbFormat(&connectionString, ConnectionTemplate(), path) != Ok ||
        connectionString.size() > kConnectionStringMax) {
        LogLine(L"Database path too long: ", path);
        return 1;
    }
    return connection.connect(connectionString);
}

Result ExecuteMdbLines(OdbcConnection& connection, const wchar_t* statementFormat,
                       const wchar_t* values) {
    // Checked before any line is read, so a bad format fails even when the values are all blank.
    std::wstring checked;
    if (statementFormat == nullptr || values == nullptr ||
        FillMdbFormat(&checked, statementFormat, L"") != Ok) {
        return 1;
    }
    const std::wstring_view all(values);
    // With "a\n" the second pass starts at 2, the text's size, finds an empty line and skips it;
    // start then becomes 3 and the loop ends.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(L'\n', start);
        if (end == std::wstring_view::npos) end = all.size();
        const std::wstring_view line = all.substr(start, end - start);
        start = end + 1;
        if (IsBlankLine(line)) continue;
        if (ExecuteMdbRow(connection.statement(), statementFormat, line) != Ok) return 1;
    }
    return Ok;
}

Result ExportFireOneFir(const wchar_t* databasePath, const wchar_t* atfinfoValues,
                        const wchar_t* firedataValues) {
    return ExportInOneTransaction(
        databasePath, {{kAtfinfoInsert, atfinfoValues}, {kFiredataInsert, firedataValues}});
}

Result ExecuteMdbInsert(const wchar_t* databasePath, const wchar_t* statementFormat,
                        const wchar_t* values) {
    const MdbTextForm form(kInsertCodePage);
    // The owners keep the converted texts alive until the export returns, as the table rows hold
    // bare pointers. The format is passed on unconverted.
    const WcsOwner path = form.fromUtf8Wcs(databasePath);
    const WcsOwner rows = form.fromUtf8Wcs(values);
    if (path == nullptr || rows == nullptr) return 1;
    return ExportInOneTransaction(path.get(), {{statementFormat, rows.get()}});
}
