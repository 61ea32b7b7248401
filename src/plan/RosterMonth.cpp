/*
 * Works out which month a roster record is for and classes each of its days as weekday, Saturday
 * or Sunday-or-holiday. The overload without holiday days collects the month's public holidays and
 * passes their days to the overload that does the classing.
 */
#include "plan/RosterMonth.h"

#include "doc/CDateUtil.h"
#include "doc/RosterRules.h"
#include "plan/JapaneseHolidays.h"

#include <algorithm>
#include <string>

std::optional<RosterMonth> MonthOfRecord(const RosterRecord& record) {
    const std::string date = FieldText(record.dateText);
    // Fewer than six characters cannot hold the four year characters and two month characters read
    // below.
    if (date.size() < 6)
        return std::nullopt;
    const CDateUtil util;
    const int year = std::stoi(util.HexString2Dec(date.substr(0, 4), 2));
    const int month = std::stoi(util.HexString2Dec(date.substr(4, 2), 1));
    // A zero or out-of-range year or month gives no month rather than a calendar built on it.
    if (year < 1 || month < 1 || month > 12)
        return std::nullopt;
    return RosterMonth{year, month, util.GetDaysInMonth(year, month)};
}

std::vector<DayType> DayTypesOfMonth(const RosterMonth& month, std::span<const int> holidayDays) {
    constexpr int kSunday = 0;
    constexpr int kSaturday = 6;
    std::vector<DayType> types;
    const int firstWeekday = FirstWeekdayOfMonth(month.year, month.month);
    for (int day = 1; day <= month.days; ++day) {
        // Example: with the 1st on a Wednesday (3), day 4 gives (3 + 3) % 7 = 6, a Saturday.
        const int weekday = (firstWeekday + day - 1) % 7;
        // The holiday test comes before the Saturday test, so a holiday on a Saturday counts as
        // SundayOrHoliday.
        if (weekday == kSunday || std::ranges::find(holidayDays, day) != holidayDays.end())
            types.push_back(DayType::SundayOrHoliday);
        else
            types.push_back(weekday == kSaturday ? DayType::Saturday : DayType::Weekday);
    }
    return types;
}

std::vector<DayType> DayTypesOfMonth(const RosterMonth& month) {
    std::vector<int> holidayDays;
    for (const holidays::Holiday& holiday : holidays::OfMonth(month.year, month.month))
        holidayDays.push_back(holiday.day);
    return DayTypesOfMonth(month, holidayDays);
}
