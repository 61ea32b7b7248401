#pragma once
// A roster's month as a table for spreadsheets: a header of 担当者 and each day as "1(月)",
// a row per named staff member with the codes, then under a row "人数" one row per duty code
// with how many staff hold it each day. Only the month's own days.
#include "doc/RosterRecord.h"
#include "export/CsvText.h"
#include "plan/RosterMonth.h"
#include "plan/RosterPlan.h"

#include <string>
#include <vector>

enum class CsvEncoding {
    Utf8,  // with a byte-order mark, which spreadsheets need to take it as UTF-8
    Cp932, // Shift-JIS as the record holds it, no mark
};

// The first cells of the header and of the row before the counts, as UTF-8.
inline constexpr const char* kCsvNameHeader = "担当者";
inline constexpr const char* kCsvCountsMark = "人数";

// A day's column heading, "1(月)", UTF-8.
std::string DayHeading(const RosterMonth& month, int day);

// Fields in Shift-JIS.
std::vector<csv::Row> RosterCsvRows(const RosterRecord& record, const RosterPlan& plan,
                                    const RosterMonth& month);

std::string RosterCsvText(const RosterRecord& record, const RosterPlan& plan,
                          const RosterMonth& month, CsvEncoding encoding);
