/*
 * Builds a month's report once, at construction, from the record and plan. It fixes the month, its
 * holidays and the weekday of the 1st. It then computes the tallies and the rule check from the
 * same day types, and keeps the staff names and the codes held on at least one day. The JSON and
 * text writers only read these members, each section in its own method. Text columns are measured
 * in terminal cells, counted as Shift-JIS bytes.
 */
#include "plan/RosterReport.h"

#include "doc/RosterRules.h"
#include "plan/DutyAttributes.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Texts built in steps: GCC 12 warns falsely (-Wrestrict) on a literal joined before a string.
template <typename... Parts> void Append(std::string& text, const Parts&... parts) {
    (text.append(parts), ...);
}

// Indexed by weekday with 0 as Sunday, the same numbering as m_firstWeekday, so WeekdayOf's
// results index it directly.
const char* const kWeekdayNames[7] = {"日", "月", "火", "水", "木", "金", "土"};

// Column widths in terminal cells.
constexpr std::size_t kLabelWidth = 6; // a code is at most four bytes
// Three cells fit a two-digit day, or a two-cell weekday name with one space before it.
constexpr std::size_t kDayWidth = 3;
constexpr std::size_t kRowWidth = 3;
constexpr std::size_t kNameWidth = 11; // ten bytes of name and a space
constexpr std::size_t kCountWidth = 5;
// The widest header in these columns, three double-byte characters, takes six of the nine cells.
constexpr std::size_t kHoursWidth = 9;

enum class Align { Left, Right };

// A terminal shows a Shift-JIS text in as many cells as it has bytes: single-byte characters,
// half-width kana included, take one cell, double-byte ones two.
std::size_t CellsOf(const std::string& utf8) {
    // Converted to Shift-JIS, the byte count equals the cell count: "日" takes two cells, "12" two.
    return sjis::FromUtf8(utf8).size();
}

std::string Padded(const std::string& utf8, std::size_t width, Align align) {
    const std::size_t cells = CellsOf(utf8);
    // A text as wide as the width or wider gets no padding and is not cut, so an overlong name
    // pushes the rest of its line to the right.
    const std::string padding(cells < width ? width - cells : 0, ' ');
    return align == Align::Left ? utf8 + padding : padding + utf8;
}

std::string Padded(int number, std::size_t width) {
    return Padded(std::to_string(number), width, Align::Right);
}

std::string Utf8(const std::string& sjisText) {
    return sjis::ToUtf8(sjisText);
}

} // namespace

// A record whose date names no month gets no report, since the tallies and the check need the
// month's days and weekdays.
std::optional<RosterReport> RosterReport::Of(const RosterRecord& record, const RosterPlan& plan) {
    const std::optional<RosterMonth> month = MonthOfRecord(record);
    if (!month)
        return std::nullopt;
    return RosterReport(record, plan, *month);
}

RosterReport::RosterReport(const RosterRecord& record, const RosterPlan& plan,
                           const RosterMonth& month)
    : m_month(month), m_holidays(holidays::OfMonth(month.year, month.month)),
      m_firstWeekday(FirstWeekdayOfMonth(month.year, month.month)) {
    // Tallies and check are given the same day types, so both treat the same days as holidays.
    const std::vector<DayType> dayTypes = DayTypesOfMonth(month);
    m_tallies = ComputeTallies(record, plan, dayTypes);
    m_check = CheckRoster(record, plan, dayTypes, m_firstWeekday);
    // Tally rows count from 1, hence row - 1 into the record's staff; m_names stays aligned, entry
    // by entry, with m_tallies.staff.
    for (const StaffTally& staff : m_tallies.staff)
        m_names.push_back(FieldText(record.staff[staff.row - 1].name));
    for (std::size_t code = 0; code < m_tallies.codes.size(); ++code) {
        const auto& perDay = m_tallies.staffOnDuty[code];
        // A code is used when some entry of its per-day counts is above zero; unused codes get no
        // column and no key in any section.
        if (std::any_of(perDay.begin(), perDay.end(), [](int count) { return count > 0; }))
            m_usedCodes.push_back(code);
    }
}

const char* RosterReport::HolidayOn(int day) const {
    // The first holiday on that day, or null when there is none.
    const auto holiday = std::ranges::find(m_holidays, day, &holidays::Holiday::day);
    return holiday == m_holidays.end() ? nullptr : holiday->name;
}

int RosterReport::WeekdayOf(int day) const {
    // Example: with the 1st on a Friday (5), day 10 gives (5 + 9) % 7 = 0, a Sunday.
    return (m_firstWeekday + day - 1) % 7;
}

std::size_t RosterReport::PlaceOfRow(int row) const {
    // When the row is not among the tallied staff, the result equals m_tallies.staff.size().
    const auto staff = std::ranges::find(m_tallies.staff, row, &StaffTally::row);
    return static_cast<std::size_t>(staff - m_tallies.staff.begin());
}

json RosterReport::ToJson() const {
    // ordered_json keeps insertion order, so the keys come out in the order they are set here.
    json report;
    report["month"] = {{"year", m_month.year}, {"month", m_month.month}, {"days", m_month.days}};
    report["days"] = DaysJson();
    report["counts"] = CountsJson();
    report["staff"] = StaffJson();
    report["ward"] = WardJson();
    report["penalty"] = m_check.penalty;
    report["hard"] = m_check.hardViolations;
    report["violations"] = ViolationsJson();
    return report;
}

json RosterReport::ViolationsJson() const {
    json violations = json::array();
    for (const Violation& violation : m_check.violations) {
        json days = json::array();
        // Both ends are inclusive; a rule reaching into the previous month lists day 0 or lower,
        // as Violation numbers them.
        for (int day = violation.firstDay; day <= violation.lastDay; ++day)
            days.push_back(day);
        // A cover violation carries row 0 and gets an empty rows array; a row's violation gets a
        // one-element array.
        violations.push_back({{"kind", ViolationKindName(violation.kind)},
                              {"rows", violation.row == 0 ? json::array() : json::array({violation.row})},
                              {"days", days},
                              {"hard", violation.hard},
                              {"weight", violation.weight},
                              {"amount", violation.amount},
                              {"penalty", violation.Penalty()},
                              {"message", sjis::ToUtf8(violation.message)}});
    }
    return violations;
}

std::string RosterReport::CheckText() const {
    std::string text;
    // Two passes: hard violations first, then soft ones, each in the check's own order. Hard lines
    // are tagged; soft lines show weight times amount.
    for (const bool hard : {true, false}) {
        for (const Violation& violation : m_check.violations) {
            if (violation.hard != hard)
                continue;
            if (hard)
                Append(text, "[必須] ");
            else
                Append(text, "[", std::to_string(violation.Penalty()), "] ");
            Append(text, sjis::ToUtf8(violation.message), "\n");
        }
    }
    // The closing totals come from the check itself and are not recounted from the lines above.
    Append(text, "必須の違反 ", std::to_string(m_check.hardViolations), " 件、ペナルティ ",
           std::to_string(m_check.penalty), "\n");
    return text;
}

json RosterReport::DaysJson() const {
    json days = json::array();
    for (int day = 1; day <= m_month.days; ++day) {
        const char* holiday = HolidayOn(day);
        days.push_back({{"day", day},
                        {"weekday", kWeekdayNames[WeekdayOf(day)]},
                        {"holiday", holiday ? json(holiday) : json(nullptr)}});
    }
    return days;
}

json RosterReport::CountsJson() const {
    json counts = json::object();
    for (const std::size_t code : m_usedCodes) {
        const auto& perDay = m_tallies.staffOnDuty[code];
        // Each used code keys its first m_tallies.days per-day counts, day 1 first.
        counts[Utf8(m_tallies.codes[code])] =
            std::vector<int>(perDay.begin(), perDay.begin() + m_tallies.days);
    }
    return counts;
}

json RosterReport::StaffJson() const {
    json staff = json::array();
    for (std::size_t person = 0; person < m_tallies.staff.size(); ++person) {
        const StaffTally& tally = m_tallies.staff[person];
        json counts = json::object();
        // A person gets a key for every used code, a count of zero included.
        for (const std::size_t code : m_usedCodes)
            counts[Utf8(m_tallies.codes[code])] = tally.counts[code];
        staff.push_back({{"row", tally.row},
                         {"name", Utf8(m_names[person])},
                         {"counts", std::move(counts)},
                         {"daysOff", tally.daysOff},
                         {"workedMinutes", tally.workedMinutes},
                         {"nightMinutes", tally.nightMinutes},
                         {"takesNights", tally.takesNights}});
    }
    return staff;
}

json RosterReport::WardJson() const {
    return {{"workedMinutes", m_tallies.wardWorkedMinutes},
            {"nightWorkers", m_tallies.nightWorkers},
            {"averageNightMinutes", m_tallies.averageNightMinutes},
            {"nightMinutesLimit", kNightMinutesLimit},
            {"rowsOverNightLimit", m_tallies.rowsOverNightLimit}};
}

std::string RosterReport::ToText() const {
    // Each section ends in a newline, so the added "\n" leaves one blank line between sections.
    return MonthText() + "\n" + CountsText() + "\n" + StaffText() + "\n" + WardText();
}

std::string RosterReport::MonthText() const {
    std::string text;
    Append(text, "勤務表 ", std::to_string(m_month.year), "年", std::to_string(m_month.month), "月 (",
           std::to_string(m_month.days), "日)\n祝日:");
    for (const holidays::Holiday& holiday : m_holidays)
        Append(text, " ", std::to_string(holiday.day), "日(", kWeekdayNames[WeekdayOf(holiday.day)],
               ") ", holiday.name);
    // A month without holidays gets " なし" after the label, so the line is never left bare.
    return text + (m_holidays.empty() ? " なし\n" : "\n");
}

std::string RosterReport::CountsText() const {
    // Both header lines open with the same six-cell label column as the count rows, so day columns
    // line up under each other.
    std::string days = Padded("日", kLabelWidth, Align::Left);
    std::string weekdays = Padded("曜日", kLabelWidth, Align::Left);
    for (int day = 1; day <= m_month.days; ++day) {
        days += Padded(day, kDayWidth);
        weekdays += Padded(kWeekdayNames[WeekdayOf(day)], kDayWidth, Align::Right);
    }
    std::string text = "勤務別の人数\n" + days + "\n" + weekdays + "\n";
    for (const std::size_t code : m_usedCodes) {
        text += Padded(Utf8(m_tallies.codes[code]), kLabelWidth, Align::Left);
        for (int day = 0; day < m_tallies.days; ++day)
            text += Padded(m_tallies.staffOnDuty[code][static_cast<std::size_t>(day)], kDayWidth);
        text += "\n";
    }
    return text;
}

std::string RosterReport::StaffText() const {
    // The header and each person's line use the same columns in the same order and widths: row,
    // name, one per used code, then days off and the two hour totals.
    std::string text = "担当者別\n" + Padded("行", kRowWidth, Align::Right) + " " +
                       Padded("氏名", kNameWidth, Align::Left);
    for (const std::size_t code : m_usedCodes)
        text += Padded(Utf8(m_tallies.codes[code]), kCountWidth, Align::Right);
    // Days off is a plain count, but it shares the hour columns' width.
    text += Padded("休日数", kHoursWidth, Align::Right) +
            Padded("勤務時間", kHoursWidth, Align::Right) +
            Padded("夜勤時間", kHoursWidth, Align::Right) + "\n";
    for (std::size_t person = 0; person < m_tallies.staff.size(); ++person) {
        const StaffTally& tally = m_tallies.staff[person];
        text += Padded(tally.row, kRowWidth) + " " +
                Padded(Utf8(m_names[person]), kNameWidth, Align::Left);
        for (const std::size_t code : m_usedCodes)
            text += Padded(tally.counts[code], kCountWidth);
        text += Padded(tally.daysOff, kHoursWidth) +
                Padded(MinutesAsHours(tally.workedMinutes), kHoursWidth, Align::Right) +
                Padded(MinutesAsHours(tally.nightMinutes), kHoursWidth, Align::Right) + "\n";
    }
    return text;
}

std::string RosterReport::WardText() const {
    std::string text;
    // The average is rounded to the nearest whole minute before it is shown as hours; for example,
    // 4321.6 becomes 4322.
    Append(text, "病棟: 勤務時間 計 ", MinutesAsHours(m_tallies.wardWorkedMinutes), ", 夜勤時間の平均 ",
           MinutesAsHours(static_cast<int>(std::lround(m_tallies.averageNightMinutes))), " (夜勤者 ",
           std::to_string(m_tallies.nightWorkers), "人, 上限 ", MinutesAsHours(kNightMinutesLimit),
           ")\n72時間を超える夜勤:");
    for (const int row : m_tallies.rowsOverNightLimit) {
        // Rows over the limit are found by row number, to reach the person's name and night
        // minutes.
        const std::size_t person = PlaceOfRow(row);
        Append(text, " ", std::to_string(row), " ", Utf8(m_names[person]), " ",
               MinutesAsHours(m_tallies.staff[person].nightMinutes));
    }
    return text + (m_tallies.rowsOverNightLimit.empty() ? " なし\n" : "\n");
}
