// OdbcConnection: the handles of one ODBC session, the wide-text conversions at the calls, and
// the logging of the driver's diagnostics.
#include "platform/OdbcConnection.h"

#include <sqlext.h>

#include "values/Log.h"

namespace {

// Opens one ODBC session, runs one transaction at a time on it and logs what the driver reports.
// connect allocates environment, connection and statement in that order, since each handle is the
// parent of the next, and the destructor takes them down in reverse. A handle stays null until its
// allocation succeeds; together with connected_ and inTransaction_ this tells the destructor how
// far the session got. Texts go through SqlWcsFromWcs on the way to the driver and WcsFromSqlWcs
// on the way back.
constexpr SQLSMALLINT kDiagnosticMessageCapacity = 1024;
constexpr SQLSMALLINT kCompletedConnectionCapacity = 256;
// Stands for a unit that no UTF-16 text holds, so it never reaches the driver as another one.
constexpr SQLWCHAR kReplacementCharacter = 0xFFFD;

}  // namespace

SqlWcs SqlWcsFromWcs(std::wstring_view text) {
    SqlWcs units;
    units.reserve(text.size() + 1);
    for (wchar_t c : text) {
        const auto unit = static_cast<uint32_t>(c);
        // One wide character gives one unit, so the result has text.size() + 1 units: "A" gives
        // 0x41 and 0, and U+1F600 gives a single 0xFFFD, not a surrogate pair.
        units.push_back(unit > 0xFFFF ? kReplacementCharacter : static_cast<SQLWCHAR>(unit));
    }
    units.push_back(0);
    return units;
}

std::wstring WcsFromSqlWcs(const SQLWCHAR* text, size_t count) {
    std::wstring wide(count, L'\0');
    for (size_t i = 0; i < count; ++i) wide[i] = static_cast<wchar_t>(text[i]);
    return wide;
}

bool isOdbcFailure(SQLRETURN code) {
    return code != SQL_SUCCESS && code != SQL_SUCCESS_WITH_INFO;
}

void logOdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[kDiagnosticMessageCapacity] = {};
        SQLSMALLINT length = 0;
        // Records count from 1. Past the last one the driver returns SQL_NO_DATA, which
        // isOdbcFailure counts as a failure, and that ends the loop.
        const SQLRETURN result = SQLGetDiagRecW(handleType, handle, record, state, &nativeError,
                                                message, kDiagnosticMessageCapacity, &length);
        if (isOdbcFailure(result)) return;
        size_t units = 0;
        while (units + 1 < kDiagnosticMessageCapacity && message[units] != 0) ++units;
        const std::wstring text = WcsFromSqlWcs(message, units) + L"\n";
        LogWcs(text.c_str());
    }
}

void logOdbcDiagnostics(SQLHSTMT statement) {
    logOdbcDiagnostics(SQL_HANDLE_STMT, statement);
}

OdbcConnection::~OdbcConnection() {
    // This must come first: SQLDisconnect refuses while a transaction is open. The statement is
    // likewise freed before the disconnect, and the connection before its environment.
    if (inTransaction_) rollback();
    if (statement_ != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, statement_);
    if (connected_) SQLDisconnect(connection_);
    if (connection_ != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    if (environment_ != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

Result OdbcConnection::connect(std::wstring_view connectionString) {
    // A failure in a later step keeps the environment handle, so an object whose connect got that
    // far cannot connect again.
    if (environment_ != SQL_NULL_HENV) return 1;
    if (isOdbcFailure(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_))) {
        environment_ = SQL_NULL_HENV;
        return 1;
    }
    const auto version = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_OV_ODBC3));
    // ODBC wants the version set before a connection handle is allocated from the environment.
    if (isOdbcFailure(SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, version, 0))) return 1;
    if (isOdbcFailure(SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_))) {
        connection_ = SQL_NULL_HDBC;
        return 1;
    }
    SqlWcs text = SqlWcsFromWcs(connectionString);
    SQLWCHAR completed[kCompletedConnectionCapacity] = {};
    SQLSMALLINT completedLength = 0;
    // No window and no prompt: a driver that lacks something must fail rather than ask.
    const SQLRETURN connected =
        SQLDriverConnectW(connection_, nullptr, text.data(), SQL_NTS, completed,
                          kCompletedConnectionCapacity, &completedLength, SQL_DRIVER_NOPROMPT);
    // A completed string longer than its buffer is cut and reported as SQL_SUCCESS_WITH_INFO,
    // which still counts as connected.
    if (isOdbcFailure(connected)) {
        logOdbcDiagnostics(SQL_HANDLE_DBC, connection_);
        return 1;
    }
    connected_ = true;
    if (isOdbcFailure(SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement_))) {
        statement_ = SQL_NULL_HSTMT;
        logOdbcDiagnostics(SQL_HANDLE_DBC, connection_);
        return 1;
    }
    return Ok;
}

Result OdbcConnection::beginTransaction() {
    if (!connected_ || inTransaction_) return 1;
    const auto off = reinterpret_cast<SQLPOINTER>(static_cast<uintptr_t>(SQL_AUTOCOMMIT_OFF));
    if (isOdbcFailure(SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT, off, SQL_IS_UINTEGER))) {
        logOdbcDiagnostics(SQL_HANDLE_DBC, connection_);
        return 1;
    }
    inTransaction_ = true;
    return Ok;
}

Result OdbcConnection::commit() {
    if (!inTransaction_) return 1;
    // After a failed commit inTransaction_ stays set, so commit can be called again and otherwise
    // the destructor rolls back.
    if (isOdbcFailure(SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_COMMIT))) {
        logOdbcDiagnostics(SQL_HANDLE_DBC, connection_);
        return 1;
    }
    inTransaction_ = false;
    return Ok;
}

void OdbcConnection::rollback() {
    if (isOdbcFailure(SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK))) {
        logOdbcDiagnostics(SQL_HANDLE_DBC, connection_);
    }
    inTransaction_ = false;
}
