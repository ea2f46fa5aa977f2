// NewSerializedMdbTable: a whole table of an export database read back as two texts, the column
// labels and the cells, for the page, which splits the cells by the column count.
#include <sqlext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/MdbTextForm.h"
#include "platform/OdbcConnection.h"
#include "platform/Win32Database.h"
#include "values/GrowBuffer.h"
#include "values/Log.h"
#include "values/TextUtilities.h"

namespace {

constexpr int32_t kMinimumBufferSize = 512;
// The column-attribute call takes its buffer's size in bytes as a 16-bit count.
constexpr size_t kLabelBufferBytesMax = 32766;

// ASCII letters, digits and '_', not beginning with a digit: nothing that could end the
// statement the name is written into.
bool IsPlainIdentifier(const wchar_t* name) {
    if (name == nullptr || *name == 0 || (*name >= L'0' && *name <= L'9')) return false;
    for (; *name != 0; ++name) {
        const wchar_t c = *name;
        const bool word = c == L'_' || (c >= L'0' && c <= L'9') || isAsciiLetter(c);
        if (!word) return false;
    }
    return true;
}

// The driver's text in the working buffer: up to its length, never past the buffer's NUL, so a
// cut cell ends where the driver cut it.
std::wstring BufferText(const std::vector<SQLWCHAR>& buffer, SQLLEN lengthInBytes) {
    size_t units = 0;
    const size_t limit =
        lengthInBytes >= 0 ? static_cast<size_t>(lengthInBytes) / sizeof(SQLWCHAR) : buffer.size();
    while (units < limit && units + 1 < buffer.size() && buffer[units] != 0) ++units;
    return WcsFromSqlWcs(buffer.data(), units);
}

Result ReadHeader(SQLHSTMT statement, SQLSMALLINT columns, std::vector<SQLWCHAR>& buffer,
                  const wchar_t* separator, GrowBuffer& header) {
    const auto bytes =
        static_cast<SQLSMALLINT>(std::min(buffer.size() * sizeof(SQLWCHAR), kLabelBufferBytesMax));
    for (SQLUSMALLINT column = 1; column <= columns; ++column) {
        SQLSMALLINT length = 0;
        if (isOdbcFailure(SQLColAttributeW(statement, column, SQL_DESC_LABEL, buffer.data(), bytes,
                                           &length, nullptr))) {
            logOdbcDiagnostics(statement);
            return 1;
        }
        if (column > 1) header.append(separator);
        header.append(BufferText(buffer, length).c_str());
    }
    return Ok;
}

// Reads the fields of the fetched row until the first one that cannot be read; each is its text,
// or the null text for NULL.
std::vector<std::wstring> ReadRow(SQLHSTMT statement, SQLSMALLINT columns,
                                  std::vector<SQLWCHAR>& buffer, const wchar_t* nullText) {
    std::vector<std::wstring> fields;
    const auto bytes = static_cast<SQLLEN>(buffer.size() * sizeof(SQLWCHAR));
    for (SQLUSMALLINT column = 1; column <= columns; ++column) {
        SQLLEN length = 0;
        const SQLRETURN read =
            SQLGetData(statement, column, SQL_C_WCHAR, buffer.data(), bytes, &length);
        // With information: the cell was cut to the buffer; the log tells which.
        if (read == SQL_SUCCESS_WITH_INFO || read == SQL_ERROR) logOdbcDiagnostics(statement);
        if (isOdbcFailure(read)) break;
        fields.push_back(length == SQL_NULL_DATA ? std::wstring(nullText)
                                                 : BufferText(buffer, length));
    }
    return fields;
}

// Appends every row; a row of which no field could be read is left out, a row cut short is
// filled up with null texts. 1 when the rows cannot all be fetched: a part of a table is never
// handed out as the whole.
Result ReadBody(SQLHSTMT statement, SQLSMALLINT columns, std::vector<SQLWCHAR>& buffer,
                const wchar_t* separator, const wchar_t* nullText, GrowBuffer& body,
                int32_t* rows) {
    bool first = true;
    for (;;) {
        const SQLRETURN fetched = SQLFetch(statement);
        if (fetched == SQL_NO_DATA) return Ok;
        if (isOdbcFailure(fetched)) {
            logOdbcDiagnostics(statement);
            return 1;
        }
        const std::vector<std::wstring> fields = ReadRow(statement, columns, buffer, nullText);
        if (fields.empty()) continue;
        for (SQLSMALLINT column = 0; column < columns; ++column) {
            if (!first) body.append(separator);
            first = false;
            body.append(static_cast<size_t>(column) < fields.size() ? fields[column].c_str()
                                                                    : nullText);
        }
        ++*rows;
    }
}

}  // namespace

Result NewSerializedMdbTable(const wchar_t* databasePath, const wchar_t* tableName,
                             const wchar_t* separator, const wchar_t* nullText, int32_t bufferSize,
                             int32_t* columnCount, int32_t* rowCount, wchar_t** header,
                             wchar_t** body, const wchar_t* codePageName) {
    if (databasePath == nullptr || separator == nullptr || nullText == nullptr ||
        columnCount == nullptr || rowCount == nullptr || header == nullptr || body == nullptr) {
        return 1;
    }
    if (!IsPlainIdentifier(tableName)) {
        LogWcs(L"Table name refused: it must be a plain identifier.\n");
        return 1;
    }
    const MdbTextForm form(codePageName);
    const WcsOwner path = form.fromUtf8Wcs(databasePath);
    const WcsOwner table = form.fromUtf8Wcs(tableName);
    const WcsOwner separatorText = form.fromUtf8Wcs(separator);
    const WcsOwner nullCell = form.fromUtf8Wcs(nullText);
    if (path == nullptr || table == nullptr || separatorText == nullptr || nullCell == nullptr) {
        return 1;
    }

    std::vector<SQLWCHAR> buffer(static_cast<size_t>(std::max(bufferSize, kMinimumBufferSize)));
    const std::wstring select = std::wstring(L"select * from ") + table.get();
    if (select.size() >= buffer.size()) return 1;
    OdbcConnection connection;
    if (ConnectToMdb(connection, path.get()) != Ok) return 1;
    const SQLHSTMT statement = connection.statement();
    SqlWcs selectText = SqlWcsFromWcs(select);
    if (isOdbcFailure(SQLExecDirectW(statement, selectText.data(), SQL_NTS))) {
        logOdbcDiagnostics(statement);
        return 1;
    }
    SQLSMALLINT columns = 0;
    if (isOdbcFailure(SQLNumResultCols(statement, &columns)) || columns <= 0) return 1;

    GrowBuffer labels;
    GrowBuffer cells;
    int32_t rows = 0;
    if (ReadHeader(statement, columns, buffer, separatorText.get(), labels) != Ok ||
        ReadBody(statement, columns, buffer, separatorText.get(), nullCell.get(), cells, &rows) !=
            Ok) {
        return 1;
    }
    WcsOwner headerText = form.toUtf8Wcs(labels.text());
    WcsOwner bodyText = form.toUtf8Wcs(cells.text());
    if (headerText == nullptr || bodyText == nullptr) return 1;
    *columnCount = columns;
    *rowCount = rows;
    *header = headerText.release();
    *body = bodyText.release();
    return Ok;
}
