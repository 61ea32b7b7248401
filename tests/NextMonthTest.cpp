/*
 * Checks how one month's roster carries into the next. MakeNextMonthRecord takes a filled record
 * and that record's month. It must produce a record dated the first of the following month that
 * keeps staff names, underlines, the duty table and the comment, and is zero everywhere else.
 * MakeNextMonthPlan keeps contracts, successions and cover by day type, drops requests and
 * single-day cover, and gives each named row its last seven codes as previousMonth. HasNextMonth
 * marks the year where dates run out.
 */
#include "RecordFixture.h"

#include "plan/NextMonth.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Views the whole record as raw bytes, so a byte left over anywhere, reserved areas included,
// makes the comparison fail.
std::string Bytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A December roster with something in every part the next month keeps or drops.
std::unique_ptr<RosterRecord> DecemberWard() {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    StoreFieldText(record->dateText, "07EA0C0F"); // 15 December 2026
    // Helper rows count from one: row 5 is staff[4], as the checks in the first test show.
    SetStaffName(*record, 5, Sjis("田中"));
    record->staff[4].underline = 1;
    // These reserved bytes, like record->reserved[100] below, must not reach the next month.
    record->staff[0].reserved[3] = 9;
    record->duty.underline[1] = 1;
    StoreFieldText(record->comment, Sjis("年末"));
    record->reserved[100] = 7;
    for (int day = 25; day <= 31; ++day)
        SetDayCode(*record, 1, day, day % 2 ? Sjis("夜") : Sjis("休"));
    SetDayCode(*record, 4, 31, Sjis("日"));
    return record;
}

TEST(NextMonthRecord, KeepsStaffDutiesAndCommentWithNoCodes) {
    const auto record = DecemberWard();
    auto next = std::make_unique<RosterRecord>();
    MakeNextMonthRecord(*record, {2026, 12, 31}, *next);

    auto expected = std::make_unique<RosterRecord>();
    // Zeroed first, so every field the next month drops is expected to be zero.
    std::memset(expected.get(), 0, sizeof *expected);
    expected->version = kRecordVersion;
    // Nine bytes: the eight characters and the terminating null.
    std::memcpy(expected->dateText, "07EB0101", 9);
    for (int row = 0; row < kStaffRows; ++row) {
        // Only the first 11 bytes of each name carry over. The row's day codes and reserved bytes
        // stay zero.
        std::memcpy(expected->staff[row].name, record->staff[row].name, 11);
        expected->staff[row].underline = record->staff[row].underline;
    }
    expected->duty = record->duty;
    std::memcpy(expected->comment, record->comment, sizeof expected->comment);
    EXPECT_EQ(Bytes(*next), Bytes(*expected));
    EXPECT_EQ(FieldText(next->staff[4].name), Sjis("田中"));
    EXPECT_EQ(next->staff[4].underline, 1);
}

TEST(NextMonthRecord, DatesTheFirstOfTheFollowingMonth) {
    const std::pair<RosterMonth, const char*> cases[] = {
        {{2026, 12, 31}, "07EB0101"},
        {{2027, 1, 31}, "07EB0201"},
        {{2027, 9, 30}, "07EB0A01"},
        {{2027, 11, 30}, "07EB0C01"},
    };
    const auto record = DecemberWard();
    auto next = std::make_unique<RosterRecord>();
    // The same next record is reused, so each call must overwrite the date rather than rely on a
    // blank target.
    for (const auto& [month, dateText] : cases) {
        // The date comes from the month argument, not the record, which stays dated December in
        // every case.
        MakeNextMonthRecord(*record, month, *next);
        EXPECT_EQ(FieldText(next->dateText), dateText) << month.year << "-" << month.month;
        // month % 12 + 1 wraps December: 12 gives 1, 9 gives 10 and 11 gives 12.
        EXPECT_EQ(MonthOfRecord(*next)->month, month.month % 12 + 1);
    }
}

TEST(NextMonthRecord, EndsAtTheLastYearTheDateHolds) {
    EXPECT_TRUE(HasNextMonth({2026, 12, 31}));
    // Year 65535 is the last one with a successor for November; its December has none.
    EXPECT_TRUE(HasNextMonth({65535, 11, 30}));
    EXPECT_FALSE(HasNextMonth({65535, 12, 31})) << "its next year would be written as 0000";
}

TEST(NextMonthPlan, TakesTheLastWeekOfNamedRowsAndDropsRequests) {
    const auto record = DecemberWard();
    RosterPlan plan;
    plan.contract.maxConsecutiveWorkDays.emplace().value = 5;
    plan.staff[0].contract.minDaysOff.emplace().value = 8;
    plan.staff[0].requests.push_back({3, RequestKind::DayOff, "", {}, ""});
    // This value is replaced by the record's last week, not kept.
    plan.staff[0].previousMonth = {Sjis("日")};
    plan.staff[0].id = "nurse-1";
    plan.cover[Sjis("夜")].byDayType[0].required.value = 2;
    plan.cover[Sjis("夜")].byDay[24].required.value = 3;
    plan.successions.push_back({Sjis("夜"), Sjis("日"), SuccessionKind::Forbidden, {}, ""});

    const RosterPlan next = MakeNextMonthPlan(*record, plan, {2026, 12, 31});

    EXPECT_EQ(next.contract, plan.contract);
    EXPECT_EQ(next.successions, plan.successions);
    EXPECT_EQ(next.staff[0].contract, plan.staff[0].contract);
    EXPECT_EQ(next.staff[0].id, "nurse-1") << "the same person next month";
    EXPECT_TRUE(next.staff[0].requests.empty());
    EXPECT_EQ(next.cover.at(Sjis("夜")).byDayType, plan.cover.at(Sjis("夜")).byDayType);
    EXPECT_TRUE(next.cover.at(Sjis("夜")).byDay.empty()) << "days of December";
    const std::vector<DutyCode> row1 = {Sjis("夜"), Sjis("休"), Sjis("夜"), Sjis("休"),
                                        Sjis("夜"), Sjis("休"), Sjis("夜")};
    EXPECT_EQ(next.staff[0].previousMonth, row1) << "25 to 31 December, oldest first";
    // Row 4 has a code only on the 31st. Blank days still take their places, so the list keeps
    // seven entries.
    EXPECT_EQ(next.staff[3].previousMonth,
              std::vector<DutyCode>({"", "", "", "", "", "", Sjis("日")}));
    EXPECT_TRUE(next.staff[1].previousMonth.empty()) << "row 2 has a code but no name";
}

TEST(NextMonthPlan, TakesOnlyTheMonthsOwnDays) {
    auto record = DecemberWard();
    // Dated February to match the month passed below.
    StoreFieldText(record->dateText, "07EB0201");
    // Row 4's codes on the 29th and 31st both lie past the 28th, so its last week, days 22 to 28,
    // is all blank.
    SetDayCode(*record, 4, 29, Sjis("夜")); // past February's 28 days
    const RosterPlan next = MakeNextMonthPlan(*record, {}, {2027, 2, 28});
    EXPECT_EQ(next.staff[3].previousMonth, std::vector<DutyCode>(7, ""));
}

} // namespace
