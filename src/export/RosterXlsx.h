#pragma once
// A roster's month as a spreadsheet (through libxlsxwriter): a title, names and codes, weekend
// and holiday columns coloured, the rows' group underlines as borders, per-day counts and
// per-person totals as formulas so they follow edits made in the spreadsheet, each stored with
// the count it gives for programs that show stored values, the header row and the name column
// frozen, printing on A4 landscape one page wide with a thin cell grid.
#include "doc/RosterRecord.h"
#include "plan/RosterMonth.h"

#include <string>

// False with the reason (UTF-8) when the file cannot be written.
bool WriteRosterXlsx(const std::string& path, const RosterRecord& record, const RosterMonth& month,
                     std::string& error);
