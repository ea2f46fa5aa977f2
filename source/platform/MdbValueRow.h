// MdbValueRow: one row of values as the page writes it after VALUES, taken apart so that each
// value goes to the driver as a bound parameter: no text of the page becomes part of a
// statement, so no value can end the statement or start another.
#pragma once

#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

#include "maths/Common.h"
#include "platform/OdbcConnection.h"

class MdbValueRow {
public:
    // Takes "(v1, v2, ...)", or the same list without its parentheses. A value is a string
    // literal in single or double quotes (a doubled quote inside stands for one), a number, or
    // NULL in any case; blanks, tabs and CRs may stand around the tokens. 1 for anything else, the
    // row then empty.
    Result parse(std::wstring_view line);

    // The text that stands in the statement in the line's place: "(?, ?)" or "?, ?".
    [[nodiscard]] std::wstring placeholders() const;

    // Binds the values to the statement's parameters, in order. The row must outlive the
    // execution, which reads the values from it.
    Result bind(SQLHSTMT statement);

    [[nodiscard]] size_t size() const { return values_.size(); }

private:
    enum class Kind { Text, Integer, Real, Null };
    struct Value {
        Kind kind = Kind::Null;
        SqlWcs text;
        SQLINTEGER integer = 0;
        SQLDOUBLE real = 0;
        SQLLEN indicator = 0;
    };

    bool parseValue(std::wstring_view line, size_t* at);
    bool parseText(std::wstring_view line, size_t* at);
    bool parseNumber(std::wstring_view line, size_t* at);

    std::vector<Value> values_;
    bool parenthesised_ = false;
};
