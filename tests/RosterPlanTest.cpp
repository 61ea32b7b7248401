/*
 * Tests the per-row side of the roster plan. Plan rows must shift with the record's insert and
 * delete commands. A row's contract overrides the ward contract piece by piece. Cover limits for a
 * single day replace those of its day type. Rows are numbered 1 to kStaffRows, and commands for
 * rows outside that range leave the plan untouched.
 */
#include "plan/RosterPlan.h"

#include "RecordFixture.h"
#include "doc/RosterRules.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A plan whose every row is told apart by its id, its requests' day (the row number) and its
// tail.
RosterPlan NumberedPlan() {
    RosterPlan plan;
    for (int row = 1; row <= kStaffRows; ++row) {
        StaffPlan& staff = plan.staff[static_cast<std::size_t>(row - 1)];
        staff.id = "id" + std::to_string(row);
        // Row 31 asks for day 1 and row 80 for day 19 (80 % 31 + 1), keeping the day within 1 to
        // 31.
        staff.requests.push_back({row % 31 + 1, RequestKind::DayOff, "", {}, ""});
        staff.previousMonth = {std::to_string(row)};
        staff.contract.minDaysOff = Limit{row, {}, ""};
    }
    return plan;
}

// Builds the whole plan to take one row, so the expected value is made exactly as NumberedPlan
// made it.
StaffPlan NumberedRow(int row) {
    return NumberedPlan().staff[static_cast<std::size_t>(row - 1)];
}

// The plan's rows must move as the record's rows do.
TEST(PlanRowMoves, FollowTheRecordsRowCommands) {
    auto record = std::make_unique<RosterRecord>();
    for (int row = 1; row <= kStaffRows; ++row)
        SetStaffName(*record, row, std::to_string(row));
    RosterPlan plan = NumberedPlan();

    // Each record name holds the row number it started on. A plan row must therefore equal that
    // original row, or be empty wherever the record row is empty.
    const auto check = [&](const std::string& step) {
        for (int row = 1; row <= kStaffRows; ++row) {
            const std::string name = FieldText(record->staff[row - 1].name);
            const StaffPlan& staff = plan.staff[static_cast<std::size_t>(row - 1)];
            if (name.empty())
                EXPECT_EQ(staff, StaffPlan{}) << step << ", row " << row;
            else
                EXPECT_EQ(staff, NumberedRow(std::stoi(name))) << step << ", row " << row;
        }
    };
    // Deleting and inserting at row 1, a middle row and row 80 reaches both ends. For example,
    // after deleting row 3, rows 3 to 79 hold 4 to 80 and row 80 is blank.
    const std::pair<bool, int> steps[] = {
        {false, 3}, {true, 1}, {true, 80}, {false, 80}, {false, 1}};
    for (const auto& [insert, row] : steps) {
        if (insert) {
            InsertStaffRow(*record, row);
            InsertPlanStaffRow(plan, row);
        } else {
            DeleteStaffRow(*record, row);
            DeletePlanStaffRow(plan, row);
        }
        check((insert ? "insert row " : "delete row ") + std::to_string(row));
    }
}

TEST(PlanRowMoves, InsertDropsRow80AndOtherRowsAreIgnored) {
    RosterPlan plan = NumberedPlan();
    // Inserting at 5 blanks row 5, moves rows 5 to 79 down one, and drops the old row 80.
    InsertPlanStaffRow(plan, 5);
    EXPECT_EQ(plan.staff[4], StaffPlan{});
    EXPECT_EQ(plan.staff[5], NumberedRow(5));
    EXPECT_EQ(plan.staff[79], NumberedRow(79));

    const RosterPlan before = plan;
    // Rows 0 and 81 lie outside 1 to 80 and change nothing.
    DeletePlanStaffRow(plan, 0);
    InsertPlanStaffRow(plan, 81);
    EXPECT_EQ(plan, before);
}

TEST(EffectiveContract, RowOverridesPartByPartAndCodeByCode) {
    RosterPlan plan;
    plan.contract.maxCount[Sjis("夜")] = Limit{8, {}, ""};
    plan.contract.maxCount[Sjis("日")] = Limit{20, {}, ""};
    plan.contract.minDaysOff = Limit{9, {false, 5}, ""};
    plan.contract.maxConsecutiveWorkDays = Limit{5, {}, ""};
    Contract& over = plan.staff[1].contract;
    over.maxCount[Sjis("夜")] = Limit{0, {}, ""};
    over.minDaysOff = Limit{10, {}, ""};
    over.takesNights = Rule<bool>{false, {}, ""};

    // The row's minDaysOff replaces the ward's Limit whole, strength included, so {false, 5} is
    // gone. The 日 count of 20 stays because maxCount merges code by code.
    Contract expected = plan.contract;
    expected.maxCount[Sjis("夜")] = Limit{0, {}, ""};
    expected.minDaysOff = Limit{10, {}, ""};
    expected.takesNights = Rule<bool>{false, {}, ""};
    EXPECT_EQ(EffectiveContract(plan, 2), expected);
    // Row 1 has no overrides and row 81 is out of range, so both get the ward contract unchanged.
    EXPECT_EQ(EffectiveContract(plan, 1), plan.contract);
    EXPECT_EQ(EffectiveContract(plan, 81), plan.contract);
}

TEST(Cover, DayEntryReplacesTheDayType) {
    RosterPlan plan;
    DutyCover& night = plan.cover[Sjis("夜")];
    night.byDayType[static_cast<int>(DayType::Weekday)].required = Limit{3, {}, ""};
    night.byDayType[static_cast<int>(DayType::Weekday)].maximum = Limit{4, {}, ""};
    night.byDayType[static_cast<int>(DayType::SundayOrHoliday)].required = Limit{2, {}, ""};
    // byDay is keyed by the day number itself: entry 10 is the 10th.
    night.byDay[10].required = Limit{1, {}, ""};

    struct Case {
        int day;
        DayType type;
        int count;
        CoverState state;
    };
    // Weekdays need 3 to 4. Sundays need 2 with no maximum, so 9 is fine. Saturdays have no entry
    // and accept 0. On day 10 the day entry replaces both weekday limits, so 5 is no longer above.
    const Case cases[] = {
        {1, DayType::Weekday, 2, CoverState::Below},
        {1, DayType::Weekday, 3, CoverState::Fine},
        {1, DayType::Weekday, 4, CoverState::Fine},
        {1, DayType::Weekday, 5, CoverState::Above},
        {2, DayType::SundayOrHoliday, 1, CoverState::Below},
        {2, DayType::SundayOrHoliday, 9, CoverState::Fine},
        {2, DayType::Saturday, 0, CoverState::Fine},
        {10, DayType::Weekday, 1, CoverState::Fine},
        {10, DayType::Weekday, 5, CoverState::Fine},
        {10, DayType::Weekday, 0, CoverState::Below},
    };
    const DutyCover* cover = CoverOf(plan, Sjis("夜"));
    ASSERT_NE(cover, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(CoverStateOf(CoverLimitOn(*cover, c.day, c.type), c.count), c.state)
            << "day " << c.day << ", count " << c.count;
    // CoverOf gives null for a code with no cover entry.
    EXPECT_EQ(CoverOf(plan, Sjis("日")), nullptr);
}

} // namespace
