// The cells an auto-fill job may change, and its roster scored as the checker scores it.
#include "view/CAutoFillJob.h"

#include "FillFixture.h"
#include "RecordFixture.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"
#include "solve/SolveCells.h"
#include "solve/SolveRoster.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A 31-day month, so each full row has 31 cells.
constexpr RosterMonth kJanuary{2027, 1, 31};

// Two named staff from FillTwoStaffWard, A in row 1 and B in row 2; row 3 gets a code but no name.
// B, at plan index 1, asks day 5 off and wishes 日 on day 6.
class AutoFillJob : public testing::Test {
protected:
    void SetUp() override {
        FillTwoStaffWard(*record);
        SetDayCode(*record, 1, 2, Sjis("日"));
        SetDayCode(*record, 3, 2, Sjis("日")); // an unnamed row
        plan.staff[1].requests.push_back({5, RequestKind::DayOff, "", {}, {}});
        plan.staff[1].requests.push_back({6, RequestKind::Wanted, Sjis("日"), {false, 2}, {}});
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
};

// Masks are indexed [row - 1][day - 1]. Only the two named rows count and A's day 2 already holds
// 日, so the empty cells number 2 × 31 − 1 = 61.
TEST_F(AutoFillJob, ChoosesTheCellsOfNamedRows) {
    CAutoFillJob job(*record, plan, kJanuary);
    const CellMask empty = job.EmptyCells();
    EXPECT_FALSE(empty[0][1]) << "A's 日 on day 2";
    EXPECT_TRUE(empty[1][4]);
    EXPECT_FALSE(empty[2][0]) << "row 3 has no name";
    job.SetCells(empty);
    EXPECT_EQ(job.CellCount(), 2 * 31 - 1);

    // With 日 now on B's day 6, matching the wish, that cell is kept; A's day 2 has no request, so
    // it becomes fillable, and the count is again 31 + 30 = 61.
    SetDayCode(*record, 2, 6, Sjis("日"));
    const CellMask withoutRequest = CAutoFillJob(*record, plan, kJanuary).CellsWithoutRequest();
    EXPECT_TRUE(withoutRequest[0][1]);
    EXPECT_TRUE(withoutRequest[1][4]) << "a blank day asked off is filled";
    EXPECT_FALSE(withoutRequest[1][5]) << "a wish the manager wrote in stays";
    job.SetCells(withoutRequest);
    EXPECT_EQ(job.CellCount(), 2 * 31 - 1);
}

// A block over every kDays column of both rows counts only the 28 days of the month the job is
// given.
TEST_F(AutoFillJob, LeavesOutTheDaysPastTheMonth) {
    StoreFieldText(record->dateText, "07EB0201");
    CAutoFillJob job(*record, plan, {2027, 2, 28});
    job.SetCells(BlockCells(1, 2, 1, kDays));
    EXPECT_EQ(job.CellCount(), 2 * 28);
}

// The job's copy still has A's 日 on day 2 when the record is cleared, and the result must follow
// the copy.
TEST_F(AutoFillJob, SearchesItsOwnCopyAndScoresAsTheChecker) {
    plan = DayCoverPlan(1, 1);
    CAutoFillJob job(*record, plan, kJanuary); // A on 日 on day 2 in its copy
    job.SetCells(job.EmptyCells());
    SetDayCode(*record, 1, 2, ""); // the document changes while the job runs
    SolveOptions options;
    options.iterations = 200000;
    const SolveResult result = job.Run(options);

    // Restored so the checked record matches the job's copy; the job's hard count and penalty must
    // equal the checker's for the same record and first weekday.
    SetDayCode(*record, 1, 2, Sjis("日"));
    PutSolveResult(result, *record);
    const CheckResult checked =
        CheckRoster(*record, plan, DayTypesOfMonth(kJanuary), 5 /* a Friday */);
    EXPECT_EQ(checked.hardViolations, 0) << "B is off on day 2";
    EXPECT_EQ(result.hardViolations, checked.hardViolations);
    EXPECT_EQ(result.penalty, checked.penalty);
}

} // namespace
