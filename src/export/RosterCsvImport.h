#pragma once
// Names and codes from a table a spreadsheet wrote: CSV or TSV, UTF-8 (with or without a
// byte-order mark) or Shift-JIS, with or without the header and the counts of RosterCsv. Row n
// of the table (header and counts aside) becomes staff row n. Everything wrong is found before
// anything is stored, so the user fixes the file once; broken quoting alone, as it garbles the
// fields after it.
#include "doc/RosterRecord.h"
#include "plan/RosterMonth.h"

#include <string>
#include <string_view>
#include <vector>

class RosterCsvImport {
public:
    // base gives the duty table, the comment and the row underlines; without one, the codes
    // found become the duty table in the order they first appear.
    RosterCsvImport(const RosterRecord* base, const RosterMonth& month);

    // The problems of the file, as UTF-8 lines; none when record now holds the roster of the
    // month with the file's names and codes. record is left alone otherwise.
    std::vector<std::string> Read(std::string_view fileBytes, RosterRecord& record);

private:
    struct StaffLine {
        int line = 0; // of the file, from 1
        std::vector<std::string> fields;
    };

    std::vector<StaffLine> StaffLines(std::string_view fileBytes);
    void CheckLine(const StaffLine& staff);
    void CheckCode(const std::string& code, int line);
    void Store(const std::vector<StaffLine>& lines, RosterRecord& record) const;
    void StoreFoundCodes(RosterRecord& record) const;

    const RosterRecord* m_base;
    RosterMonth m_month;
    std::vector<std::string> m_knownCodes; // the base's, or those found so far
    std::vector<std::string> m_errors;
};

// The Shift-JIS text of a file's bytes: read as UTF-8 when they are UTF-8 or begin with its
// mark, taken as Shift-JIS otherwise.
std::string SjisTextOfFile(std::string_view fileBytes);
