#include "plan/JapaneseHolidays.h"

#include <array>
#include <chrono>

namespace holidays {
namespace {

namespace chr = std::chrono;
using namespace std::chrono_literals;

constexpr chr::year_month_day kActInForce = 1948y / chr::July / 20;
constexpr int kFirstYear = 1948;
constexpr int kLastYear = 2099; // the equinox formula holds no further
constexpr chr::year_month_day kSubstitutesFrom = 1973y / chr::April / 12;
constexpr chr::year_month_day kCitizensHolidaysFrom = 1985y / chr::December / 27;
// From 2007 a substitute goes to the next day that is not a holiday, not only to the Monday.
constexpr int kSubstituteSkipsHolidaysFrom = 2007;
constexpr const char* kSubstituteHoliday = "振替休日";
constexpr const char* kCitizensHoliday = "国民の休日";

enum class Kind { kFixed, kMonday, kVernalEquinox, kAutumnalEquinox };

struct Rule {
    unsigned month;
    Kind kind;
    unsigned value; // the day of a fixed holiday, which Monday of a Happy Monday holiday
    int firstYear;
    int lastYear;
    const char* name;
};

// 2020 and 2021 are left out where the Olympic laws moved the day (see kSpecialDays).
constexpr std::array<Rule, 26> kRules{{
    {1, Kind::kFixed, 1, kFirstYear, kLastYear, "元日"},
    {1, Kind::kFixed, 15, kFirstYear, 1999, "成人の日"},
    {1, Kind::kMonday, 2, 2000, kLastYear, "成人の日"},
    {2, Kind::kFixed, 11, 1967, kLastYear, "建国記念の日"},
    {2, Kind::kFixed, 23, 2020, kLastYear, "天皇誕生日"},
    {3, Kind::kVernalEquinox, 0, kFirstYear, kLastYear, "春分の日"},
    {4, Kind::kFixed, 29, kFirstYear, 1988, "天皇誕生日"},
    {4, Kind::kFixed, 29, 1989, 2006, "みどりの日"},
    {4, Kind::kFixed, 29, 2007, kLastYear, "昭和の日"},
    {5, Kind::kFixed, 3, kFirstYear, kLastYear, "憲法記念日"},
    {5, Kind::kFixed, 4, 2007, kLastYear, "みどりの日"},
    {5, Kind::kFixed, 5, kFirstYear, kLastYear, "こどもの日"},
    {7, Kind::kFixed, 20, 1996, 2002, "海の日"},
    {7, Kind::kMonday, 3, 2003, 2019, "海の日"},
    {7, Kind::kMonday, 3, 2022, kLastYear, "海の日"},
    {8, Kind::kFixed, 11, 2016, 2019, "山の日"},
    {8, Kind::kFixed, 11, 2022, kLastYear, "山の日"},
    {9, Kind::kFixed, 15, 1966, 2002, "敬老の日"},
    {9, Kind::kMonday, 3, 2003, kLastYear, "敬老の日"},
    {9, Kind::kAutumnalEquinox, 0, kFirstYear, kLastYear, "秋分の日"},
    {10, Kind::kFixed, 10, 1966, 1999, "体育の日"},
    {10, Kind::kMonday, 2, 2000, 2019, "体育の日"},
    {10, Kind::kMonday, 2, 2022, kLastYear, "スポーツの日"},
    {11, Kind::kFixed, 3, kFirstYear, kLastYear, "文化の日"},
    {11, Kind::kFixed, 23, kFirstYear, kLastYear, "勤労感謝の日"},
    {12, Kind::kFixed, 23, 1989, 2018, "天皇誕生日"},
}};

struct SpecialDay {
    chr::year_month_day date;
    const char* name;
};

// Days of the special laws; they count as national holidays for substitutes and for the
// citizens' holiday, which is what makes 2019-04-30 and 2019-05-02 holidays.
constexpr std::array<SpecialDay, 12> kSpecialDays{{
    {1959y / chr::April / 10, "皇太子明仁親王の結婚の儀"},
    {1989y / chr::February / 24, "昭和天皇の大喪の礼"},
    {1990y / chr::November / 12, "即位礼正殿の儀"},
    {1993y / chr::June / 9, "皇太子徳仁親王の結婚の儀"},
    {2019y / chr::May / 1, "天皇の即位の日"},
    {2019y / chr::October / 22, "即位礼正殿の儀"},
    {2020y / chr::July / 23, "海の日"},
    {2020y / chr::July / 24, "スポーツの日"},
    {2020y / chr::August / 10, "山の日"},
    {2021y / chr::July / 22, "海の日"},
    {2021y / chr::July / 23, "スポーツの日"},
    {2021y / chr::August / 8, "山の日"},
}};

// The approximation used for the published equinox days, valid from 1900 to 2099, in
// millionths of a day so that no floating-point rounding can move a day.
unsigned EquinoxDay(int year, long long base1900, long long base1980) {
    const bool early = year < 1980;
    // Truncated toward zero, as the formula is written.
    const long long leapDays = (year - (early ? 1983 : 1980)) / 4;
    const long long micro = (early ? base1900 : base1980) + 242194LL * (year - 1980);
    return static_cast<unsigned>((micro - 1000000LL * leapDays) / 1000000LL);
}

unsigned NthMonday(int year, unsigned month, unsigned n) {
    const chr::year_month_weekday monday{chr::year{year}, chr::month{month},
                                         chr::weekday_indexed{chr::Monday, n}};
    return static_cast<unsigned>(chr::year_month_day{chr::sys_days{monday}}.day());
}

unsigned DayOfRule(const Rule& rule, int year) {
    switch (rule.kind) {
    case Kind::kMonday:
        return NthMonday(year, rule.month, rule.value);
    case Kind::kVernalEquinox:
        return EquinoxDay(year, 20835700, 20843100);
    case Kind::kAutumnalEquinox:
        return EquinoxDay(year, 23258800, 23248800);
    case Kind::kFixed:
        break;
    }
    return rule.value;
}

bool InAct(const chr::year_month_day& date) {
    return date >= kActInForce && static_cast<int>(date.year()) <= kLastYear;
}

// A 国民の祝日 proper: a day of the Act or of a special law, not a substitute.
const char* NationalHolidayName(const chr::year_month_day& date) {
    if (!InAct(date))
        return nullptr;
    for (const SpecialDay& special : kSpecialDays) {
        if (special.date == date)
            return special.name;
    }
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto day = static_cast<unsigned>(date.day());
    for (const Rule& rule : kRules) {
        if (rule.month == month && year >= rule.firstYear && year <= rule.lastYear &&
            DayOfRule(rule, year) == day)
            return rule.name;
    }
    return nullptr;
}

bool IsNationalHoliday(chr::sys_days day) {
    return NationalHolidayName(chr::year_month_day{day}) != nullptr;
}

bool IsSubstituteHoliday(chr::sys_days day) {
    const bool skipsHolidays =
        static_cast<int>(chr::year_month_day{day}.year()) >= kSubstituteSkipsHolidaysFrom;
    for (chr::sys_days before = day - chr::days{1};
         chr::year_month_day{before} >= kSubstitutesFrom && IsNationalHoliday(before);
         before -= chr::days{1}) {
        if (chr::weekday{before} == chr::Sunday)
            return true;
        if (!skipsHolidays)
            return false;
    }
    return false;
}

// A day between two national holidays; before 2007 a Sunday stayed a plain Sunday.
bool IsCitizensHoliday(chr::sys_days day) {
    const chr::year_month_day date{day};
    if (date < kCitizensHolidaysFrom)
        return false;
    if (static_cast<int>(date.year()) < kSubstituteSkipsHolidaysFrom &&
        chr::weekday{day} == chr::Sunday)
        return false;
    return IsNationalHoliday(day - chr::days{1}) && IsNationalHoliday(day + chr::days{1});
}

const char* NameOfDate(const chr::year_month_day& date) {
    if (!InAct(date))
        return nullptr;
    if (const char* name = NationalHolidayName(date))
        return name;
    if (IsSubstituteHoliday(chr::sys_days{date}))
        return kSubstituteHoliday;
    if (IsCitizensHoliday(chr::sys_days{date}))
        return kCitizensHoliday;
    return nullptr;
}

} // namespace

const char* NameOf(int year, int month, int day) {
    // chrono's year, month and day keep only a few bits: check the ranges before building one.
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31)
        return nullptr;
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day)}};
    return date.ok() ? NameOfDate(date) : nullptr;
}

std::vector<Holiday> OfMonth(int year, int month) {
    std::vector<Holiday> holidays;
    for (int day = 1; day <= 31; ++day) {
        if (const char* name = NameOf(year, month, day))
            holidays.push_back({day, name});
    }
    return holidays;
}

} // namespace holidays
