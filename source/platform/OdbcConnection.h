// OdbcConnection: one session with a database over ODBC: the environment, the connection and one
// statement handle, allocated by connect and released, each only when it was allocated, by the
// destructor. ODBC's wide texts are 16-bit units (SQLWCHAR), so every text is converted at the
// call.
#pragma once

#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

#include "maths/Common.h"

// A NUL-terminated text in ODBC's 16-bit units.
using SqlWcs = std::vector<SQLWCHAR>;
SqlWcs SqlWcsFromWcs(std::wstring_view text);
std::wstring WcsFromSqlWcs(const SQLWCHAR* text, size_t count);

// True unless the code is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
bool isOdbcFailure(SQLRETURN code);

// Logs the message of each diagnostic record the handle holds, in order.
void logOdbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);
// The same for a statement.
void logOdbcDiagnostics(SQLHSTMT statement);

class OdbcConnection {
public:
    OdbcConnection() = default;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;
    // Rolls back a transaction that was begun and not committed, then releases every handle.
    ~OdbcConnection();

    // Connects with the connection string, never letting the driver show a dialog, and
    // allocates the statement. 1, the driver's messages logged, when any step fails.
    Result connect(std::wstring_view connectionString);

    // Everything executed from here to commit is one transaction: it is rolled back unless
    // commit succeeds.
    Result beginTransaction();
    Result commit();

    [[nodiscard]] SQLHSTMT statement() const { return statement_; }

private:
    void rollback();

    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
    bool connected_ = false;
    bool inTransaction_ = false;
};
