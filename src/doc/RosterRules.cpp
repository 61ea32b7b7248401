/*
 * Keeps the roster record's rules for inserting and deleting staff rows and duty entries. It also
 * builds the day-cell drop-down and the duty legend from the duty table, and finds a month's first
 * weekday. Rows and duty entries are fixed-size arrays of plain bytes, so a shift is a memmove of
 * the tail followed by a zero fill of the freed slot. Numbers outside 1 to kStaffRows are ignored
 * before any index is formed.
 */
#include "doc/RosterRules.h"

#include <cstring>

namespace {

constexpr std::size_t kLegendLimit = 200;

bool IsRowNumber(int row) {
    return row >= 1 && row <= kStaffRows;
}

// Shifts the entries of one duty-table column: those after 'entry' up (delete), or those from
// 'entry' on down (insert), clearing the entry that is freed.
template <typename Entry>
void DeleteFromColumn(Entry (&column)[kDutyEntries], int entry) {
    const auto index = static_cast<std::size_t>(entry - 1);
    std::memmove(&column[index], &column[index + 1], sizeof(Entry) * (kDutyEntries - 1 - index));
    std::memset(&column[kDutyEntries - 1], 0, sizeof(Entry));
}

// Insert moves the entries from 'entry' on one place toward the end, so the last entry is
// overwritten and lost; for entry 1 of 80, 79 entries move.
template <typename Entry>
void InsertIntoColumn(Entry (&column)[kDutyEntries], int entry) {
    const auto index = static_cast<std::size_t>(entry - 1);
    std::memmove(&column[index + 1], &column[index], sizeof(Entry) * (kDutyEntries - 1 - index));
    std::memset(&column[index], 0, sizeof(Entry));
}

// An entry is one value in each of the six columns.
template <typename Action>
void ForEachDutyColumn(DutyTable& duty, Action action) {
    action(duty.abbrev);
    action(duty.name);
    action(duty.work);
    action(duty.remarks);
    action(duty.printPage);
    action(duty.underline);
}

} // namespace

std::string BuildDayColumnList(const DutyTable& duty) {
    // The leading blank item lets a cell be emptied from the list. Empty abbreviations still add
    // an item, so abbreviations A and B give " |A|B||..." with one item per entry.
    std::string list = " ";
    for (const auto& abbrev : duty.abbrev) {
        list += '|';
        list += FieldText(abbrev);
    }
    return list;
}

std::string BuildDutyLegend(const DutyTable& duty) {
    if (FieldText(duty.abbrev[0]).empty())
        return sjis::FromUtf8("＜勤務名称は定義されていません。＞");
    std::string legend;
    for (int i = 0; i < kDutyEntries; ++i) {
        const std::string abbrev = FieldText(duty.abbrev[i]);
        if (abbrev.empty())
            break;
        legend += abbrev + ":" + FieldText(duty.name[i]) + " ";
        // The size is checked after appending, so the entry that crosses the limit is kept whole
        // before the suffix.
        if (legend.size() > kLegendLimit) {
            legend += sjis::FromUtf8("...省略");
            break;
        }
    }
    return legend;
}

void DeleteStaffRow(RosterRecord& record, int row) {
    if (!IsRowNumber(row))
        return;
    // Deleting row 3 moves rows 4 to 80 up by one (77 rows), then zeroes the last row; memmove is
    // needed because the ranges overlap.
    const auto index = static_cast<std::size_t>(row - 1);
    std::memmove(&record.staff[index], &record.staff[index + 1],
                 sizeof(StaffRow) * (kStaffRows - 1 - index));
    std::memset(&record.staff[kStaffRows - 1], 0, sizeof(StaffRow));
}

void InsertStaffRow(RosterRecord& record, int row) {
    if (!IsRowNumber(row))
        return;
    const auto index = static_cast<std::size_t>(row - 1);
    std::memmove(&record.staff[index + 1], &record.staff[index],
                 sizeof(StaffRow) * (kStaffRows - 1 - index));
    std::memset(&record.staff[index], 0, sizeof(StaffRow));
}

void DeleteDutyEntry(DutyTable& duty, int entry) {
    if (!IsRowNumber(entry))
        return;
    ForEachDutyColumn(duty, [entry](auto& column) { DeleteFromColumn(column, entry); });
}

void InsertDutyEntry(DutyTable& duty, int entry) {
    if (!IsRowNumber(entry))
        return;
    ForEachDutyColumn(duty, [entry](auto& column) { InsertIntoColumn(column, entry); });
}

int FirstWeekdayOfMonth(int year, int month) {
    // Sakamoto's method; months before March count in the previous year.
    static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 1 || month > 12)
        return 0;
    // January 2025 is counted as year 2024; the + 1 is the day of the month, always the 1st.
    const int y = month < 3 ? year - 1 : year;
    const int weekday = (y + y / 4 - y / 100 + y / 400 + kMonthOffset[month - 1] + 1) % 7;
    // C++ % keeps the sign of the dividend, so a negative year can give a negative remainder;
    // adding 7 brings it into 0 to 6.
    return weekday < 0 ? weekday + 7 : weekday;
}

void ClearSpaceOnlyDayCodes(RosterRecord& record) {
    // Cells whose first byte is already zero are left alone; a space-only cell is zeroed over its
    // full size, not just at its first byte.
    for (StaffRow& row : record.staff)
        for (auto& cell : row.dayCode)
            if (cell[0] != '\0' && DayCodeText(FieldText(cell)).empty())
                std::memset(cell, 0, sizeof cell);
}
