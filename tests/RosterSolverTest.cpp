/*
 * Tests the roster solver's parts against the roster checker and against brute force. The fixture
 * fills a February 2027 record and plan. A test may edit the plan or record, then builds a
 * SolveProblem with Problem(), so edits must come first. The CSolveModel tests compare its scores
 * with CheckRoster on the same codes. CRowBuilder and CCoverMaster are compared with exhaustive
 * enumeration, and SolveRoster results are written back and checked cell by cell. CColumnDive is
 * tested for stopping, kept cells and improving rosters. The benchmarks load published instances
 * through ReadNrpInstance and NrpToRoster.
 */
#include "solve/SolveRoster.h"

#include "NrpFixture.h"
#include "RecordFixture.h"
#include "plan/NrpInstance.h"
#include "plan/NrpRoster.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"
#include "platform/SjisText.h"
#include "solve/CColumnDive.h"
#include "solve/CCoverMaster.h"
#include "solve/CRowBuilder.h"
#include "solve/CSolveModel.h"
#include "solve/SolveCells.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

// Passed alike to every SolveProblem and every CheckRoster call, so the model and the checker are
// always given the same value.
constexpr int kMonday = 1;
// Horizon of every ward mask and of the day types. The three named rows, less their three fixed
// cells, give 3 * 28 - 3 = 81 solvable cells.
constexpr int kDaysOfFebruary = 28;
// A hard strength with weight 1, as Soft builds {false, weight}.
constexpr Strength kHard{true, 1};
// Iteration budget for the two-thread run that must reach penalty 607 on the first benchmark.
constexpr long long kInstanceOneIterations = 150000;

// Soft rule of the given weight, the counterpart of kHard.
Strength Soft(int weight) {
    return {false, weight};
}

// A limit of the given value, hard unless a strength is given, with an empty third field.
Limit LimitOf(int value, Strength strength = kHard) {
    return {value, strength, ""};
}

// February 2027 on a ward that breaks some rule of every kind when filled at random: rows 1, 3
// and 4 are staff, the unnamed row 2 holds a code; a code the table lacks, a day-off code and a
// day shift stand in fixed cells; rows 1 and 3 continue last month's days.
class RosterSolverTest : public ::testing::Test {
protected:
    // Zeroes the whole record first, so every cell not set below starts with '\0'. WardCells reads
    // that byte to decide which cells are free.
    void SetUp() override {
        std::memset(record.get(), 0, sizeof(RosterRecord));
        // Duty slots 1 to 4 hold day, night, after-night and day off. Only 日 and 夜 carry a time
        // span.
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
        SetDuty(*record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", ""});
        SetDuty(*record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
        SetStaffName(*record, 1, "A");
        SetStaffName(*record, 3, "B");
        SetStaffName(*record, 4, "C");
        // Row 4's fixed 休 on the 7th sits where row 4 wishes 日, so that wish cannot be met by the
        // solver.
        SetDayCode(*record, 2, 5, Sjis("日"));
        SetDayCode(*record, 3, 1, "X");
        SetDayCode(*record, 4, 7, Sjis("休"));
        SetDayCode(*record, 1, 20, Sjis("日"));
        // Day types of the 28 days, with an empty second argument, used by the plan's byDayType
        // rules and passed to model and checker.
        types = DayTypesOfMonth({2027, 2, kDaysOfFebruary}, {});
        PlanTheWard();
    }

    void PlanTheWard() {
        // On day type 0, 日 is wanted exactly twice: fewer than two costs weight 10, more than two
        // costs weight 3.
        CoverLimit& weekday = plan.cover[Sjis("日")].byDayType[0];
        weekday.required = LimitOf(2, Soft(10));
        weekday.maximum = LimitOf(2, Soft(3));
        plan.cover[Sjis("日")].byDayType[2].required = LimitOf(1, Soft(10));
        // A hard night on byDay[9], beside the soft night cover of weight 50 on every day type set
        // by the loop below.
        plan.cover[Sjis("夜")].byDay[9].required = LimitOf(1);
        for (int type = 0; type < kDayTypes; ++type)
            plan.cover[Sjis("夜")].byDayType[type].required = LimitOf(1, Soft(50));
        // A night must be followed by 明 (soft, 20), and 明 must not be followed by 日 (hard).
        plan.successions.push_back(
            {Sjis("夜"), Sjis("明"), SuccessionKind::Required, Soft(20), ""});
        plan.successions.push_back({Sjis("明"), Sjis("日"), SuccessionKind::Forbidden, kHard, ""});
        // Limits shared by all staff. Only row 4 gets its own contract override, below.
        Contract& all = plan.contract;
        all.maxCount[Sjis("夜")] = LimitOf(6);
        all.maxConsecutiveWorkDays = LimitOf(5);
        all.minConsecutiveWorkDays = LimitOf(2, Soft(5));
        all.minConsecutiveDaysOff = LimitOf(2, Soft(4));
        all.maxWorkingWeekends = LimitOf(2, Soft(7));
        all.minDaysOff = LimitOf(8);
        all.minWorkedMinutes = LimitOf(6000, Soft(1));
        all.maxWorkedMinutes = LimitOf(9000);
        // plan.staff is zero-based, so staff[3] is row 4 (C), who may take no nights as a hard
        // rule. Ask takes one-based rows instead.
        plan.staff[3].contract.takesNights = Rule<bool>{false, kHard, ""};
        // A's hard day off on the 3rd and wished night on the 10th; B's unwanted 日 on the 5th and
        // wished 研 on the 12th; C's wished 日 on the 7th.
        Ask(1, {3, RequestKind::DayOff, "", kHard, ""});
        Ask(1, {10, RequestKind::Wanted, Sjis("夜"), Soft(3), ""});
        Ask(3, {5, RequestKind::Unwanted, Sjis("日"), Soft(2), ""});
        Ask(3, {12, RequestKind::Wanted, Sjis("研"), Soft(5), ""});
        Ask(4, {7, RequestKind::Wanted, Sjis("日"), Soft(9), ""});
        // A's last month ends 夜, 明 and B's ends 休, 夜, so rules that span the month's start have
        // prior days to look at.
        for (const char* code : {"日", "日", "夜", "明"})
            plan.staff[0].previousMonth.push_back(Sjis(code));
        for (const char* code : {"休", "夜"})
            plan.staff[2].previousMonth.push_back(Sjis(code));
    }

    // A duty that only follows another, and rules that name the day off, met by a blank as by 休.
    void AddDayOffSuccessions() {
        // With OnlyAfter, 明 is hard-bound to follow a night. The other two rules join the day off
        // to nights on either side.
        plan.successions.push_back({Sjis("夜"), Sjis("明"), SuccessionKind::OnlyAfter, kHard, ""});
        plan.successions.push_back({Sjis("明"), Sjis("休"), SuccessionKind::Required, Soft(6), ""});
        plan.successions.push_back(
            {Sjis("休"), Sjis("夜"), SuccessionKind::Forbidden, Soft(2), ""});
    }

    void ExpectModelScoresAsTheChecker(int rounds);
    void ExpectRowBuilderFindsTheCheapestRows(int days);

    // Converts the one-based row to the zero-based staff index before storing the request.
    void Ask(int row, const Request& request) {
        plan.staff[static_cast<std::size_t>(row - 1)].requests.push_back(request);
    }

    // Every day of the staff rows but the fixed cells the fixture wrote.
    CellMask WardCells() const {
        // Starts from rows 1 to 4 over all days. The three named rows are then narrowed to their
        // blank cells, and row 2 keeps the block's value.
        CellMask cells = BlockCells(1, 4, 1, kDaysOfFebruary);
        for (int row : {1, 3, 4})
            for (int day = 1; day <= kDaysOfFebruary; ++day)
                cells[row - 1][day - 1] = record->staff[row - 1].dayCode[day - 1][0] == '\0';
        return cells;
    }

    // Built on each call from the fixture's current record and plan, so changes a test made to
    // them beforehand are included.
    SolveProblem Problem(const CellMask& cells) const {
        return {*record, plan, types, kMonday, cells};
    }

    // Checks the record as it stands now, so callers write codes into it before calling.
    CheckResult Check() const { return CheckRoster(*record, plan, types, kMonday); }

    // Kept behind a unique_ptr; tests make scratch copies with make_unique<RosterRecord>(*record)
    // before writing results.
    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    std::vector<DayType> types;
};

// Options bounded by an iteration count, with seed 1 unless another is given; SameSeedSameRoster
// relies on the seed fixing the result.
SolveOptions Iterations(long long iterations, std::uint64_t seed = 1) {
    SolveOptions options;
    options.iterations = iterations;
    options.seed = seed;
    return options;
}

// Zero, handed to CColumnDive::Run and Search where they take a seconds callback.
double kNoTimeLimit() {
    return 0;
}

// Stopped before the first move: the draft as it starts.
const std::atomic<bool> kStopped = true;

// Points the stop flag at kStopped, which is already set, so SolveRoster returns with zero
// iterations even when many are allowed.
SolveOptions DraftOnly() {
    SolveOptions options;
    options.stop = &kStopped;
    return options;
}

// Random codes in the ward's free cells: the model's totals are the checker's. The record is
// given back as it was.
void RosterSolverTest::ExpectModelScoresAsTheChecker(int rounds) {
    // The rounds write codes into the record for the checker to read. This copy puts the record
    // back once all rounds pass.
    const auto kept = std::make_unique<RosterRecord>(*record);
    // Built once, before the loop, from the record as the fixture left it.
    const CSolveModel model(Problem(WardCells()));
    std::mt19937 random(7);
    for (int round = 0; round < rounds; ++round) {
        // Each round starts from StartCodes, so fixed cells keep their codes. The vector is
        // row-major: index row * Days() + day.
        std::vector<int> codes = model.StartCodes();
        for (int row = 0; row < model.Rows(); ++row)
            for (int day = 0; day < model.Days(); ++day)
                if (model.IsFree(row, day)) {
                    const std::vector<int>& candidates = model.Candidates();
                    // A candidate may be negative. It is written to the record as an empty
                    // DutyCode, i.e. a blank cell, for the checker.
                    const int code = candidates[random() % candidates.size()];
                    codes[row * model.Days() + day] = code;
                    // Model rows are not record rows: StaffRowOf gives the one-based staff row,
                    // hence the - 1.
                    StoreFieldText(record->staff[model.StaffRowOf(row) - 1].dayCode[day],
                                   code >= 0 ? model.CodeText(code) : DutyCode());
                }
        // Both the hard count and the penalty must match exactly; one mismatch ends the test on
        // that round.
        const SolveScore score = model.ScoreAll(codes);
        const CheckResult checked = Check();
        ASSERT_EQ(score.hard, checked.hardViolations) << "round " << round;
        ASSERT_EQ(score.penalty, checked.penalty) << "round " << round;
    }
    *record = *kept;
}

// Every combination of a short horizon's free cells against the one row built day by day,
// with made-up cover costs beside each cell.
void RosterSolverTest::ExpectRowBuilderFindsTheCheapestRows(int days) {
    // The model covers only the first `days` day types, which keeps brute force small. Each row
    // runs choices^free combinations, e.g. 5 candidates over 8 free days make 390,625.
    const CSolveModel model({*record, plan, std::span(types).first(days), kMonday, WardCells()});
    const std::vector<int>& candidates = model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    // Weights the builder is asked to minimise with: 1000 per hard break and 100 per hard unit.
    const RowWeights weights{1000, 100};
    // Same total as the builder's target: weighted hard counts, plus penalty, plus the beyond cost
    // of each free cell's code. For day 2 and the candidate at index 1, with 4 choices, that is
    // beyond[2 * 4 + 1] = beyond[9].
    auto costOf = [&](int row, const std::vector<int>& codes, const std::vector<double>& beyond) {
        const SolveScore score = model.ScoreRow(row, codes);
        double cost = weights.hard * static_cast<double>(score.hard) +
                      weights.hardUnit * static_cast<double>(score.hardUnits) +
                      static_cast<double>(score.penalty);
        for (int day = 0; day < days; ++day)
            if (model.IsFree(row, day))
                cost += beyond[day * choices +
                               (std::ranges::find(candidates, codes[day]) - candidates.begin())];
        return cost;
    };
    std::mt19937 random(3);
    CRowBuilder builder(model);
    for (int row = 0; row < model.Rows(); ++row) {
        // One made-up cost per free day and candidate, laid out day * choices + candidate index.
        std::vector<double> beyond(static_cast<std::size_t>(days * choices));
        for (double& cost : beyond)
            cost = static_cast<double>(random() % 40) - 10;
        // The row's slice of the start codes; its fixed cells are what Build must leave in place.
        const std::span<const int> start = std::span(model.StartCodes()).subspan(row * days, days);
        const std::vector<int> built = builder.Build(row, start, beyond, weights);
        std::vector<int> codes(start.begin(), start.end());
        // Starts at the built row's cost, so the loop can only show an allowed combination cheaper
        // than it.
        double least = costOf(row, built, beyond);
        // Counts in base `choices`, one digit per free day. A nonzero remainder after all free
        // days means every combination is done; a row with no free days is scored once, at
        // combination 0.
        for (int combination = 0;; ++combination) {
            int rest = combination;
            bool allowed = true;
            for (int day = 0; day < days; ++day)
                if (model.IsFree(row, day)) {
                    codes[day] = candidates[rest % choices];
                    // A combination with any code the model disallows in its cell is skipped, as
                    // the builder may not use it either.
                    allowed = allowed && model.Allows(row, day, codes[day]);
                    rest /= choices;
                }
            if (rest > 0)
                break;
            if (allowed)
                least = std::min(least, costOf(row, codes, beyond));
        }
        // Exact double equality: both sides come from the same costOf on integral scores and
        // costs.
        EXPECT_EQ(costOf(row, built, beyond), least) << "row " << row;
        // Built rows must keep fixed cells as started and use only allowed codes in free ones.
        for (int day = 0; day < days; ++day)
            if (!model.IsFree(row, day)) {
                EXPECT_EQ(built[day], start[day]) << "row " << row << " day " << day;
            } else {
                EXPECT_TRUE(model.Allows(row, day, built[day])) << "row " << row << " day " << day;
            }
    }
}

TEST_F(RosterSolverTest, ModelScoresRandomRostersAsTheCheckerDoes) {
    AddDayOffSuccessions();
    // 200 random rosters with the extra day-off successions in the plan.
    ExpectModelScoresAsTheChecker(200);
}

// Without limits on single codes the row built is exact.
TEST_F(RosterSolverTest, RowBuilderFindsTheCheapestRow) {
    AddDayOffSuccessions();
    // Clearing maxCount leaves only limits the builder can price day by day.
    plan.contract.maxCount.clear();
    ExpectRowBuilderFindsTheCheapestRows(8);
}

// Each rule kind alone, so that one kind's charge cannot hide behind another's.
TEST_F(RosterSolverTest, EachRuleKindAloneScoresAlikeInCheckerModelAndRowBuilder) {
    // A named plan edit: each case adds one kind of rule to an otherwise empty plan.
    struct Case {
        const char* name;
        std::function<void(RosterPlan&)> rule;
    };
    auto succession = [](const char* first, const char* next, SuccessionKind kind,
                         Strength strength) {
        return [=](RosterPlan& rules) {
            rules.successions.push_back({Sjis(first), Sjis(next), kind, strength, ""});
        };
    };
    auto ask = [](int row, Request request) {
        return [=](RosterPlan& rules) { rules.staff[row - 1].requests.push_back(request); };
    };
    const Case cases[] = {
        {"cover",
         [](RosterPlan& rules) {
             CoverLimit& weekday = rules.cover[Sjis("日")].byDayType[0];
             weekday.required = LimitOf(2, Soft(10));
             weekday.maximum = LimitOf(2, Soft(3));
             // byDay[2] here, not byDay[9], so the hard night falls inside the six-day horizon the
             // row builder test uses.
             rules.cover[Sjis("夜")].byDay[2].required = LimitOf(1);
         }},
        {"forbidden", succession("明", "日", SuccessionKind::Forbidden, kHard)},
        {"required", succession("夜", "明", SuccessionKind::Required, Soft(20))},
        {"only after", succession("夜", "明", SuccessionKind::OnlyAfter, kHard)},
        {"required day off", succession("明", "休", SuccessionKind::Required, Soft(6))},
        {"forbidden after a day off", succession("休", "夜", SuccessionKind::Forbidden, Soft(2))},
        {"count", [](RosterPlan& rules) { rules.contract.maxCount[Sjis("夜")] = LimitOf(2); }},
        {"minutes",
         [](RosterPlan& rules) {
             rules.contract.minWorkedMinutes = LimitOf(3000, Soft(1));
             rules.contract.maxWorkedMinutes = LimitOf(4000);
         }},
        {"most in a row",
         [](RosterPlan& rules) { rules.contract.maxConsecutiveWorkDays = LimitOf(3); }},
        {"fewest in a row",
         [](RosterPlan& rules) { rules.contract.minConsecutiveWorkDays = LimitOf(2, Soft(5)); }},
        {"fewest off in a row",
         [](RosterPlan& rules) { rules.contract.minConsecutiveDaysOff = LimitOf(2, Soft(4)); }},
        {"weekends",
         [](RosterPlan& rules) { rules.contract.maxWorkingWeekends = LimitOf(0, Soft(7)); }},
        {"days off", [](RosterPlan& rules) { rules.contract.minDaysOff = LimitOf(3); }},
        {"no nights",
         [](RosterPlan& rules) {
             rules.staff[3].contract.takesNights = Rule<bool>{false, Soft(9), ""};
         }},
        {"day off asked", ask(1, {3, RequestKind::DayOff, "", kHard, ""})},
        {"duty wished", ask(1, {2, RequestKind::Wanted, Sjis("夜"), Soft(3), ""})},
        {"duty not wished", ask(3, {5, RequestKind::Unwanted, Sjis("日"), Soft(2), ""})},
    };
    // Copy of the fixture's plan, kept only to hand each case the previous month's codes of rows 1
    // and 3.
    const RosterPlan ward = plan;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case so no rule from the fixture or an earlier case remains.
        plan = RosterPlan{};
        for (const char* code : {"日", "夜", "明"})
            plan.duties[Sjis(code)].autoFill = true; // placed with no rule asking for them
        for (int row : {0, 2})
            plan.staff[row].previousMonth = ward.staff[row].previousMonth;
        c.rule(plan);
        // Fewer rounds and a six-day horizon keep eighteen cases quick.
        ExpectModelScoresAsTheChecker(20);
        ExpectRowBuilderFindsTheCheapestRows(6);
    }
}

TEST_F(RosterSolverTest, ReportedScoreIsTheCheckersAtEveryLength) {
    AddDayOffSuccessions();
    // Zero stands for the stopped draft; the other counts stop the search at various points.
    for (long long iterations : {0, 1, 50, 3000, 40000}) {
        const SolveOptions options = iterations == 0 ? DraftOnly() : Iterations(iterations);
        const SolveResult result = SolveRoster(Problem(WardCells()), options);
        auto solved = std::make_unique<RosterRecord>(*record);
        // Writes the result into a scratch copy, so the checker scores exactly what the solver
        // reported.
        PutSolveResult(result, *solved);
        const CheckResult checked = CheckRoster(*solved, plan, types, kMonday);
        EXPECT_EQ(result.hardViolations, checked.hardViolations) << iterations;
        EXPECT_EQ(result.penalty, checked.penalty) << iterations;
    }
}

TEST_F(RosterSolverTest, SearchImprovesOnTheBlankDraft) {
    // The same problem as a stopped draft and after 30000 iterations.
    const SolveResult blank = SolveRoster(Problem(WardCells()), DraftOnly());
    const SolveResult searched = SolveRoster(Problem(WardCells()), Iterations(30000));
    EXPECT_GT(blank.hardViolations, 0);
    EXPECT_EQ(searched.hardViolations, 0);
    EXPECT_LT(searched.penalty, blank.penalty);
    // Timings must be ordered: first feasible no later than best, and best no later than the end.
    EXPECT_GE(searched.firstFeasibleSeconds, 0);
    EXPECT_LE(searched.firstFeasibleSeconds, searched.bestSeconds);
    EXPECT_LE(searched.bestSeconds, searched.seconds);
}

TEST_F(RosterSolverTest, SameSeedSameRoster) {
    // Two runs with the same seed must agree, with one thread and with two.
    for (int threads : {1, 2}) {
        SolveOptions options = Iterations(20000, 5);
        options.threads = threads;
        const SolveResult first = SolveRoster(Problem(WardCells()), options);
        const SolveResult again = SolveRoster(Problem(WardCells()), options);
        EXPECT_EQ(first.cells, again.cells) << threads;
        EXPECT_EQ(first.penalty, again.penalty) << threads;
    }
}

TEST_F(RosterSolverTest, OnlyTheGivenCellsChange) {
    // Only rows 1 and 4 are offered; row 3 must come back untouched.
    const std::vector<int> rows{1, 4};
    const CellMask cells = EmptyCellsOfRows(*record, rows, kDaysOfFebruary);
    const SolveResult result = SolveRoster(Problem(cells), Iterations(20000));
    for (const SolvedCell& cell : result.cells)
        EXPECT_TRUE(cells[cell.row - 1][cell.day - 1]) << cell.row << "/" << cell.day;
    auto solved = std::make_unique<RosterRecord>(*record);
    PutSolveResult(result, *solved);
    for (int row = 1; row <= kStaffRows; ++row)
        for (int day = 1; day <= kDays; ++day)
            if (!cells[row - 1][day - 1]) {
                // Compares the first five bytes of each unoffered dayCode with the original
                // record.
                EXPECT_EQ(0, std::memcmp(solved->staff[row - 1].dayCode[day - 1],
                                         record->staff[row - 1].dayCode[day - 1], 5))
                    << row << "/" << day;
            }
}

// The draft writes the ward's day off and places the duties the plan asks for and the wished
// ones on their days: never 研 or 有 as filler, nor what only follows a night for one who takes
// none.
TEST_F(RosterSolverTest, DraftHoldsOnlyTheDutiesAskedFor) {
    // Slots 5 and 6 add 研 and 有, codes no rule places as filler; the model numbers 研 as code 4, as
    // the ASSERT below checks.
    SetDuty(*record, 5, {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""});
    SetDuty(*record, 6, {Sjis("有"), Sjis("有休"), "", "", ""});
    AddDayOffSuccessions();
    Ask(4, {15, RequestKind::Wanted, Sjis("有"), Soft(5), ""});
    const CellMask cells = WardCells();
    const SolveResult result = SolveRoster(Problem(cells), Iterations(20000));
    const std::set<std::string> placed{"日", "夜", "明", "休"};
    for (const SolvedCell& cell : result.cells) {
        const std::string code = sjis::ToUtf8(cell.code);
        // The only places 研 or 有 may appear are B's wish on the 12th and C's on the 15th.
        const bool wished = (cell.row == 3 && cell.day == 12 && code == "研") ||
                            (cell.row == 4 && cell.day == 15 && code == "有");
        EXPECT_TRUE(placed.contains(code) || wished) << cell.row << "/" << cell.day << " " << code;
        if (cell.row == 4) {
            // Row 4 is C, who takes no nights, so neither the night nor the day after one may
            // appear.
            EXPECT_TRUE(code != "夜" && code != "明") << cell.day;
        }
    }
    const CSolveModel model(Problem(cells));
    // Index of code 4 among the candidates, equal to the size when it is absent.
    const int training =
        static_cast<int>(std::ranges::find(model.Candidates(), 4) - model.Candidates().begin());
    ASSERT_EQ(model.CodeText(4), Sjis("研"));
    EXPECT_LT(training, static_cast<int>(model.Candidates().size())) << "a wished duty";
    // Model row 1 is B; day index 11 is the 12th, where B wished 研.
    EXPECT_TRUE(model.Allows(1, 11, 4)) << "B's wish on the 12th";
    EXPECT_FALSE(model.Allows(1, 12, 4)) << "nor on the 13th";
    EXPECT_FALSE(model.Allows(0, 11, 4)) << "nor A's";
}

// A request on a blank day is filled as it asks; one on a day the manager filled stays.
TEST_F(RosterSolverTest, CellsWithRequestsAreLeftAloneOnceFilled) {
    // A's wished night on the 10th now falls on a cell already filled with 日.
    SetDayCode(*record, 1, 10, Sjis("日"));
    const CellMask cells = CellsWithoutRequest(*record, plan, kDaysOfFebruary);
    // Indices are zero-based: [0][2] is A on the 3rd, a blank day asked off, so still offered.
    EXPECT_TRUE(cells[0][2]) << "a blank day asked off";
    EXPECT_FALSE(cells[0][9]) << "a filled day with a wish";
    // Row 4's 7th holds the fixed 休 where 日 is wished.
    EXPECT_FALSE(cells[3][6]) << "休 where 日 is wished";
    // B on the 5th: blank, with only an unwanted duty, so still offered.
    EXPECT_TRUE(cells[2][4]);
    EXPECT_FALSE(cells[1][0]); // unnamed
    // A on the 4th has no request and stays offered.
    EXPECT_TRUE(cells[0][3]);
    const SolveResult result = SolveRoster(Problem(cells), Iterations(5000));
    for (const SolvedCell& cell : result.cells)
        EXPECT_TRUE(cells[cell.row - 1][cell.day - 1]);
}

TEST_F(RosterSolverTest, StopFlagEndsASearchWithoutLimits) {
    std::atomic<bool> stop = false;
    SolveOptions options;
    // Progress reported every time it may be, so the third report arrives early.
    options.progressInterval = 0;
    int reports = 0;
    options.stop = &stop;
    options.progress = [&](const SolveProgress&) {
        // The callback sets the flag itself on its third call; with no iteration limit, only the
        // flag ends the search.
        if (++reports == 3)
            stop = true;
    };
    const SolveResult result = SolveRoster(Problem(WardCells()), options);
    EXPECT_GE(reports, 3);
    EXPECT_GT(result.iterations, 0);
}

TEST_F(RosterSolverTest, StopFlagSetBeforeReturnsTheDraft) {
    SolveOptions options = DraftOnly();
    // A large budget that the preset flag must override.
    options.iterations = 1000000;
    const SolveResult result = SolveRoster(Problem(WardCells()), options);
    EXPECT_EQ(result.iterations, 0);
    // The 81 free cells of the three named rows, all filled by the draft.
    EXPECT_EQ(result.cells.size(), static_cast<std::size_t>(3 * kDaysOfFebruary - 3));
}

TEST_F(RosterSolverTest, InfeasiblePlanEndsWithItsHardRulesBroken) {
    // Row 1 day 3 is asked off as hard and is now fixed to 日, so the request cannot be met.
    SetDayCode(*record, 1, 3, Sjis("日"));  // on a day off asked as hard, and fixed
    plan.contract.minDaysOff = LimitOf(30); // more than the month has
    const SolveResult result = SolveRoster(Problem(WardCells()), Iterations(20000));
    auto solved = std::make_unique<RosterRecord>(*record);
    PutSolveResult(result, *solved);
    const CheckResult checked = CheckRoster(*solved, plan, types, kMonday);
    // One break for the request and one per named row for 30 days off in 28, which makes at least
    // 1 + 3 = 4.
    EXPECT_GE(result.hardViolations, 4); // the request and each row's days off
    EXPECT_EQ(result.hardViolations, checked.hardViolations);
    // No roster clears the hard rules, so the search uses its whole budget.
    EXPECT_EQ(result.iterations, 20000);
}

TEST_F(RosterSolverTest, ARosterThatBreaksNothingEndsTheSearch) {
    // Only one soft cover rule is left, and the test expects a roster with no charge to be reached
    // before the budget ends.
    plan = RosterPlan();
    plan.cover[Sjis("日")].byDayType[0].required = LimitOf(1, Soft(10));
    const SolveResult result = SolveRoster(Problem(WardCells()), Iterations(1000000));
    EXPECT_EQ(result.hardViolations, 0);
    EXPECT_EQ(result.penalty, 0);
    EXPECT_LT(result.iterations, 1000000);
}

TEST_F(RosterSolverTest, ThreadsReturnTheBestOfTheirSearches) {
    // Two threads from seed 3 must match the better of single runs seeded 3 and 4.
    SolveOptions options = Iterations(20000, 3);
    options.threads = 2;
    const SolveResult both = SolveRoster(Problem(WardCells()), options);
    const SolveResult first = SolveRoster(Problem(WardCells()), Iterations(20000, 3));
    const SolveResult second = SolveRoster(Problem(WardCells()), Iterations(20000, 4));
    // Pairs compare hard breaks first, then penalty.
    EXPECT_EQ(std::pair(both.hardViolations, both.penalty),
              std::min(std::pair(first.hardViolations, first.penalty),
                       std::pair(second.hardViolations, second.penalty)));
}

// Joins the codes of one column per row, in row order, into the row-major roster ScoreAll expects.
std::vector<int> RosterOfColumns(const CCoverMaster& master, const std::vector<int>& columns) {
    std::vector<int> codes;
    for (int column : columns) {
        const std::span<const int> own = master.CodesOf(column);
        codes.insert(codes.end(), own.begin(), own.end());
    }
    return codes;
}

// Four random rows of each person: branch and bound over them finds the cheapest combination of
// them all, from the worst start, and the relaxation is never dearer than it (the ward's one hard
// cover rule asks for one person, so the relaxation prices every roster as the score does).
constexpr int kRowsEach = 4;
// 10000 per hard break and 100 per hard unit, used both to weigh scores and to price columns.
constexpr RowWeights kMasterWeights{10000, 100};

// kRowsEach random rows of each person, column row * kRowsEach + each.
void AddRandomRows(const CSolveModel& model, CCoverMaster& master) {
    const int days = model.Days();
    const std::vector<int>& candidates = model.Candidates();
    std::mt19937 random(11);
    int added = 0;
    for (int row = 0; row < model.Rows(); ++row)
        for (int each = 0; each < kRowsEach; ++each) {
            std::vector<int> codes(model.StartCodes().begin() + row * days,
                                   model.StartCodes().begin() + (row + 1) * days);
            for (int day = 0; day < days; ++day)
                if (model.IsFree(row, day))
                    codes[day] = candidates[random() % candidates.size()];
            // Add must accept a new row and turn down the identical one just added.
            ASSERT_TRUE(master.Add(row, codes));
            EXPECT_FALSE(master.Add(row, codes)) << "the same row twice";
            ++added;
        }
    ASSERT_EQ(added, kRowsEach * model.Rows());
}

TEST_F(RosterSolverTest, CoverMasterFindsTheCheapestCombinationOfItsRows) {
    const CSolveModel model(Problem(WardCells()));
    CCoverMaster master(model, kMasterWeights);
    ASSERT_NO_FATAL_FAILURE(AddRandomRows(model, master));
    // kRowsEach to the power of the row count, e.g. 4^3 = 64 with three model rows.
    int combinations = 1;
    for (int row = 0; row < model.Rows(); ++row)
        combinations *= kRowsEach;
    // Solves the relaxation whose Objective must not exceed any whole combination's cost.
    ASSERT_TRUE(master.Solve());
    auto costOf = [&](const std::vector<int>& columns) {
        return master.Weigh(model.ScoreAll(RosterOfColumns(master, columns)));
    };
    double least = std::numeric_limits<double>::max();
    double most = 0;
    std::vector<int> worst;
    std::vector<int> columns(static_cast<std::size_t>(model.Rows()));
    for (int combination = 0; combination < combinations; ++combination) {
        for (int row = 0, rest = combination; row < model.Rows(); ++row, rest /= kRowsEach)
            columns[row] = row * kRowsEach + rest % kRowsEach;
        least = std::min(least, costOf(columns));
        // The costliest combination is kept as the start, so branch and bound must work its way
        // down from it.
        if (costOf(columns) > most) {
            most = costOf(columns);
            worst = columns;
        }
    }
    // Runs from the worst combination with a stop callback that never fires.
    const std::vector<int> chosen = master.Whole(worst, {0, 1000, [] { return false; }});
    EXPECT_EQ(costOf(chosen), least);
    EXPECT_LE(master.Objective(), least + 1e-6);
    for (int row = 0; row < model.Rows(); ++row)
        EXPECT_EQ(chosen[row] / kRowsEach, row) << "a column of another person";
    EXPECT_EQ(master.CostOfWhole(chosen), least);
}

// A cell kept to a code the cheapest combination does not hold there: branch and bound keeps it,
// and finds the cheapest again once the row is free.
TEST_F(RosterSolverTest, CoverMasterHoldsAKeptCellUntilItsRowIsFreed) {
    const CSolveModel model(Problem(WardCells()));
    CCoverMaster master(model, kMasterWeights);
    ASSERT_NO_FATAL_FAILURE(AddRandomRows(model, master));
    ASSERT_TRUE(master.Solve());
    std::vector<int> start;
    for (int row = 0; row < model.Rows(); ++row)
        start.push_back(row * kRowsEach);
    const auto never = [] { return false; };
    const std::vector<int> cheapest = master.Whole(start, {0, 1000, never});
    const int days = model.Days();
    const int row = 0;
    const auto cheapestCodes = master.CodesOf(cheapest[row]);
    int other = -1;
    int day = 0;
    // Scans row 0's other columns for the first day on which one differs from the cheapest. The
    // break leaves day on that day, and the loop condition then stops at that column.
    for (int column = row * kRowsEach; column < (row + 1) * kRowsEach && other < 0; ++column)
        for (day = 0; day < days; ++day)
            if (master.CodesOf(column)[day] != cheapestCodes[day]) {
                other = column;
                break;
            }
    ASSERT_GE(other, 0);
    const int kept = master.CodesOf(other)[day];
    // Keeps row 0 on that day to a code the cheapest column does not have there.
    master.Keep(row, day, kept);
    std::vector<int> keeping = cheapest;
    keeping[row] = other;
    // Starts from a combination that already holds the kept code.
    const std::vector<int> held = master.Whole(keeping, {0, 1000, never});
    EXPECT_EQ(master.CodesOf(held[row])[day], kept);
    // The constraint can only keep the cost the same or raise it.
    EXPECT_GE(master.CostOfWhole(held), master.CostOfWhole(cheapest));
    // Releasing the row lets the search from the held result get back to the cheapest cost.
    master.Free(row);
    EXPECT_EQ(master.CostOfWhole(master.Whole(held, {0, 1000, never})),
              master.CostOfWhole(cheapest));
}

// Codes for every row, each cell the model does not free as it started.
void ExpectFixedCellsKept(const CSolveModel& model, const std::vector<int>& codes,
                          const std::string& label) {
    // Every row's codes must be present, in the model's row-major layout.
    ASSERT_EQ(codes.size(), model.StartCodes().size()) << label;
    for (int row = 0; row < model.Rows(); ++row)
        for (int day = 0; day < model.Days(); ++day)
            if (!model.IsFree(row, day)) {
                EXPECT_EQ(codes[row * model.Days() + day],
                          model.StartCodes()[row * model.Days() + day])
                    << label << ": " << row << "/" << day;
            }
}

TEST_F(RosterSolverTest, ColumnDiveKeepsFixedCellsWhateverThePricingThreads) {
    const CSolveModel model(Problem(WardCells()));
    auto never = [] { return false; };
    // One and two pricing threads must give the same roster.
    const std::vector<int> one = CColumnDive(model, 1).Run(never, kNoTimeLimit);
    const std::vector<int> two = CColumnDive(model, 2).Run(never, kNoTimeLimit);
    EXPECT_EQ(one, two);
    ExpectFixedCellsKept(model, one, "");
    EXPECT_EQ(model.ScoreAll(one).hard, 0);
}

TEST_F(RosterSolverTest, ColumnDiveStoppedAtOnceEndsOnTheStart) {
    const CSolveModel model(Problem(WardCells()));
    // A stop that fires at the first question leaves the start codes as they were.
    EXPECT_EQ(CColumnDive(model, 2).Run([] { return true; }, kNoTimeLimit), model.StartCodes());
}

// A stop a quarter, half and three quarters of the way: the dive asks only a few more times
// before it ends, and every person still ends on one whole row, fixed cells kept.
TEST_F(RosterSolverTest, ColumnDiveStoppedHalfwayEndsOnWholeRows) {
    constexpr int kAskedAfterTheStop = 20;
    const CSolveModel model(Problem(WardCells()));
    int whole = 0;
    // The callback always returns false; it only counts how often a full dive asks it.
    CColumnDive(model, 2).Run([&] { return ++whole < 0; }, kNoTimeLimit);
    ASSERT_GE(whole, 4) << "three different points to stop at";
    // Stops after a quarter, half and three quarters of the questions a full dive asked.
    for (int asked : {whole / 4, whole / 2, 3 * whole / 4}) {
        int calls = 0;
        const std::vector<int> codes =
            CColumnDive(model, 2).Run([&] { return ++calls > asked; }, kNoTimeLimit);
        // After the stop fires, the dive may ask at most 20 more times before it returns.
        EXPECT_LE(calls - asked, kAskedAfterTheStop) << asked;
        ExpectFixedCellsKept(model, codes, std::to_string(asked));
    }
}

// Against a clock, whether it branches on cells first or dives: better and better rosters,
// fixed cells kept, and an end soon after a stop.
TEST_F(RosterSolverTest, ColumnSearchOnlyEverImprovesTheRoster) {
    constexpr std::size_t kRosters = 2;
    constexpr int kMostCalls = 1000;
    constexpr int kAskedAfterTheStop = 20;
    const CSolveModel model(Problem(WardCells()));
    // A huge clock and a vanishing one, so the two ways of searching the comment names are each
    // run.
    for (const double secondsLeft : {1e6, 1e-9}) {
        CColumnDive dive(model, 2);
        std::vector<SolveScore> scores;
        int calls = 0;
        int stoppedAt = 0;
        auto stopped = [&] {
            ++calls;
            // Stops once two rosters have come in or after 1000 questions, whichever comes first,
            // remembering the call at which it fired.
            if (stoppedAt == 0 && (scores.size() >= kRosters || calls > kMostCalls))
                stoppedAt = calls;
            return stoppedAt > 0;
        };
        dive.Search(
            1, stopped, [&] { return secondsLeft; },
            [&](const std::vector<int>& codes) {
                ExpectFixedCellsKept(model, codes, std::to_string(scores.size()));
                scores.push_back(model.ScoreAll(codes));
            });
        EXPECT_LE(calls - stoppedAt, kAskedAfterTheStop) << secondsLeft;
        ASSERT_GE(scores.size(), 2u) << secondsLeft;
        for (std::size_t at = 1; at < scores.size(); ++at)
            EXPECT_TRUE(IsBetter(scores[at], scores[at - 1])) << secondsLeft << ": " << at;
    }
}

// Searches that end before they meet still return the dive's roster when it is better.
TEST_F(RosterSolverTest, SearchesThatNeverMeetKeepTheDivesRoster) {
    const CSolveModel model(Problem(WardCells()));
    const SolveScore dive =
        model.ScoreAll(CColumnDive(model, 1).Run([] { return false; }, kNoTimeLimit));
    // Ten iterations, far fewer than a meeting of searches needs.
    const SolveResult result = SolveRoster(Problem(WardCells()), Iterations(10));
    // The solver's result must be no worse than the dive's roster. The score's middle field is
    // zero here, as the result gives no value for it.
    EXPECT_FALSE(IsBetter(dive, {result.hardViolations, 0, result.penalty}));
}

struct Benchmark {
    NrpInstance instance;
    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    std::vector<DayType> types;

    SolveProblem Problem() const {
        // Every staff row over the instance's whole horizon is offered.
        return {*record, plan, types, kMonday,
                BlockCells(1, static_cast<int>(instance.staff.size()), 1, instance.horizon)};
    }
};

void LoadBenchmark(const std::string& name, Benchmark& benchmark) {
    // Reads the whole instance file from the directory given by VKT_NRP_DATA.
    std::ifstream file(VKT_NRP_DATA "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    ASSERT_TRUE(ReadNrpInstance(text.str(), name, benchmark.instance, error)) << error;
    ASSERT_TRUE(NrpToRoster(benchmark.instance, *benchmark.record, benchmark.plan, error)) << error;
    // Day types from the February 2027 calendar, cut to the instance's horizon.
    benchmark.types = DayTypesOfMonth({2027, 2, benchmark.instance.horizon}, {});
}

// The published fortnight of eight nurses and one shift, scored on its own 14 days; two searches
// that meet between their cycles.
TEST(RosterSolverBenchmark, SolvesInstanceOneToItsOptimum) {
    Benchmark benchmark;
    ASSERT_NO_FATAL_FAILURE(LoadBenchmark("Instance1.txt", benchmark));
    SolveOptions options = Iterations(kInstanceOneIterations);
    options.threads = 2;
    // Two threads with kInstanceOneIterations, expected to hit penalty 607 with no hard breaks.
    const SolveResult result = SolveRoster(benchmark.Problem(), options);
    EXPECT_EQ(result.hardViolations, 0);
    EXPECT_EQ(result.penalty, 607);
}

// Fourteen nurses, two shifts: the dive alone reaches the proven optimum.
TEST(RosterSolverBenchmark, ColumnDiveSolvesInstanceTwoToItsOptimum) {
    Benchmark benchmark;
    ASSERT_NO_FATAL_FAILURE(LoadBenchmark("Instance2.txt", benchmark));
    const CSolveModel model(benchmark.Problem());
    // A dive run to its end with a stop that never fires must hit penalty 828.
    const SolveScore score =
        model.ScoreAll(CColumnDive(model, 2).Run([] { return false; }, kNoTimeLimit));
    EXPECT_EQ(score.hard, 0);
    EXPECT_EQ(score.penalty, 828);
}

// Twenty nurses, three shifts: branching on cells finds the proven optimum and stops there.
TEST(RosterSolverBenchmark, ColumnSearchBranchesToInstanceThreesOptimum) {
    constexpr auto kPatience = std::chrono::minutes(3);
    Benchmark benchmark;
    ASSERT_NO_FATAL_FAILURE(LoadBenchmark("Instance3.txt", benchmark));
    const CSolveModel model(benchmark.Problem());
    // Starts with one hard break, so the stop cannot fire before a roster has been reported.
    SolveScore best{1, 0, 0};
    const auto started = std::chrono::steady_clock::now();
    CColumnDive(model, 2).Search(
        1,
        [&] {
            // Stops once a roster reaches 1001 with no hard breaks, or after three minutes,
            // whichever comes first.
            return (best.hard == 0 && best.penalty <= 1001) ||
                   std::chrono::steady_clock::now() - started > kPatience;
        },
        [] { return 1e6; }, [&](const std::vector<int>& codes) { best = model.ScoreAll(codes); });
    EXPECT_EQ(best.hard, 0);
    EXPECT_EQ(best.penalty, 1001);
}

} // namespace
