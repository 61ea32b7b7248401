/*
 * Builds the rows of a month's roster export in Shift-JIS and joins them into text. RosterCsvRows
 * puts the header first, then the rows from AddStaffRows, then those from AddCountRows.
 * RosterCsvText converts field by field to UTF-8 only when that encoding is asked for. Names, day
 * codes and tally codes pass through csv::GuardFormula.
 */
#include "export/RosterCsv.h"

#include "doc/RosterRules.h"
#include "plan/PlanTallies.h"
#include "platform/SjisText.h"

namespace {

constexpr const char* kUtf8Mark = "\xEF\xBB\xBF";

csv::Row HeaderRow(const RosterMonth& month) {
    csv::Row row = {kCsvNameHeader};
    for (int day = 1; day <= month.days; ++day)
        row.push_back(DayHeading(month, day));
    for (std::string& field : row)
        field = sjis::FromUtf8(field);
    return row;
}

void AddStaffRows(const RosterRecord& record, const RosterMonth& month,
                  std::vector<csv::Row>& rows) {
    for (const StaffRow& staff : record.staff) {
        csv::Row row = {csv::GuardFormula(FieldText(staff.name))};
        // Guarding leaves an empty name empty, so rows without a name are dropped after the guard.
        if (row.front().empty())
            continue;
        for (int day = 1; day <= month.days; ++day)
            row.push_back(csv::GuardFormula(FieldText(staff.dayCode[day - 1])));
        rows.push_back(std::move(row));
    }
}

void AddCountRows(const RosterRecord& record, const RosterPlan& plan, const RosterMonth& month,
                  std::vector<csv::Row>& rows) {
    const PlanTallies tallies = ComputeTallies(record, plan, DayTypesOfMonth(month));
    rows.push_back({sjis::FromUtf8(kCsvCountsMark)});
    for (std::size_t code = 0; code < tallies.codes.size(); ++code) {
        csv::Row row = {csv::GuardFormula(tallies.codes[code])};
        for (int day = 1; day <= month.days; ++day)
            row.push_back(std::to_string(tallies.staffOnDuty[code][day - 1]));
        rows.push_back(std::move(row));
    }
}

} // namespace

std::string DayHeading(const RosterMonth& month, int day) {
    static const char* const weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    const int firstWeekday = FirstWeekdayOfMonth(month.year, month.month);
    // With the 1st on a Wednesday (3), day 5 gives (3 + 4) % 7 = 0, Sunday.
    return std::to_string(day) + "(" + weekdays[(firstWeekday + day - 1) % 7] + ")";
}

std::vector<csv::Row> RosterCsvRows(const RosterRecord& record, const RosterPlan& plan,
                                    const RosterMonth& month) {
    std::vector<csv::Row> rows = {HeaderRow(month)};
    AddStaffRows(record, month, rows);
    AddCountRows(record, plan, month, rows);
    return rows;
}

std::string RosterCsvText(const RosterRecord& record, const RosterPlan& plan,
                          const RosterMonth& month, CsvEncoding encoding) {
    std::vector<csv::Row> rows = RosterCsvRows(record, plan, month);
    if (encoding == CsvEncoding::Cp932)
        return csv::Write(rows);
    // Each field on its own: a lead byte cut at a field's end never joins the next field.
    for (csv::Row& row : rows) {
        for (std::string& field : row)
            field = sjis::ToUtf8(field);
    }
    // The mark is prepended to the written text, so it appears only once, before the first record.
    return kUtf8Mark + csv::Write(rows);
}
