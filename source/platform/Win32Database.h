// Win32Database: firing-system exports into database files that exist before the export (FireOne
// ".fir" files are Access databases), and whole tables read back as text, over ODBC. Every call
// connects, works and releases its handles before it returns. Results are 0 (Ok) or 1; driver
// messages of failed or noisy statements go to the log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maths/Common.h"

class OdbcConnection;

// The connection string every call connects with: the database file's path stands in for its
// one "%ls" ("%%" stands for a '%'). The default names the Access driver; a machine without it
// sets the template of a driver it has.
inline constexpr wchar_t DefaultMdbConnectionTemplate[] =
    L"driver={Microsoft Access Driver (*.mdb)};dbq=[%ls]";
// The SQLite ODBC driver's template, the driver named by its library file, which the driver
// manager finds in its own folder without any registration. No driver on Linux writes Access
// files, so the test database is an SQLite file, written and read through this one.
inline constexpr wchar_t SqliteMdbConnectionTemplate[] = L"DRIVER=libsqlite3odbc.so;Database=%ls";
// Ok, and the template in force from now on, when it holds exactly one "%ls" and no other '%'
// but "%%"; else 1 and the old one stays.
Result SetMdbConnectionTemplate(const wchar_t* connectionTemplate);
const wchar_t* MdbConnectionTemplate();

// The code-page name under which NewSerializedMdbTable takes the driver's texts as they are.
inline constexpr wchar_t CodePageUtf16[] = L"##utf16";

// Fills the tables atfinfo and firedata. Each values text holds one row per line (lines
// separated by line feeds, empty lines skipped), each row a parenthesised list of literals. The
// export is one transaction: either every row of both tables is written, or none is.
Result ExportFireOneFir(const wchar_t* databasePath, const wchar_t* atfinfoValues,
                        const wchar_t* firedataValues);

// Runs the statement format (one "%ls", where each row goes) once per row of the values, in one
// transaction. The path and the values are Utf8Wcs texts; their characters are those code page
// 1252 holds, others written as '?'.
Result ExecuteMdbInsert(const wchar_t* databasePath, const wchar_t* statementFormat,
                        const wchar_t* values);

// Reads the whole table into texts: the column labels joined by the separator, and every cell,
// row after row, joined by the separator (a NULL cell as the null text). The path, table name,
// separator and null text are Utf8Wcs texts, and so are the results, which the caller frees with
// FreeWcs. The table name must be a plain identifier (ASCII letters, digits and '_', not
// beginning with a digit). With the code-page name "##utf16" the table's texts are taken whole;
// with the name of a code page they are limited to the characters the page holds, others
// written as '?'. bufferSize is the longest cell in characters (at least 512); a longer cell is
// cut. On failure the outputs are left alone.
Result NewSerializedMdbTable(const wchar_t* databasePath, const wchar_t* tableName,
                             const wchar_t* separator, const wchar_t* nullText, int32_t bufferSize,
                             int32_t* columnCount, int32_t* rowCount, wchar_t** header,
                             wchar_t** body, const wchar_t* codePageName);

// Runs the format once for each row of the values on the connection; stops at the first row
// that fails. A statement holds at most 2,047 characters with the row's text in its place.
Result ExecuteMdbLines(OdbcConnection& connection, const wchar_t* statementFormat,
                       const wchar_t* values);

// Connects to the database file at the path (UTF-16) with the connection template. A path that
// holds ';', '{', '}' or ']' could change the connection string and is refused, and so is a path
// that names no existing file, which some drivers would create as a new empty database.
Result ConnectToMdb(OdbcConnection& connection, const wchar_t* databasePath);

// The format with the text in the place of its one "%ls" and "%%" as '%'; 1 for any other format.
Result FillMdbFormat(std::wstring* out, std::wstring_view format, std::wstring_view text);
