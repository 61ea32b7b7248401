/*
 * Tests the CSV text helpers both ways. Write quotes a field only when it must and ends each row
 * with CRLF. Parse reads the text back, gives the line each row starts on and lists the lines
 * whose quoting is broken. GuardFormula and UnguardFormula must undo each other exactly, and
 * GuessSeparator picks the separator from the first line.
 */
#include "export/CsvText.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<csv::Row>;

TEST(CsvText, QuotesOnlyWhatRfc4180Asks) {
    const Rows rows = {{"a", "b,c", "say \"hi\""}, {"two\nlines", "", "tab\there"}};
    // Quoting follows the separator in use: with a comma, "b,c" is quoted and the tab field stays
    // bare; with a tab, "b,c" stays bare and "tab\there" is quoted.
    EXPECT_EQ(csv::Write(rows), "a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",,tab\there\r\n");
    EXPECT_EQ(csv::Write(rows, '\t'),
              "a\tb,c\t\"say \"\"hi\"\"\"\r\n\"two\nlines\"\t\t\"tab\there\"\r\n");
}

TEST(CsvText, ReadsBackWhatItWrites) {
    const Rows rows = {{"a", "b,c", "\"", ""}, {"x\r\ny", "\x93\xFA"}, {""}};
    for (char separator : {',', '\t'}) {
        const csv::ParseResult read = csv::Parse(csv::Write(rows, separator), separator);
        EXPECT_EQ(read.rows, rows) << separator;
        EXPECT_EQ(read.rowLines, std::vector<int>({1, 2, 4}));
        EXPECT_TRUE(read.brokenQuotingLines.empty());
    }
}

TEST(CsvText, ReadsAnyLineBreak) {
    const Rows expected = {{"a", "b"}, {"c"}, {"d"}};
    for (const char* text : {"a,b\r\nc\r\nd", "a,b\nc\nd\n", "a,b\rc\rd\r"})
        EXPECT_EQ(csv::Parse(text, ',').rows, expected) << text;
}

TEST(CsvText, FindsBrokenQuotingByLine) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"a,b\"c\r\nd", {1}},
        {"a\r\n\"b\"c,d\r\ne", {2}},
        {"a\r\n\"open\r\nstill\r\n", {2}},
        {"\"ok\",\"fine \"\"too\"\"\"\r\n", {}},
    };
    // Each case expects the line where the quoting first goes wrong; for a quote left open it is
    // the line where the quote opened, here 2 rather than the last line.
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(csv::Parse(text, ',').brokenQuotingLines, lines) << text;
}

// Only what a spreadsheet would run gets the quote, and every field comes back as it was.
TEST(CsvText, GuardsFormulasAndUnguardsThemExactly) {
    const std::pair<std::string, std::string> cases[] = {
        {"=1+1", "'=1+1"},         {"+81", "'+81"}, {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"}, {"\r", "'\r"},
        {"'=x", "''=x"},           {"''", "'''"},   {"'", "'"},
        {"'abc", "'abc"},          {"a=b", "a=b"},  {"", ""},
        {"\x93\xFA", "\x93\xFA"},
    };
    for (const auto& [field, guarded] : cases) {
        EXPECT_EQ(csv::GuardFormula(field), guarded) << field;
        EXPECT_EQ(csv::UnguardFormula(guarded), field) << field;
    }
    EXPECT_EQ(csv::UnguardFormula("'abc"), "'abc") << "another program's text stays";
}

TEST(CsvText, GuessesTheSeparatorFromTheFirstLine) {
    // Only the first line decides: "a\tb,c" holds one tab and one comma and gives tab, while in
    // the next case the tab on the second line is not looked at.
    EXPECT_EQ(csv::GuessSeparator("a\tb,c\r\nd"), '\t');
    EXPECT_EQ(csv::GuessSeparator("a,b\r\nc\td"), ',');
    EXPECT_EQ(csv::GuessSeparator(""), ',');
}

} // namespace
