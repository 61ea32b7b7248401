#pragma once
// The report of a roster's month: the month and its holidays, how many staff hold each duty each
// day, each person's duties, days off and hours, the ward's hours against the 72-hour rule, and
// the rules the roster breaks. As one JSON object or as a plain table for a terminal; UTF-8.
#include "doc/RosterRecord.h"
#include "plan/JapaneseHolidays.h"
#include "plan/PlanTallies.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class RosterReport {
public:
    // Nothing when the record's date names no month (a new roster's date is empty).
    static std::optional<RosterReport> Of(const RosterRecord& record, const RosterPlan& plan);

    // "month", "days", "counts", "staff", "ward", then the check's "penalty", "hard" and
    // "violations", in that order, codes in the duty table's order.
    nlohmann::ordered_json ToJson() const;
    std::string ToText() const;
    // The broken rules, hard ones first, one a line, then their sum.
    std::string CheckText() const;
    const CheckResult& Check() const { return m_check; }

private:
    RosterReport(const RosterRecord& record, const RosterPlan& plan, const RosterMonth& month);

    nlohmann::ordered_json DaysJson() const;
    nlohmann::ordered_json CountsJson() const;
    nlohmann::ordered_json StaffJson() const;
    nlohmann::ordered_json WardJson() const;
    std::string MonthText() const;
    std::string CountsText() const;
    std::string StaffText() const;
    std::string WardText() const;
    nlohmann::ordered_json ViolationsJson() const;
    const char* HolidayOn(int day) const;
    int WeekdayOf(int day) const;
    // The place in m_tallies.staff of a named row.
    std::size_t PlaceOfRow(int row) const;

    RosterMonth m_month;
    std::vector<holidays::Holiday> m_holidays;
    PlanTallies m_tallies;
    CheckResult m_check;
    std::vector<std::string> m_names;     // Shift-JIS, one per m_tallies.staff
    std::vector<std::size_t> m_usedCodes; // places in m_tallies.codes held on some day
    int m_firstWeekday = 0;               // of the 1st, 0 = Sunday
};
