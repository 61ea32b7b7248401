/*
 * Tests ComputeTallies on a February 2026 roster. It covers the effective duty attributes, per-day
 * counts of named staff, cover states from cover by day type and by date, per-row tallies, and
 * ward totals with night workers. It also checks that the tallied days off match the days off
 * counted by CheckRoster. SetUp builds the record and plan; a test may change the plan before
 * calling Compute, which recomputes each time.
 */
#include "plan/PlanTallies.h"

#include "RecordFixture.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"
#include "platform/SjisText.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// February 2026 (28 days, the 1st a Sunday): four named staff and one unnamed row.
class PlanTalliesOfFebruary : public ::testing::Test {
protected:
    void SetUp() override {
        // Zero the record so any row, day or duty slot not set below is blank.
        std::memset(record.get(), 0, sizeof(RosterRecord));
        StoreFieldText(record->dateText, "07EA0201");
        // 8:30-17:15 gives 525 minutes. 16:30-9:00 runs past midnight and gives 990.
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
        SetDuty(*record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", ""});
        SetDuty(*record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
        // A second 日 slot with other hours. The tallies list 日 once, with the first slot's 525
        // minutes.
        SetDuty(*record, 5, {Sjis("日"), Sjis("日勤２"), "9:00-10:00", "", ""});
        // 9:00-17:00 would give 480 minutes, but the plan's 420 takes precedence.
        SetDuty(*record, 6, {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""});

        SetStaffName(*record, 1, "A");
        // X is not in the duty table; it still counts as a worked day, not a day off.
        SetCodes(1, {"日", "夜", "明", "休", "X"});
        // February has 28 days, so day 29 must be ignored.
        SetDayCode(*record, 1, 29, Sjis("日")); // past the month's end
        SetCodes(2, {"日"});                    // no name
        SetStaffName(*record, 3, "B");
        SetCodes(3, {"夜", "夜", "夜", "夜", "夜"});
        SetStaffName(*record, 4, "C");
        SetCodes(4, {"", "研"});
        SetStaffName(*record, 5, "D");
        SetCodes(5, {"日"});

        plan.duties[Sjis("研")].workedMinutes = 420;
        // Index 3 is row 4 (C), contracted for nights with none worked; index 4 is row 5 (D),
        // contracted against them.
        plan.staff[3].contract.takesNights = Rule<bool>{true, {}, ""};
        plan.staff[4].contract.takesNights = Rule<bool>{false, {}, ""};
        DutyCover& day = plan.cover[Sjis("日")];
        // Sundays need three on 日, and the 4th alone needs one.
        day.byDayType[static_cast<int>(DayType::SundayOrHoliday)].required = Limit{3, {}, ""};
        day.byDay[4].required = Limit{1, {}, ""};
        DutyCover& night = plan.cover[Sjis("夜")];
        // A weekday needs exactly one on 夜, with one as both minimum and maximum.
        night.byDayType[static_cast<int>(DayType::Weekday)].required = Limit{1, {}, ""};
        night.byDayType[static_cast<int>(DayType::Weekday)].maximum = Limit{1, {}, ""};
    }

    void SetCodes(int row, std::initializer_list<const char*> codes) {
        int day = 1;
        for (const char* code : codes)
            SetDayCode(*record, row, day++, Sjis(code));
    }

    PlanTallies Compute() const {
        const std::vector<DayType> types = DayTypesOfMonth(*MonthOfRecord(*record), {});
        return ComputeTallies(*record, plan, types);
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
};

// Positions of the codes in tallies.codes, used as indexes into the per-code arrays.
enum Code { Day, Night, After, Off, Training };

TEST_F(PlanTalliesOfFebruary, CodesTakeTheirEffectiveAttributes) {
    const PlanTallies tallies = Compute();
    EXPECT_EQ(tallies.days, 28);
    EXPECT_EQ(tallies.codes,
              (std::vector<DutyCode>{Sjis("日"), Sjis("夜"), Sjis("明"), Sjis("休"), Sjis("研")}));
    // 休 is flagged in the second field and 夜 in the third; 明 has no hours and gives 0.
    EXPECT_EQ(tallies.attributes, (std::vector<DutyAttributes>{{525, false, false},
                                                               {990, false, true},
                                                               {0, false, false},
                                                               {0, true, false},
                                                               {420, false, false}}));
}

TEST_F(PlanTalliesOfFebruary, CountsNamedStaffOnEachDutyEachDay) {
    const PlanTallies tallies = Compute();
    // Index 0 is Sunday the 1st: A and D are on 日, and the unnamed row 2 is also on 日.
    EXPECT_EQ(tallies.staffOnDuty[Day][0], 2) << "A and D; the unnamed row does not count";
    EXPECT_EQ(tallies.staffOnDuty[Night][1], 2);
    EXPECT_EQ(tallies.staffOnDuty[Night][2], 1);
    EXPECT_EQ(tallies.staffOnDuty[After][2], 1);
    EXPECT_EQ(tallies.staffOnDuty[Training][1], 1);
    EXPECT_EQ(tallies.staffOnDuty[Day][28], 0) << "the 29th is not February's";
}

TEST_F(PlanTalliesOfFebruary, CoverStateFollowsTheDaysCover) {
    const PlanTallies tallies = Compute();
    // Sunday needs 3 and has 2, so it is Below.
    EXPECT_EQ(tallies.cover[Day][0], CoverState::Below) << "Sunday: 2 of 3";
    EXPECT_EQ(tallies.cover[Day][1], CoverState::Fine) << "Monday asks nothing";
    EXPECT_EQ(tallies.cover[Day][3], CoverState::Below) << "the 4th's own cover";
    // Monday the 2nd has A and B on nights against a maximum of 1, so it is Above.
    EXPECT_EQ(tallies.cover[Night][1], CoverState::Above);
    EXPECT_EQ(tallies.cover[Night][2], CoverState::Fine);
    EXPECT_EQ(tallies.cover[Night][6], CoverState::Fine) << "Saturday asks nothing";
    EXPECT_EQ(tallies.cover[Night][8], CoverState::Below) << "Monday the 9th: nobody";
    EXPECT_EQ(tallies.cover[Off][8], CoverState::Fine) << "no cover for that duty";
}

TEST_F(PlanTalliesOfFebruary, TalliesEachNamedRow) {
    const PlanTallies tallies = Compute();
    ASSERT_EQ(tallies.staff.size(), 4u);
    const StaffTally& a = tallies.staff[0];
    EXPECT_EQ(a.row, 1);
    EXPECT_EQ(a.counts[Day], 1);
    EXPECT_EQ(a.counts[Night], 1);
    EXPECT_EQ(a.counts[After], 1);
    EXPECT_EQ(a.counts[Off], 1);
    // Days 6 to 28 are blank (23 days) and day 4 is 休, so 24 in all.
    EXPECT_EQ(a.daysOff, 24) << "休 and the 23 blank days; the foreign X is worked";
    // 日 525 plus 夜 990; 明 adds nothing.
    EXPECT_EQ(a.workedMinutes, 525 + 990);
    EXPECT_EQ(a.nightMinutes, 990);
    EXPECT_TRUE(a.takesNights);

    const StaffTally& b = tallies.staff[1];
    EXPECT_EQ(b.row, 3);
    EXPECT_EQ(b.counts[Night], 5);
    // Five nights at 990 minutes each make 4950.
    EXPECT_EQ(b.workedMinutes, 4950);
    EXPECT_EQ(b.nightMinutes, 4950);

    const StaffTally& c = tallies.staff[2];
    EXPECT_EQ(c.row, 4);
    EXPECT_EQ(c.workedMinutes, 420);
    EXPECT_EQ(c.nightMinutes, 0);
    EXPECT_TRUE(c.takesNights) << "the contract says so";

    const StaffTally& d = tallies.staff[3];
    EXPECT_EQ(d.row, 5);
    EXPECT_EQ(d.workedMinutes, 525);
    // D has no contract entry and worked no night, so D is not a night worker.
    EXPECT_FALSE(d.takesNights);
}

// The 休 column and the rule on days off count the same days.
TEST_F(PlanTalliesOfFebruary, DaysOffAreWhatTheChecksCount) {
    // 29 exceeds February's 28 days, so every named row breaks the rule and each yields one
    // message, in row order.
    plan.contract.minDaysOff = Limit{29, {}, ""};
    const std::vector<DayType> types = DayTypesOfMonth(*MonthOfRecord(*record), {});
    std::vector<std::string> counted;
    for (const Violation& violation : CheckRoster(*record, plan, types, 0).violations)
        if (violation.kind == ViolationKind::MinDaysOff)
            counted.push_back(sjis::ToUtf8(violation.message));
    std::vector<std::string> tallied;
    for (const StaffTally& staff : Compute().staff)
        tallied.push_back(sjis::ToUtf8(FieldText(record->staff[staff.row - 1].name)) + ": 休み " +
                          std::to_string(staff.daysOff) + "日 (下限 29日)");
    EXPECT_EQ(tallied, counted);
}

TEST_F(PlanTalliesOfFebruary, WardTotalsAndTheNightLimit) {
    const PlanTallies tallies = Compute();
    // A 1515, B 4950, C 420 and D 525 make 7410.
    EXPECT_EQ(tallies.wardWorkedMinutes, 1515 + 4950 + 420 + 525);
    // A, B and C; C counts for the contract, with 0 night minutes.
    EXPECT_EQ(tallies.nightWorkers, 3);
    EXPECT_DOUBLE_EQ(tallies.averageNightMinutes, (990 + 4950 + 0) / 3.0);
    // The average is 1980 minutes; only row 3 (B) at 4950 is listed.
    EXPECT_EQ(tallies.rowsOverNightLimit, std::vector<int>{3});
}

TEST_F(PlanTalliesOfFebruary, DefaultContractMakesEveryoneANightWorker) {
    plan.contract.takesNights = Rule<bool>{true, {}, ""};
    const PlanTallies tallies = Compute();
    // D's own contract overrides the plan-wide default.
    EXPECT_EQ(tallies.nightWorkers, 3) << "row 5's own contract says no";
    // Without D's own rule, the default applies and D makes the fourth night worker.
    plan.staff[4].contract.takesNights.reset();
    EXPECT_EQ(Compute().nightWorkers, 4);
}

TEST(PlanTallies, EmptyRosterHasNoNightWorkers) {
    auto record = std::make_unique<RosterRecord>();
    std::memset(record.get(), 0, sizeof(RosterRecord));
    const std::vector<DayType> types(31, DayType::Weekday);
    const PlanTallies tallies = ComputeTallies(*record, RosterPlan{}, types);
    EXPECT_TRUE(tallies.codes.empty());
    EXPECT_TRUE(tallies.staff.empty());
    // With no night workers the average is 0, not a division by zero.
    EXPECT_EQ(tallies.averageNightMinutes, 0);
}

} // namespace
