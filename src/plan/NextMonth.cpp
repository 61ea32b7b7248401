/*
 * Builds the following month's record and plan from the current ones. The record starts zeroed and
 * takes only the staff names, underlines, duty table and comment, so its day codes start blank.
 * The plan is copied whole, then loses the old month's per-day cover and requests, and each named
 * staff row carries its last kPreviousMonthDays codes as previousMonth.
 */
#include "plan/NextMonth.h"

#include <cstdio>
#include <cstring>

namespace {

// This is the largest year that the four hex digits of dateText hold, so HasNextMonth is false
// only after December of that year.
constexpr int kLastRecordYear = 0xFFFF;

void StoreFirstOfNextMonth(const RosterMonth& month, RosterRecord& next) {
    const int year = month.month == 12 ? month.year + 1 : month.year;
    const int nextMonth = month.month % 12 + 1;
    char date[sizeof next.dateText];
    // Year, month and day are written as hex digits: after December 2024 the text is "07E90101".
    std::snprintf(date, sizeof date, "%04X%02X%02X", year & 0xFFFF, nextMonth, 1);
    StoreFieldText(next.dateText, date);
}

std::vector<DutyCode> LastWeekOf(const StaffRow& row, const RosterMonth& month) {
    std::vector<DutyCode> tail;
    for (int day = month.days - static_cast<int>(kPreviousMonthDays) + 1; day <= month.days; ++day)
        tail.push_back(FieldText(row.dayCode[day - 1]));
    return tail;
}

} // namespace

bool HasNextMonth(const RosterMonth& month) {
    return month.month < 12 || month.year < kLastRecordYear;
}

void MakeNextMonthRecord(const RosterRecord& record, const RosterMonth& month, RosterRecord& next) {
    std::memset(&next, 0, sizeof next);
    next.version = kRecordVersion;
    StoreFirstOfNextMonth(month, next);
    for (int row = 0; row < kStaffRows; ++row) {
        std::memcpy(next.staff[row].name, record.staff[row].name, sizeof next.staff[row].name);
        next.staff[row].underline = record.staff[row].underline;
    }
    next.duty = record.duty;
    std::memcpy(next.comment, record.comment, sizeof next.comment);
}

RosterPlan MakeNextMonthPlan(const RosterRecord& record, const RosterPlan& plan,
                             const RosterMonth& month) {
    RosterPlan next = plan;
    for (auto& [code, cover] : next.cover)
        cover.byDay.clear();
    for (int row = 0; row < kStaffRows; ++row) {
        StaffPlan& staff = next.staff[row];
        staff.requests.clear();
        staff.previousMonth.clear();
        if (!FieldText(record.staff[row].name).empty())
            staff.previousMonth = LastWeekOf(record.staff[row], month);
    }
    return next;
}
