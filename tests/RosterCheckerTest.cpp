/*
 * Checks CheckRoster against a February 2027 ward built in the fixture. RuleKindTest breaks each
 * listed rule kind once and then keeps it, checking every field of the single violation as well as
 * the totals. The plain tests cover month edges, previous-month tails, weekends, per-day cover,
 * unknown codes and totals. DayOffKindTest repeats six rosters with a blank day, 休 and 有 in turn
 * as the day off. Each test first sets plan rules and codes on the fixture's record and plan, then
 * calls Check, which passes them on with the month's day types and first weekday.
 */
#include "plan/RosterChecker.h"

#include "RecordFixture.h"
#include "plan/RosterMonth.h"
#include "platform/SjisText.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Weekdays count from Sunday as 0, as kSunday shows below; 1 February 2027 is a Monday.
constexpr int kMonday = 1;
// The weight is 1, but a hard violation adds nothing to the penalty; it counts in hardViolations
// instead.
constexpr Strength kHard{true, 1};

Strength Soft(int weight) {
    return {false, weight};
}

Limit LimitOf(int value, Strength strength = kHard) {
    return {value, strength, ""};
}

// February 2027: 28 days, the 1st a Monday, weekends on the 6th and 7th, 13th and 14th, ...
// Row 1 is 佐藤 花子 with a blank month; rows 3 and 4 are named, row 2 is not.
class RosterCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts from an all-zero record, so days and rows not set below are blank.
        std::memset(record.get(), 0, sizeof(RosterRecord));
        StoreFieldText(record->dateText, "07EB0201");
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
        SetDuty(*record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", ""});
        SetDuty(*record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
        SetStaffName(*record, 1, Sjis("佐藤 花子"));
        // Rows 3 and 4 get plain ASCII names. Row 2 stays unnamed, and unnamed rows are not
        // checked as staff.
        SetStaffName(*record, 3, "B");
        SetStaffName(*record, 4, "C");
        // There are no holidays. A test that swaps types for another month must also pass that
        // month's first weekday to Check.
        types = DayTypesOfMonth({2027, 2, 28}, {});
    }

public:
    // The code on each day from firstDay on; "" leaves a day blank.
    void Codes(int row, int firstDay, std::initializer_list<const char*> codes) {
        int day = firstDay;
        for (const char* code : codes)
            SetDayCode(*record, row, day++, Sjis(code));
    }
    void Fill(int row, int firstDay, int lastDay, const char* code) {
        for (int day = firstDay; day <= lastDay; ++day)
            SetDayCode(*record, row, day, Sjis(code));
    }
    // Row 1 is plan.staff[0], matching the record's rows.
    StaffPlan& Staff(int row) { return plan.staff[static_cast<std::size_t>(row - 1)]; }
    // The last code pushed is the day before the 1st, which the checker numbers 0; the code before
    // it is day -1.
    void Tail(int row, std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            Staff(row).previousMonth.push_back(Sjis(code));
    }
    CheckResult Check(int firstWeekday = kMonday) const {
        return CheckRoster(*record, plan, types, firstWeekday);
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    std::vector<DayType> types;
};

// breakRule must leave exactly this one violation, and keepRule then removes it without undoing
// the rest of breakRule.
struct RuleCase {
    const char* name;
    std::function<void(RosterCheckerTest&)> breakRule;
    std::function<void(RosterCheckerTest&)> keepRule; // applied after breakRule
    ViolationKind kind;
    const char* kindName;
    // 0 for ward-wide cover, otherwise the 1-based row.
    int row;
    // Rules over the whole month report days 1 to 28.
    int firstDay;
    int lastDay;
    const char* duty; // UTF-8
    Strength strength;
    // How far past the limit the roster goes; a soft penalty is weight × amount.
    int amount;
    const char* message; // UTF-8
};

const RuleCase kRuleCases[] = {
    {"CoverUnder",
     [](RosterCheckerTest& t) {
         // byDay is indexed by day number, so only the 12th needs three on 夜. Row 1 alone gives 1
         // of 3, which makes the amount 2 and the penalty 20.
         t.plan.cover[Sjis("夜")].byDay[12].required = LimitOf(3, Soft(10));
         t.Codes(1, 12, {"夜"});
     },
     [](RosterCheckerTest& t) {
         t.Codes(3, 12, {"夜"});
         t.Codes(4, 12, {"夜"});
     },
     ViolationKind::CoverUnder, "cover-under", 0, 12, 12, "夜", Soft(10), 2,
     "12日 夜: 1人 (必要 3人)"},
    {"CoverOver",
     [](RosterCheckerTest& t) {
         // The 6th is the first Saturday; two people on 日 against a maximum of 1 gives an amount
         // of 1.
         t.plan.cover[Sjis("日")].byDayType[static_cast<int>(DayType::Saturday)].maximum =
             LimitOf(1, Soft(5));
         t.Codes(1, 6, {"日"});
         t.Codes(3, 6, {"日"});
     },
     [](RosterCheckerTest& t) { t.Codes(3, 6, {""}); }, ViolationKind::CoverOver, "cover-over", 0,
     6, 6, "日", Soft(5), 1, "6日 日: 2人 (上限 1人)"},
    {"SuccessionForbidden",
     [](RosterCheckerTest& t) {
         t.plan.successions.push_back(
             {Sjis("夜"), Sjis("日"), SuccessionKind::Forbidden, kHard, ""});
         // 夜 on the 7th is followed by 日 on the 8th; keepRule turns the 8th into 明.
         t.Codes(1, 7, {"夜", "日"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 8, {"明"}); }, ViolationKind::SuccessionForbidden,
     "succession-forbidden", 1, 7, 8, "夜", kHard, 1, "佐藤 花子: 7日 夜 の翌日に 日"},
    {"SuccessionRequired",
     [](RosterCheckerTest& t) {
         t.plan.successions.push_back(
             {Sjis("夜"), Sjis("明"), SuccessionKind::Required, Soft(4), ""});
         // 夜 on the 27th is followed by 日 on the 28th, the month's last day, so the pair lies
         // inside the month.
         t.Codes(1, 27, {"夜", "日"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 28, {"明"}); }, ViolationKind::SuccessionRequired,
     "succession-required", 1, 27, 28, "夜", Soft(4), 1, "佐藤 花子: 27日 夜 の翌日が 明 でない"},
    {"SuccessionOnlyAfter",
     [](RosterCheckerTest& t) {
         t.plan.successions.push_back(
             {Sjis("夜"), Sjis("明"), SuccessionKind::OnlyAfter, kHard, ""});
         // 明 on the 11th follows 日, so the violation spans the 10th and 11th and names 夜, the duty
         // that must come first.
         t.Codes(1, 10, {"日", "明"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 10, {"夜"}); }, ViolationKind::SuccessionOnlyAfter,
     "succession-only-after", 1, 10, 11, "夜", kHard, 1, "佐藤 花子: 11日 明 の前日が 夜 でない"},
    {"MaxCount",
     [](RosterCheckerTest& t) {
         t.plan.contract.maxCount[Sjis("夜")] = LimitOf(2);
         // Three nights against a limit of 2 gives an amount of 1.
         for (int day : {3, 10, 17})
             t.Codes(1, day, {"夜"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 17, {""}); }, ViolationKind::MaxCount, "max-count", 1, 1,
     28, "夜", kHard, 1, "佐藤 花子: 夜 3回 (上限 2回)"},
    {"MinMinutes",
     [](RosterCheckerTest& t) {
         // Row 1's own limit is 2000 minutes, or 33:20. 日 from 8:30 to 17:15 is 525 minutes, so
         // three days give 1575 (26:15), short by 425; a fourth day gives 2100.
         t.Staff(1).contract.minWorkedMinutes = LimitOf(2000, Soft(1));
         t.Fill(1, 2, 4, "日");
     },
     [](RosterCheckerTest& t) { t.Codes(1, 5, {"日"}); }, ViolationKind::MinMinutes, "min-minutes",
     1, 1, 28, "", Soft(1), 425, "佐藤 花子: 勤務 26:15 (下限 33:20)"},
    {"MaxMinutes",
     [](RosterCheckerTest& t) {
         t.plan.contract.maxWorkedMinutes = LimitOf(1000);
         // Two days of 日 are 1050 minutes (17:30) against a limit of 1000 (16:40). keepRule makes
         // the 3rd 明, whose duty has no work time.
         t.Fill(1, 2, 3, "日");
     },
     [](RosterCheckerTest& t) { t.Codes(1, 3, {"明"}); }, ViolationKind::MaxMinutes, "max-minutes",
     1, 1, 28, "", kHard, 50, "佐藤 花子: 勤務 17:30 (上限 16:40)"},
    {"MaxConsecutiveWork",
     [](RosterCheckerTest& t) {
         t.plan.contract.maxConsecutiveWorkDays = LimitOf(3);
         // 明 counts as a work day, so 日 夜 明 日 is four days in a row from the 2nd; 休 on the 5th
         // leaves three.
         t.Codes(1, 2, {"日", "夜", "明", "日"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 5, {"休"}); }, ViolationKind::MaxConsecutiveWork,
     "max-consecutive-work", 1, 2, 5, "", kHard, 1,
     "佐藤 花子: 2日から5日まで 4日連続勤務 (上限 3日)"},
    {"MinConsecutiveWork",
     [](RosterCheckerTest& t) {
         t.plan.contract.minConsecutiveWorkDays = LimitOf(3, Soft(3));
         // A lone 日 on the 10th between blank days is a run of 1, short by 2, for a penalty of 6.
         t.Codes(1, 10, {"日"});
     },
     [](RosterCheckerTest& t) {
         t.Codes(1, 11, {"日", "日"});
     },
     ViolationKind::MinConsecutiveWork, "min-consecutive-work", 1, 10, 10, "", Soft(3), 2,
     "佐藤 花子: 10日から10日まで 1日連続勤務 (下限 3日)"},
    {"MinConsecutiveOff",
     [](RosterCheckerTest& t) {
         t.Staff(1).contract.minConsecutiveDaysOff = LimitOf(2);
         t.Fill(1, 1, 28, "日");
         // Every day is worked except a blank 15th, which is a one-day rest. keepRule adds 休 on
         // the 16th, so the blank and 休 form a single two-day rest.
         t.Codes(1, 15, {""});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 16, {"休"}); }, ViolationKind::MinConsecutiveOff,
     "min-consecutive-off", 1, 15, 15, "", kHard, 1,
     "佐藤 花子: 15日から15日まで 1日連続休み (下限 2日)"},
    {"MaxWeekends",
     [](RosterCheckerTest& t) {
         t.plan.contract.maxWorkingWeekends = LimitOf(1, Soft(7));
         t.Codes(1, 6, {"日"});
         // The 6th (Saturday) and the 14th (Sunday) fall in two different weekends. keepRule moves
         // the second day to the 7th, which is in the same weekend as the 6th.
         t.Codes(1, 14, {"夜"});
     },
     [](RosterCheckerTest& t) {
         t.Codes(1, 14, {""});
         t.Codes(1, 7, {"日"});
     },
     ViolationKind::MaxWeekends, "max-weekends", 1, 1, 28, "", Soft(7), 1,
     "佐藤 花子: 週末勤務 2回 (上限 1回)"},
    {"MinDaysOff",
     [](RosterCheckerTest& t) {
         t.plan.contract.minDaysOff = LimitOf(10);
         // 日 from the 10th to the 28th leaves nine days off, the 1st to the 9th; 休 on the 28th
         // makes ten.
         t.Fill(1, 10, 28, "日");
     },
     [](RosterCheckerTest& t) { t.Codes(1, 28, {"休"}); }, ViolationKind::MinDaysOff,
     "min-days-off", 1, 1, 28, "", kHard, 1, "佐藤 花子: 休み 9日 (下限 10日)"},
    {"TakesNoNights",
     [](RosterCheckerTest& t) {
         t.plan.contract.takesNights = Rule<bool>{true, kHard, ""};
         // The row's own false overrides the ward's true.
         t.Staff(1).contract.takesNights = Rule<bool>{false, kHard, ""};
         t.Codes(1, 20, {"夜"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 20, {"日"}); }, ViolationKind::TakesNoNights,
     "takes-no-nights", 1, 20, 20, "夜", kHard, 1, "佐藤 花子: 20日 夜 (夜勤なし)"},
    {"RequestDayOff",
     [](RosterCheckerTest& t) {
         t.Staff(1).requests.push_back({5, RequestKind::DayOff, "", kHard, ""});
         t.Codes(1, 5, {"日"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 5, {"休"}); }, ViolationKind::RequestDayOff,
     "request-day-off", 1, 5, 5, "", kHard, 1, "佐藤 花子: 5日 休み希望に 日"},
    {"RequestWanted",
     [](RosterCheckerTest& t) {
         // Nothing is coded on the 9th, so the message names 空欄 as what was there.
         t.Staff(1).requests.push_back({9, RequestKind::Wanted, Sjis("日"), Soft(2), ""});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 9, {"日"}); }, ViolationKind::RequestWanted,
     "request-wanted", 1, 9, 9, "日", Soft(2), 1, "佐藤 花子: 9日 日 の希望に 空欄"},
    {"RequestUnwanted",
     [](RosterCheckerTest& t) {
         t.Staff(1).requests.push_back({14, RequestKind::Unwanted, Sjis("夜"), Soft(3), ""});
         t.Codes(1, 14, {"夜"});
     },
     [](RosterCheckerTest& t) { t.Codes(1, 14, {"日"}); }, ViolationKind::RequestUnwanted,
     "request-unwanted", 1, 14, 14, "夜", Soft(3), 1, "佐藤 花子: 14日 夜 は希望外"},
};

class RuleKindTest : public RosterCheckerTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RuleKindTest, BrokenOnceThenKept) {
    const RuleCase& rule = GetParam();
    rule.breakRule(*this);
    const CheckResult broken = Check();
    ASSERT_EQ(broken.violations.size(), 1u);
    const Violation& violation = broken.violations[0];
    EXPECT_EQ(violation.kind, rule.kind);
    EXPECT_EQ(ViolationKindName(violation.kind), rule.kindName);
    EXPECT_EQ(violation.row, rule.row);
    EXPECT_EQ(violation.firstDay, rule.firstDay);
    EXPECT_EQ(violation.lastDay, rule.lastDay);
    EXPECT_EQ(violation.duty, Sjis(rule.duty));
    EXPECT_EQ(violation.hard, rule.strength.hard);
    EXPECT_EQ(violation.weight, rule.strength.weight);
    EXPECT_EQ(violation.amount, rule.amount);
    EXPECT_EQ(sjis::ToUtf8(violation.message), rule.message);
    // Hard rules add nothing to the penalty; MinMinutes, for example, gives 1 × 425.
    const long long penalty = rule.strength.hard ? 0 : rule.strength.weight * rule.amount;
    EXPECT_EQ(broken.penalty, penalty);
    EXPECT_EQ(broken.hardViolations, rule.strength.hard ? 1 : 0);

    rule.keepRule(*this);
    const CheckResult kept = Check();
    EXPECT_TRUE(kept.violations.empty()) << sjis::ToUtf8(kept.violations[0].message);
    EXPECT_EQ(kept.penalty, 0);
    EXPECT_EQ(kept.hardViolations, 0);
}

// Each case's name becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Kinds, RuleKindTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& rule) { return std::string(rule.param.name); });

// Converts the messages to UTF-8 in the checker's order, so results can be compared with the
// literals.
std::vector<std::string> Messages(const CheckResult& result) {
    std::vector<std::string> messages;
    for (const Violation& violation : result.violations)
        messages.push_back(sjis::ToUtf8(violation.message));
    return messages;
}

using Texts = std::vector<std::string>;

// The blank 26th sits between work runs of 25 days and 2 days; only this one-day rest is too
// short.
TEST_F(RosterCheckerTest, RunsCutByTheMonthsEndAreNotTooShort) {
    plan.contract.minConsecutiveWorkDays = LimitOf(3);
    plan.contract.minConsecutiveDaysOff = LimitOf(3);
    Fill(1, 1, 25, "日");
    Codes(1, 27, {"日", "日"});
    EXPECT_EQ(Messages(Check()), Texts{"佐藤 花子: 26日から26日まで 1日連続休み (下限 3日)"})
        << "the work run of the 27th and 28th reaches the end";
    // Now the 1st to 27th are worked and only the 28th is off; that rest reaches the month's end,
    // so it is not too short.
    Codes(1, 26, {"日", "日", ""});
    EXPECT_TRUE(Check().violations.empty()) << "a day off on the 28th";
}

// A run is judged only once a known day off bounds its start. A tail ending 日 休 starts the run on
// the 1st, a tail of 休 夜 starts it at 夜 on day 0, and a tail of only 夜 leaves its start unknown.
TEST_F(RosterCheckerTest, RunsFromTheFirstKnownDayAreNotTooShort) {
    plan.contract.minConsecutiveWorkDays = LimitOf(3);
    Codes(1, 1, {"日"});
    EXPECT_TRUE(Check().violations.empty()) << "without a tail the run may have begun before";
    Tail(1, {"日", "休"});
    EXPECT_EQ(Messages(Check()), Texts{"佐藤 花子: 1日から1日まで 1日連続勤務 (下限 3日)"});
    Staff(1).previousMonth = {Sjis("休"), Sjis("夜")};
    EXPECT_EQ(Messages(Check()), Texts{"佐藤 花子: 前月末から1日まで 2日連続勤務 (下限 3日)"});
    Staff(1).previousMonth = {Sjis("夜")};
    EXPECT_TRUE(Check().violations.empty()) << "the run may have begun before the tail";
}

TEST_F(RosterCheckerTest, RunsContinueFromThePreviousMonth) {
    plan.contract.maxConsecutiveWorkDays = LimitOf(3);
    Codes(1, 1, {"日", "日"});
    EXPECT_TRUE(Check().violations.empty());
    Tail(1, {"休", "日", "夜"});
    const CheckResult result = Check();
    ASSERT_EQ(result.violations.size(), 1u);
    // Day -1 is 日, two days before the 1st. With 夜 on day 0 and 日 on the 1st and 2nd, the run is 4
    // days, one too many.
    EXPECT_EQ(result.violations[0].firstDay, -1);
    EXPECT_EQ(result.violations[0].lastDay, 2);
    EXPECT_EQ(result.violations[0].amount, 1);
    EXPECT_EQ(Messages(result), Texts{"佐藤 花子: 前月から2日まで 4日連続勤務 (上限 3日)"});
}

TEST_F(RosterCheckerTest, RunsInsideThePreviousMonthAreItsOwn) {
    plan.contract.maxConsecutiveWorkDays = LimitOf(3);
    plan.contract.minConsecutiveDaysOff = LimitOf(2);
    // A five-day work run and a one-day blank both lie wholly inside the tail, so neither is
    // reported.
    Tail(1, {"日", "日", "日", "日", "日", "", "日"});
    EXPECT_TRUE(Check().violations.empty());
}

TEST_F(RosterCheckerTest, SuccessionFromThePreviousMonthsLastDay) {
    plan.successions.push_back({Sjis("夜"), Sjis("日"), SuccessionKind::Forbidden, kHard, ""});
    plan.successions.push_back({Sjis("夜"), Sjis("明"), SuccessionKind::Required, Soft(5), ""});
    Tail(1, {"夜", "明", "夜"});
    Codes(1, 1, {"日"});
    const CheckResult result = Check();
    EXPECT_EQ(Messages(result), (Texts{"佐藤 花子: 前月末 夜 の翌日に 日",
                                       "佐藤 花子: 前月末 夜 の翌日が 明 でない"}));
    // Day 0 is the previous month's last day; the hard rule counts once and the soft one adds 5.
    EXPECT_EQ(result.violations[0].firstDay, 0);
    EXPECT_EQ(result.violations[0].lastDay, 1);
    EXPECT_EQ(result.hardViolations, 1);
    EXPECT_EQ(result.penalty, 5);
}

// The day before the 1st is known only from a tail: without one, what may only follow another
// cannot be shown to, and the month's first day breaks the rule.
TEST_F(RosterCheckerTest, OnlyAfterOnTheFirstDay) {
    plan.successions.push_back({Sjis("夜"), Sjis("明"), SuccessionKind::OnlyAfter, kHard, ""});
    Codes(1, 1, {"明"});
    const CheckResult unknown = Check();
    EXPECT_EQ(Messages(unknown), Texts{"佐藤 花子: 1日 明 の前日が 夜 でない"});
    // With no tail, day 0 is unknown, and the 明 on the 1st is reported.
    EXPECT_EQ(unknown.violations[0].firstDay, 0);
    Tail(1, {"日", "夜"});
    EXPECT_TRUE(Check().violations.empty());
    Staff(1).previousMonth = {Sjis("日")};
    EXPECT_EQ(Messages(Check()), Texts{"佐藤 花子: 1日 明 の前日が 夜 でない"});
}

TEST_F(RosterCheckerTest, RequiredSuccessionOnTheLastDayWaitsForNextMonth) {
    // A 夜 on the 28th needs 明 on 1 March, which this month cannot show.
    plan.successions.push_back({Sjis("夜"), Sjis("明"), SuccessionKind::Required, kHard, ""});
    Codes(1, 28, {"夜"});
    EXPECT_TRUE(Check().violations.empty());
}

TEST_F(RosterCheckerTest, WeekendsAtTheMonthsEdges) {
    plan.contract.maxWorkingWeekends = LimitOf(0);
    // With the 1st a Sunday, kSunday is passed as firstWeekday to match.
    types = DayTypesOfMonth({2026, 2, 28}, {}); // the 1st a Sunday, the 28th a Saturday
    constexpr int kSunday = 0;
    Codes(1, 1, {"日"});
    EXPECT_EQ(Check(kSunday).violations.size(), 1u) << "the 1st ends a weekend";
    Codes(1, 1, {"", "日"});
    EXPECT_TRUE(Check(kSunday).violations.empty()) << "a Monday";
    Codes(1, 7, {"日", "日"});
    // The 2nd, a Monday, is still 日 but counts toward no weekend.
    Codes(1, 28, {"日"});
    EXPECT_EQ(Messages(Check(kSunday)), Texts{"佐藤 花子: 週末勤務 2回 (上限 0回)"})
        << "the 7th and 8th are one weekend, the 28th starts another";
}

TEST_F(RosterCheckerTest, PublicHolidaysAreNoWeekends) {
    plan.contract.maxWorkingWeekends = LimitOf(0);
    const int holidays[] = {11, 23};
    // The 11th and 23rd become public holidays, which maxWorkingWeekends does not count as weekend
    // days.
    types = DayTypesOfMonth({2027, 2, 28}, holidays);
    Codes(1, 11, {"日"});
    Codes(1, 23, {"日"});
    EXPECT_TRUE(Check().violations.empty());
}

TEST_F(RosterCheckerTest, CoverOfTheDayReplacesItsDayTypes) {
    // Weekdays need one person on 日 at soft weight 2, but the 3rd has its own cover of 0 to 0 at
    // weight 1. Row 1 works every day except the 4th and 5th, and row 2 also works but is unnamed.
    // The 3rd is 1 over and the 4th and 5th are 1 short each, giving 1 + 2 + 2.
    DutyCover& cover = plan.cover[Sjis("日")];
    cover.byDayType[static_cast<int>(DayType::Weekday)].required = LimitOf(1, Soft(2));
    cover.byDay[3].required = LimitOf(0, Soft(2));
    cover.byDay[3].maximum = LimitOf(0, Soft(1));
    Fill(1, 1, 28, "日");
    Codes(1, 4, {"", "休"});
    Fill(2, 1, 28, "日"); // not staff
    const CheckResult result = Check();
    EXPECT_EQ(Messages(result), (Texts{"3日 日: 1人 (上限 0人)", "4日 日: 0人 (必要 1人)",
                                       "5日 日: 0人 (必要 1人)"}));
    EXPECT_EQ(result.penalty, 1 + 2 + 2);
    EXPECT_EQ(result.hardViolations, 0);
}

TEST_F(RosterCheckerTest, DaysPastTheMonthAreNotChecked) {
    // The record has slots past the 28th, and codes there would break both limits, but February
    // ends on the 28th.
    plan.cover[Sjis("日")].byDayType[static_cast<int>(DayType::Weekday)].maximum = LimitOf(0);
    plan.contract.maxConsecutiveWorkDays = LimitOf(1);
    Codes(1, 29, {"日", "日", "日"});
    EXPECT_TRUE(Check().violations.empty());
}

// Such a code is pointed out at no cost, so that the manager sees it and auto-fill's totals do
// not change.
TEST_F(RosterCheckerTest, CodesTheTableLacksArePointedOutAndWorkedUnderNoRule) {
    // 研 is not in the duty table. Its minutes do not reach the limit of 0 and its cover maximum of
    // 0 is not applied, yet the 2nd does not count as a day off, leaving 27 of 28.
    plan.contract.minDaysOff = LimitOf(28);
    plan.contract.maxWorkedMinutes = LimitOf(0);
    plan.cover[Sjis("研")].byDayType[static_cast<int>(DayType::Weekday)].maximum = LimitOf(0);
    Staff(1).requests.push_back({2, RequestKind::Wanted, Sjis("研"), kHard, ""});
    Codes(1, 2, {"研"});
    const CheckResult result = Check();
    EXPECT_EQ(Messages(result), (Texts{"佐藤 花子: 2日 研 は勤務名称にない記号",
                                       "佐藤 花子: 休み 27日 (下限 28日)"}));
    EXPECT_EQ(ViolationKindName(result.violations[0].kind), "unknown-code");
    EXPECT_FALSE(result.violations[0].hard);
    EXPECT_EQ(result.penalty, 0);
    // Only the days-off rule is hard; the unknown-code notice is soft and costs nothing.
    EXPECT_EQ(result.hardViolations, 1);
}

TEST_F(RosterCheckerTest, TotalsAddSoftWeightsAndCountHardRules) {
    // Row 1 has three 日, two over 1, for 2 × 4 = 8; its 25 days off are two short, for 2 × 6 = 12.
    // B's own hard limit of 0 gives 1 over at no cost. B and C each have 27 days off.
    plan.contract.maxCount[Sjis("日")] = LimitOf(1, Soft(4)); // everyone's
    Staff(3).contract.maxCount[Sjis("日")] = LimitOf(0);      // B's own
    plan.contract.minDaysOff = LimitOf(27, Soft(6));
    Codes(1, 1, {"日", "日", "日"});
    Codes(3, 1, {"日"});
    Codes(4, 1, {"夜"});
    const CheckResult result = Check();
    ASSERT_EQ(Messages(result),
              (Texts{"佐藤 花子: 日 3回 (上限 1回)", "佐藤 花子: 休み 25日 (下限 27日)",
                     "B: 日 1回 (上限 0回)"}));
    EXPECT_EQ(result.violations[0].Penalty(), 8);
    EXPECT_EQ(result.violations[1].Penalty(), 12);
    EXPECT_EQ(result.violations[2].Penalty(), 0);
    EXPECT_EQ(result.penalty, 20);
    EXPECT_EQ(result.hardViolations, 1);
}

// A blank day, the ward's day off and leave are one day off to every rule that names a day off
// or counts days off: each roster is checked with "OFF" as each of them in turn.
struct DayOffCase {
    const char* name;
    std::function<void(RosterCheckerTest&)> plan;
    std::vector<const char*> codes; // from day 1; "OFF" the day off
    // Previous-month codes; the last one is the day before the 1st.
    std::vector<const char*> tail;
    // The number of messages expected with a blank day off; the 休 and 有 runs must give the same
    // list.
    std::size_t broken;
};

const DayOffCase kDayOffCases[] = {
    {"RequiredNextDayOff",
     [](RosterCheckerTest& t) {
         // 明 on the 2nd is followed by the day off, while 明 on the 5th is followed by 日, giving
         // one break.
         t.plan.successions.push_back(
             {Sjis("明"), Sjis("休"), SuccessionKind::Required, kHard, ""});
     },
     {"夜", "明", "OFF", "夜", "明", "日"},
     {},
     1},
    {"ForbiddenAfterDayOff",
     [](RosterCheckerTest& t) {
         // Day 0 is off with 夜 on day 1, and the 3rd is off with 夜 on the 4th: two breaks at
         // weight 3.
         t.plan.successions.push_back(
             {Sjis("休"), Sjis("夜"), SuccessionKind::Forbidden, Soft(3), ""});
     },
     {"夜", "明", "OFF", "夜"},
     {"日", "OFF"},
     2},
    {"OnlyAfterDayOff",
     [](RosterCheckerTest& t) {
         // 夜 on the 2nd follows the day off, while 夜 on the 4th follows 日, giving one break.
         t.plan.successions.push_back(
             {Sjis("休"), Sjis("夜"), SuccessionKind::OnlyAfter, kHard, ""});
     },
     {"OFF", "夜", "日", "夜"},
     {"OFF"},
     1},
    {"RunsOfWorkAndRest",
     [](RosterCheckerTest& t) {
         // Days 4 to 6 are three worked days, one over 2, and the 3rd is a one-day rest. The rest
         // from the 7th on runs to the month's end.
         t.plan.contract.maxConsecutiveWorkDays = LimitOf(2);
         t.plan.contract.minConsecutiveDaysOff = LimitOf(2, Soft(2));
     },
     {"日", "日", "OFF", "日", "日", "日", "OFF", "OFF"},
     {},
     2},
    {"DaysOffAndWeekends",
     [](RosterCheckerTest& t) {
         // Six days off then 日 on Sunday the 7th give 27 days off, one short, and one worked
         // weekend.
         t.plan.contract.minDaysOff = LimitOf(28);
         t.plan.contract.maxWorkingWeekends = LimitOf(0);
     },
     {"OFF", "OFF", "OFF", "OFF", "OFF", "OFF", "日"},
     {},
     2},
    {"RequestedDayOff",
     [](RosterCheckerTest& t) {
         // The 2nd, requested off, is off; the 3rd is 日.
         t.Staff(1).requests.push_back({2, RequestKind::DayOff, "", kHard, ""});
         t.Staff(1).requests.push_back({3, RequestKind::DayOff, "", kHard, ""});
     },
     {"日", "OFF", "日"},
     {},
     1},
};

class DayOffKindTest : public RosterCheckerTest,
                       public ::testing::WithParamInterface<DayOffCase> {};

TEST_P(DayOffKindTest, BlankDayOffAndLeaveAreAlike) {
    // 有, named 有休, is added as duty entry 5, so it is a code of the table.
    SetDuty(*record, 5, {Sjis("有"), Sjis("有休"), "", "", ""});
    const DayOffCase& rule = GetParam();
    rule.plan(*this);
    auto as = [](const char* code, const char* off) {
        // Maps the placeholder OFF to the form being tried.
        return std::string(code) == "OFF" ? off : code;
    };
    std::vector<Texts> results;
    // The same days are rewritten each time and the tail is cleared, so each form starts from the
    // same roster.
    for (const char* off : {"", "休", "有"}) {
        Staff(1).previousMonth.clear();
        for (const char* code : rule.tail)
            Staff(1).previousMonth.push_back(Sjis(as(code, off)));
        int day = 1;
        for (const char* code : rule.codes)
            Codes(1, day++, {as(code, off)});
        results.push_back(Messages(Check()));
    }
    EXPECT_EQ(results[0].size(), rule.broken) << testing::PrintToString(results[0]);
    EXPECT_EQ(results[1], results[0]) << "休";
    EXPECT_EQ(results[2], results[0]) << "有";
}

INSTANTIATE_TEST_SUITE_P(Rules, DayOffKindTest, ::testing::ValuesIn(kDayOffCases),
                         [](const auto& rule) { return std::string(rule.param.name); });

TEST_F(RosterCheckerTest, UnnamedRowsAreNoStaff) {
    plan.contract.minDaysOff = LimitOf(28);
    Staff(2).requests.push_back({1, RequestKind::DayOff, "", kHard, ""});
    // Row 2 has no name, so working every day against a requested day off and a minimum of 28 days
    // off reports nothing.
    Fill(2, 1, 28, "日");
    EXPECT_TRUE(Check().violations.empty());
}

} // namespace
