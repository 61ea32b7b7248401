#pragma once
// Comma- or tab-separated text as RFC 4180 has it: CR LF between records, a field quoted when
// it holds the separator, a quote or a line break, quotes doubled inside. Works on bytes, so
// Shift-JIS and UTF-8 pass alike (neither has a quote, comma, tab or line break in a
// multi-byte character).
#include <string>
#include <string_view>
#include <vector>

namespace csv {

using Row = std::vector<std::string>;

std::string Write(const std::vector<Row>& rows, char separator = ',');

struct ParseResult {
    std::vector<Row> rows;
    std::vector<int> rowLines; // the line each row starts on, from 1
    // Lines (from 1) of quoting the text breaks: a quote inside an unquoted field, text after
    // a closing quote, a quoted field left open at the end.
    std::vector<int> brokenQuotingLines;
};

// Takes CR LF, LF or CR as line breaks; a final line break ends the last record.
ParseResult Parse(std::string_view text, char separator);

// A spreadsheet runs a field that begins with =, +, -, @, TAB or CR as a formula; a leading
// single quote makes it text. A field that begins with a quote and then one of those, or a
// second quote, gets one too, so that Unguard gives back exactly what Guard was given.
std::string GuardFormula(const std::string& field);
std::string UnguardFormula(const std::string& field);

// Tab when the first line has one, else comma.
char GuessSeparator(std::string_view text);

} // namespace csv
