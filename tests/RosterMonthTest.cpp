/*
 * Checks how a month is read from the record's date text and how each day of a month is classed.
 * The date text is hexadecimal: four digits of year, then two of month. For example, 07EA0201 is
 * 2026, month 2. The month carries its day count, which is 29 for February 2000 as a leap year.
 * Text that is empty, lacks a month, or has month 0 or 13 gives no month.
 */
#include "plan/RosterMonth.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(MonthOfRecord, ReadsTheHexadecimalDateText) {
    struct Case {
        const char* dateText;
        std::optional<RosterMonth> month;
    };
    const Case cases[] = {
        {"07EA0201", RosterMonth{2026, 2, 28}},
        {"07D00201", RosterMonth{2000, 2, 29}},
        {"07EA0C1F", RosterMonth{2026, 12, 31}},
        {"07EA04", RosterMonth{2026, 4, 30}},
        {"", std::nullopt},
        {"07EA", std::nullopt},
        {"07EA0D01", std::nullopt},
        {"07EA0001", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each case starts from its own record.
        auto record = std::make_unique<RosterRecord>();
        StoreFieldText(record->dateText, c.dateText);
        EXPECT_EQ(MonthOfRecord(*record), c.month) << c.dateText;
    }
}

TEST(DayTypesOfMonth, SundaysAndHolidaysBeforeSaturdays) {
    // February 2026 starts on a Sunday; the 7th is a Saturday made a holiday here.
    const int holidays[] = {7, 11};
    const std::vector<DayType> types = DayTypesOfMonth({2026, 2, 28}, holidays);
    ASSERT_EQ(types.size(), 28u);
    // Day 7 shows that the holiday list outranks Saturday; the 14th and 28th are unlisted
    // Saturdays, and the 8th is an ordinary Sunday.
    const std::pair<int, DayType> expected[] = {
        {1, DayType::SundayOrHoliday}, {2, DayType::Weekday},
        {6, DayType::Weekday},         {7, DayType::SundayOrHoliday},
        {8, DayType::SundayOrHoliday}, {11, DayType::SundayOrHoliday},
        {12, DayType::Weekday},        {14, DayType::Saturday},
        {28, DayType::Saturday},
    };
    // The vector is indexed by day minus one.
    for (const auto& [day, type] : expected)
        EXPECT_EQ(types[static_cast<std::size_t>(day - 1)], type) << "day " << day;
}

} // namespace
