/*
 * Checks holidays::NameOf and holidays::OfMonth against lists of Japanese public holidays. Each
 * DateCase table is one parameterised suite; it expects a holiday's name or nullptr for an
 * ordinary day. The tables cover the equinox formula, substitute holidays, citizens' holidays,
 * one-time holidays, moved holidays and holidays changed over the years, and invalid dates.
 * WholeYear builds each year from OfMonth and compares it in order with the full list, so both the
 * names and the day order within each month count.
 */
#include "plan/JapaneseHolidays.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct DateCase {
    int year;
    int month;
    int day;
    const char* name; // nullptr: no holiday
};

// Lets gtest print a failing parameter as date and name instead of raw bytes.
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.year << '-' << c.month << '-' << c.day << ' ' << (c.name ? c.name : "(none)");
}

class HolidayName : public testing::TestWithParam<DateCase> {};

TEST_P(HolidayName, IsTheOfficialOne) {
    const DateCase& c = GetParam();
    const char* name = holidays::NameOf(c.year, c.month, c.day);
    // The message after EXPECT_EQ is built only when the check fails, and then name is not null,
    // so streaming it is fine.
    if (c.name == nullptr)
        EXPECT_EQ(name, nullptr) << name;
    else
        EXPECT_STREQ(name, c.name);
}

// The formula's day moves between the 20th and 21st (March) and the 22nd to 24th (September);
// before 1980 the leap-day term is truncated toward zero.
const DateCase kEquinoxes[] = {
    {2023, 3, 21, "春分の日"}, {2023, 3, 20, nullptr},    {2024, 3, 20, "春分の日"},
    {2024, 3, 21, nullptr},    {2025, 3, 20, "春分の日"}, {2025, 3, 21, nullptr},
    {1960, 3, 20, "春分の日"}, {1960, 3, 21, nullptr},    {1979, 3, 21, "春分の日"},
    {2012, 9, 22, "秋分の日"}, {2024, 9, 22, "秋分の日"}, {2025, 9, 23, "秋分の日"},
    {2025, 9, 22, nullptr},    {1975, 9, 24, "秋分の日"}, {1975, 9, 23, nullptr},
    {1979, 9, 24, "秋分の日"}, {1976, 9, 23, "秋分の日"}, {1948, 9, 23, "秋分の日"},
};
INSTANTIATE_TEST_SUITE_P(Equinoxes, HolidayName, testing::ValuesIn(kEquinoxes));

const DateCase kSubstitutes[] = {
    // 2/11 a Sunday before the amendment of 12 April 1973.
    {1973, 2, 12, nullptr},
    {1973, 4, 30, "振替休日"},
    // Substitutes come before citizens' holidays.
    {1987, 5, 4, "振替休日"},
    {1998, 5, 4, "振替休日"},
    // From 2007 over the holidays that follow: Sunday 5/4 then 5/5; Sunday 5/3 then 5/4, 5/5.
    {2008, 5, 6, "振替休日"},
    {2009, 5, 6, "振替休日"},
    {2019, 5, 6, "振替休日"},
    {2018, 12, 24, "振替休日"},
    {2024, 2, 12, "振替休日"},
    {2024, 9, 23, "振替休日"},
    {2021, 8, 9, "振替休日"},
    {2024, 9, 24, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Substitutes, HolidayName, testing::ValuesIn(kSubstitutes));

// 2009, 2015 and 2026 show the September case, where one day sits between 敬老の日 and 秋分の日. In 2020
// the 22nd is the equinox itself, so it is not a citizens' holiday.
const DateCase kCitizensHolidays[] = {
    // Before the amendment of 27 December 1985, and Sundays before 2007.
    {1985, 5, 4, nullptr},
    {1986, 5, 4, nullptr},
    {2003, 5, 4, nullptr},
    {1988, 5, 4, "国民の休日"},
    {2006, 5, 4, "国民の休日"},
    {2009, 9, 22, "国民の休日"},
    {2015, 9, 22, "国民の休日"},
    {2026, 9, 22, "国民の休日"},
    // Between 昭和の日, 天皇の即位の日 and 憲法記念日.
    {2019, 4, 30, "国民の休日"},
    {2019, 5, 2, "国民の休日"},
    {2020, 9, 22, "秋分の日"},
};
INSTANTIATE_TEST_SUITE_P(CitizensHolidays, HolidayName, testing::ValuesIn(kCitizensHolidays));

const DateCase kSpecialLaws[] = {
    {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
    {1989, 2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 10, 22, "即位礼正殿の儀"},
    {1989, 1, 7, nullptr},
    {2020, 7, 23, "海の日"},
    {2020, 7, 24, "スポーツの日"},
    {2020, 8, 10, "山の日"},
    {2020, 7, 20, nullptr},
    {2020, 8, 11, nullptr},
    {2020, 10, 12, nullptr},
    {2021, 7, 22, "海の日"},
    {2021, 7, 23, "スポーツの日"},
    {2021, 8, 8, "山の日"},
    {2021, 7, 19, nullptr},
    {2021, 8, 11, nullptr},
    {2021, 10, 11, nullptr},
};
INSTANTIATE_TEST_SUITE_P(SpecialLaws, HolidayName, testing::ValuesIn(kSpecialLaws));

// Each pair shows a holiday on both sides of a change: a day that stops being a holiday, a fixed
// date that becomes a Monday, a holiday that is renamed, or a holiday that is new.
const DateCase kChangesOverTheYears[] = {
    {1948, 11, 3, "文化の日"},      {1949, 1, 1, "元日"},           {1999, 1, 15, "成人の日"},
    {2000, 1, 15, nullptr},         {2000, 1, 10, "成人の日"},      {1966, 2, 11, nullptr},
    {1967, 2, 11, "建国記念の日"},  {1988, 4, 29, "天皇誕生日"},    {1989, 4, 29, "みどりの日"},
    {2006, 4, 29, "みどりの日"},    {2007, 4, 29, "昭和の日"},      {2007, 5, 4, "みどりの日"},
    {1988, 12, 23, nullptr},        {1989, 12, 23, "天皇誕生日"},   {2018, 12, 23, "天皇誕生日"},
    {2019, 12, 23, nullptr},        {2019, 2, 23, nullptr},         {2020, 2, 23, "天皇誕生日"},
    {1995, 7, 20, nullptr},         {1996, 7, 20, "海の日"},        {2003, 7, 20, nullptr},
    {2003, 7, 21, "海の日"},        {2015, 8, 11, nullptr},         {2016, 8, 11, "山の日"},
    {1965, 9, 15, nullptr},         {1966, 9, 15, "敬老の日"},      {2002, 9, 15, "敬老の日"},
    {2004, 9, 15, nullptr},         {2004, 9, 20, "敬老の日"},      {1966, 10, 10, "体育の日"},
    {2000, 10, 10, nullptr},        {2000, 10, 9, "体育の日"},      {2019, 10, 14, "体育の日"},
    {2022, 10, 10, "スポーツの日"}, {2099, 11, 23, "勤労感謝の日"},
};
INSTANTIATE_TEST_SUITE_P(ChangesOverTheYears, HolidayName, testing::ValuesIn(kChangesOverTheYears));

// These must give nullptr and not fail. Cases cover days before the first listed holidays in 1948,
// 2100, 29 February of a year that is not a leap year, months 0 and 13, days 0 and 257, and a
// negative year.
const DateCase kNoHoliday[] = {
    {2024, 6, 14, nullptr}, {1948, 5, 5, nullptr}, {1948, 1, 1, nullptr},   {1948, 7, 19, nullptr},
    {1947, 11, 3, nullptr}, {2100, 1, 1, nullptr}, {2023, 2, 29, nullptr},  {2024, 13, 1, nullptr},
    {2024, 0, 1, nullptr},  {2024, 1, 0, nullptr}, {2024, 1, 257, nullptr}, {-2024, 1, 1, nullptr},
};
INSTANTIATE_TEST_SUITE_P(NoHoliday, HolidayName, testing::ValuesIn(kNoHoliday));

// Lists a year as "MM-DD name" in calendar order, the form of the expected lists below. The
// eight-byte buffer fits the five characters and the terminating zero.
std::vector<std::string> HolidaysOfYear(int year) {
    std::vector<std::string> listed;
    for (int month = 1; month <= 12; ++month) {
        for (const holidays::Holiday& holiday : holidays::OfMonth(year, month)) {
            char date[8];
            std::snprintf(date, sizeof date, "%02d-%02d", month, holiday.day);
            listed.push_back(std::string(date) + " " + holiday.name);
        }
    }
    return listed;
}

struct YearCase {
    int year;
    std::vector<std::string> holidays;
};

void PrintTo(const YearCase& c, std::ostream* os) {
    *os << c.year;
}

class WholeYear : public testing::TestWithParam<YearCase> {};

TEST_P(WholeYear, MatchesThePublishedList) {
    // The lists are compared as vectors, so a missing, extra or out-of-order holiday fails the
    // test.
    EXPECT_EQ(HolidaysOfYear(GetParam().year), GetParam().holidays);
}

INSTANTIATE_TEST_SUITE_P(
    CabinetOfficeLists, WholeYear,
    testing::Values(
        YearCase{2019, {"01-01 元日",           "01-14 成人の日",   "02-11 建国記念の日",
                        "03-21 春分の日",       "04-29 昭和の日",   "04-30 国民の休日",
                        "05-01 天皇の即位の日", "05-02 国民の休日", "05-03 憲法記念日",
                        "05-04 みどりの日",     "05-05 こどもの日", "05-06 振替休日",
                        "07-15 海の日",         "08-11 山の日",     "08-12 振替休日",
                        "09-16 敬老の日",       "09-23 秋分の日",   "10-14 体育の日",
                        "10-22 即位礼正殿の儀", "11-03 文化の日",   "11-04 振替休日",
                        "11-23 勤労感謝の日"}},
        YearCase{2020,
                 {"01-01 元日", "01-13 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
                  "02-24 振替休日", "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日",
                  "05-04 みどりの日", "05-05 こどもの日", "05-06 振替休日", "07-23 海の日",
                  "07-24 スポーツの日", "08-10 山の日", "09-21 敬老の日", "09-22 秋分の日",
                  "11-03 文化の日", "11-23 勤労感謝の日"}},
        YearCase{2021,
                 {"01-01 元日", "01-11 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
                  "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日",
                  "05-05 こどもの日", "07-22 海の日", "07-23 スポーツの日", "08-08 山の日",
                  "08-09 振替休日", "09-20 敬老の日", "09-23 秋分の日", "11-03 文化の日",
                  "11-23 勤労感謝の日"}},
        YearCase{2024, {"01-01 元日",       "01-08 成人の日",   "02-11 建国記念の日",
                        "02-12 振替休日",   "02-23 天皇誕生日", "03-20 春分の日",
                        "04-29 昭和の日",   "05-03 憲法記念日", "05-04 みどりの日",
                        "05-05 こどもの日", "05-06 振替休日",   "07-15 海の日",
                        "08-11 山の日",     "08-12 振替休日",   "09-16 敬老の日",
                        "09-22 秋分の日",   "09-23 振替休日",   "10-14 スポーツの日",
                        "11-03 文化の日",   "11-04 振替休日",   "11-23 勤労感謝の日"}},
        YearCase{2025,
                 {"01-01 元日", "01-13 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
                  "02-24 振替休日", "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日",
                  "05-04 みどりの日", "05-05 こどもの日", "05-06 振替休日", "07-21 海の日",
                  "08-11 山の日", "09-15 敬老の日", "09-23 秋分の日", "10-13 スポーツの日",
                  "11-03 文化の日", "11-23 勤労感謝の日", "11-24 振替休日"}},
        YearCase{2026,
                 {"01-01 元日", "01-12 成人の日", "02-11 建国記念の日", "02-23 天皇誕生日",
                  "03-20 春分の日", "04-29 昭和の日", "05-03 憲法記念日", "05-04 みどりの日",
                  "05-05 こどもの日", "05-06 振替休日", "07-20 海の日", "08-11 山の日",
                  "09-21 敬老の日", "09-22 国民の休日", "09-23 秋分の日", "10-12 スポーツの日",
                  "11-03 文化の日", "11-23 勤労感謝の日"}}));

TEST(HolidaysOfMonth, AreListedInDayOrder) {
    // 2019 gives six holidays in a row in May, with 国民の休日 on the 2nd and 振替休日 on the 6th, so order
    // and kinds are checked in one month.
    const std::vector<holidays::Holiday> may = holidays::OfMonth(2019, 5);
    std::vector<std::pair<int, std::string>> listed;
    for (const holidays::Holiday& holiday : may)
        listed.emplace_back(holiday.day, holiday.name);
    const std::vector<std::pair<int, std::string>> expected{
        {1, "天皇の即位の日"}, {2, "国民の休日"}, {3, "憲法記念日"},
        {4, "みどりの日"},     {5, "こどもの日"}, {6, "振替休日"}};
    EXPECT_EQ(listed, expected);
}

TEST(HolidaysOfMonth, EmptyForAMonthWithoutHolidaysAndForInvalidMonths) {
    EXPECT_TRUE(holidays::OfMonth(2024, 6).empty());
    EXPECT_TRUE(holidays::OfMonth(2024, 0).empty());
    EXPECT_TRUE(holidays::OfMonth(2024, 13).empty());
    // A month in 1948 before the first holiday of that year gives an empty list, just as the
    // invalid months 0 and 13 do.
    EXPECT_TRUE(holidays::OfMonth(1948, 5).empty());
}

} // namespace
