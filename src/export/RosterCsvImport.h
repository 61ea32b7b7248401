#pragma once
// Names and codes from a table a spreadsheet wrote: CSV or TSV, UTF-8 (with or without a
// byte-order mark) or Shift-JIS, with or without the header and the counts of RosterCsv. Row n
// of the table (header and counts aside) becomes staff row n. Everything wrong is found before
// anything is stored, so the user fixes the file once.
#include "doc/RosterRecord.h"
#include "export/CsvText.h"
#include "plan/RosterMonth.h"

#include <string>
#include <string_view>
#include <vector>

struct CsvImportProblem {
    enum class Kind {
        BrokenQuoting,
        TooManyRows,  // count rows
        LongName,     // text, count bytes
        TooManyDays,  // count days
        UnknownCode,  // text, not in the base's duty table
        LongCode,     // text, count bytes
        TooManyCodes, // more distinct codes than the duty table holds
        // text found over day count (past the month's limit days when count > limit): the
        // table is of another month, and nothing of it is taken
        HeadingMismatch,
        Utf16,         // or NUL bytes, which no table of UTF-8 or Shift-JIS holds
        MixedEncoding, // line not UTF-8 while line count is
    };
    Kind kind;
    int line = 0;          // of the file, from 1; 0 for the whole file
    std::string text = {}; // the name or code, Shift-JIS
    std::size_t count = 0; // bytes, days or rows found
    std::size_t limit = 0; // bytes, days, rows or codes allowed

    // Nothing of the file is taken: what the program would read is not what the user wrote.
    bool RefusesAll() const {
        return kind == Kind::HeadingMismatch || kind == Kind::Utf16 || kind == Kind::MixedEncoding;
    }

    friend bool operator==(const CsvImportProblem&, const CsvImportProblem&) = default;
};

// The problem as the command line tells it, UTF-8.
std::string DescribeProblem(const CsvImportProblem& problem);

class RosterCsvImport {
public:
    // base gives the duty table, the comment and the row underlines; without one, the codes
    // found become the duty table in the order they first appear.
    RosterCsvImport(const RosterRecord* base, const RosterMonth& month);

    // Reads the file and lists what is wrong in it, in the file's order. Past broken quoting
    // the fields are not what the user meant: the rows from there on are neither checked nor
    // taken.
    const std::vector<CsvImportProblem>& Check(std::string_view fileBytes);
    // After Check: record becomes the roster of the month with the file's names and codes,
    // less what Check found wrong (such a name or code stays empty, rows past the last and
    // days past the month's are left out).
    void StoreValid(RosterRecord& record) const;

    // All or nothing: the problems as DescribeProblem tells them; none when record now holds
    // the roster of the month with the file's names and codes. record is left alone otherwise.
    std::vector<std::string> Read(std::string_view fileBytes, RosterRecord& record);

private:
    struct StaffLine {
        int line = 0; // of the file, from 1
        std::vector<std::string> fields;
    };

    std::vector<StaffLine> StaffLines(std::string_view fileBytes);
    bool HeadingFitsMonth(const csv::Row& heading, int line);
    // Past the staff rows: the trailing count rows and blank rows left out.
    std::size_t EndOfStaff(const std::vector<csv::Row>& rows, std::size_t first,
                           const csv::Row& heading) const;
    std::string DayHeadingOf(std::size_t day) const; // Shift-JIS
    bool HasTotals(const csv::Row& heading) const;
    // The line with what is wrong in it emptied and its days cut to the month.
    StaffLine ValidPart(const StaffLine& staff);
    bool CheckCode(const std::string& code, int line);
    void StoreFoundCodes(RosterRecord& record) const;

    const RosterRecord* m_base;
    RosterMonth m_month;
    std::vector<std::string> m_knownCodes; // the base's, or those found so far
    std::vector<StaffLine> m_validLines;
    std::vector<CsvImportProblem> m_problems;
    std::size_t m_headingDays = 0; // the days the table's heading names
};

// The Shift-JIS text of a file's bytes: read as UTF-8 when they are UTF-8 or begin with its
// mark, taken as Shift-JIS otherwise.
std::string SjisTextOfFile(std::string_view fileBytes);
