/*
 * Drives the command-line NRP tool through Run, which writes to out and err and returns a status.
 * The tests expect 0 when no hard rule is broken, 1 when some are, and 2 for bad input. Instance
 * and solution files are written into a temporary directory, and the reported totals are read back
 * from the output's last lines. The tests evaluate hand-made and published solutions, solve and
 * re-evaluate, and write roster files that are checked through the document class and the roster
 * checker. They also check the limits NrpToRoster and NrpMonth put on what a roster can hold.
 */
#include "NrpTool.h"

#include "NrpFixture.h"
#include "TestFiles.h"
#include "doc/CZelDoc.h"
#include "doc/RosterRules.h"
#include "plan/NrpRoster.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

// The tiny week stretched to February 2027's 28 days; its solution idles on the days added.
Lines FourWeeks(Lines lines) {
    lines[2] = "28";
    return lines;
}

Lines FourWeekSolution() {
    // Appends "-" for days 7 to 27, 21 more, so each line has 28 entries.
    Lines lines = TinySolutionLines();
    for (std::string& line : lines)
        for (int day = 7; day < 28; ++day)
            line += "\t-";
    return lines;
}

class NrpToolTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> arguments) {
        // Both streams are emptied first, so Number and the checks see only this run's output.
        out.str({});
        err.str({});
        return NrpTool(out, err).Run(arguments);
    }
    std::string Write(const std::string& name, const Lines& lines) {
        const std::string path = dir.File(name);
        WriteBytes(path, JoinCrLf(lines));
        return path;
    }
    // The value after "name " on the last lines.
    double Number(const std::string& name) const {
        const std::string text = out.str();
        // The name must start a line, and rfind takes the last such line. For "\npenalty 34\n", at
        // is the newline; name.size() + 2 skips the newline, the name and the space, leaving
        // "34\n" for stod.
        const std::size_t at = text.rfind("\n" + name + " ");
        EXPECT_NE(at, std::string::npos) << text;
        return std::stod(text.substr(at + name.size() + 2));
    }
    // Truncates the parsed value toward zero.
    long long Total(const std::string& name) const { return static_cast<long long>(Number(name)); }

    TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(NrpToolTest, EvaluatesAFeasibleSolutionToThePublishedObjective) {
    const std::string instance = Write("tiny.txt", TinyInstanceLines());
    EXPECT_EQ(Run({instance, "--evaluate", Write("tiny.sol", TinySolutionLines())}), 0)
        << err.str();
    EXPECT_EQ(Total("hard"), 0);
    EXPECT_EQ(Total("penalty"), 34);
    // Detail text numbers days from one: the unwanted E on file day 4 shows as 5日, and day 3's
    // missing cover as 4日. The third column holds the penalty: 4 here, and 2 x 10 = 20 for the
    // cover.
    EXPECT_NE(out.str().find("request-unwanted\tsoft\t4\tP: 5日 E は希望外\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("cover-under\tsoft\t20\t4日 E: 0人 (必要 2人)\n"), std::string::npos);
}

TEST_F(NrpToolTest, HardRulesBrokenCountApartFromThePenalty) {
    const std::string instance = Write("tiny.txt", TinyInstanceLines());
    Lines solution = TinySolutionLines();
    // Day 2 is P's day off, and day 3 becomes a single day off against a minimum of two. No cover
    // names E on day 2, so the penalty stays 34; hard entries carry 0 in the penalty column.
    solution[0] = "P\tE\tE\tE\t-\tE\tE\t-"; // works its day off; one day off between
    EXPECT_EQ(Run({instance, "--evaluate", Write("tiny.sol", solution)}), 1);
    EXPECT_EQ(Total("hard"), 2);
    EXPECT_EQ(Total("penalty"), 34);
    EXPECT_NE(out.str().find("request-day-off\thard\t0\t"), std::string::npos);
    EXPECT_NE(out.str().find("min-consecutive-off\thard\t0\t"), std::string::npos);
}

TEST_F(NrpToolTest, ForbiddenSuccessionAndRunsAreHard) {
    const std::string instance = Write("tiny.txt", TinyInstanceLines());
    Lines solution = TinySolutionLines();
    // L's line forbids E after it, and Q now works days 1 to 4 against a maximum of three in a
    // row, shown one-based as days 2 to 5.
    solution[1] = "Q\t-\tL\tE\tE\tE\t-\t-"; // E after L; four days in a row
    EXPECT_EQ(Run({instance, "--evaluate", Write("tiny.sol", solution)}), 1);
    EXPECT_NE(out.str().find("succession-forbidden\thard\t0\tQ: 2日 L の翌日に E\n"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("max-consecutive-work\thard\t0\tQ: 2日から5日まで"),
              std::string::npos);
    EXPECT_EQ(Total("hard"), 2);
}

// Nobody works: the penalty is every cover's requirement times its weight for under, plus
// every shift-on request's weight; read here from the file's own lines.
long long AllOffPenalty(const std::string& text) {
    // Strips CR, skips blank and # lines, and tracks the section; only cover and shift-on lines
    // add. For the tiny week, the covers give 1x100 + 1x50 + 0x100 + 2x10 + 1x100 + 0x100 = 270,
    // and the requests add 3 + 2, for 275. Shift-off requests and days off add nothing.
    std::istringstream lines(text);
    std::string line;
    std::string section;
    long long penalty = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.starts_with("SECTION_")) {
            section = line;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');)
            fields.push_back(field);
        if (section == "SECTION_COVER")
            penalty += std::stoll(fields[2]) * std::stoll(fields[3]);
        else if (section == "SECTION_SHIFT_ON_REQUESTS")
            penalty += std::stoll(fields[3]);
    }
    return penalty;
}

TEST_F(NrpToolTest, PublishedInstanceWithNobodyAtWork) {
    const std::string instance = VKT_NRP_DATA "/Instance1.txt";
    Lines solution;
    // Each ID gets 14 tabs, then a "-" goes after each tab. The next search starts at at + 2, past
    // the inserted dash, so "A\t\t" becomes "A\t-\t" and then "A\t-\t-".
    for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H"})
        solution.push_back(id + std::string(14, '\t'));
    for (std::string& line : solution)
        for (std::size_t at = line.find('\t'); at != std::string::npos;
             at = line.find('\t', at + 2))
            line.insert(at + 1, "-");
    // Status 1 because of the hard violations counted below.
    EXPECT_EQ(Run({instance, "--evaluate", Write("off.sol", solution)}), 1) << err.str();
    EXPECT_EQ(Total("penalty"), AllOffPenalty(ReadBytes(instance)));
    EXPECT_EQ(Total("hard"), 8) << "each of the eight is short of minutes";
}

TEST_F(NrpToolTest, WritesTheRosterOfFebruary2027WithItsPlan) {
    const std::string instance = Write("four.txt", FourWeeks(TinyInstanceLines()));
    const std::string solution = Write("four.sol", FourWeekSolution());
    const std::string roster = dir.File("four.vkt");
    // NrpMonth(28) is February 2027, so the roster is dated its first day. Each "-" is written as
    // an empty code, and shift index 1 fills duty.abbrev[1].
    ASSERT_EQ(Run({instance, "--roster", roster, "--solution", solution}), 0) << err.str();

    CZelDoc document;
    ASSERT_TRUE(document.OnOpenDocument(roster));
    const RosterRecord& record = document.m_record;
    EXPECT_EQ(FieldText(record.dateText), "07EB0201");
    EXPECT_EQ(FieldText(record.staff[0].name), "P");
    EXPECT_EQ(FieldText(record.staff[1].name), "Q");
    EXPECT_EQ(FieldText(record.staff[2].name), "");
    EXPECT_EQ(FieldText(record.duty.abbrev[1]), "L");
    EXPECT_EQ(FieldText(record.staff[0].dayCode[0]), "E");
    EXPECT_EQ(FieldText(record.staff[0].dayCode[2]), "");
    EXPECT_EQ(FieldText(record.staff[1].dayCode[2]), "L");
    EXPECT_EQ(document.m_plan.duties.at("L").workedMinutes, 600);
    // P's first request in the plan is the day off from SECTION_DAYS_OFF.
    EXPECT_EQ(document.m_plan.staff[0].requests.front().kind, RequestKind::DayOff);

    // The roster scores as the tool does.
    ASSERT_EQ(Run({instance, "--evaluate", solution}), 0) << err.str();
    const RosterMonth month = *MonthOfRecord(record);
    const CheckResult result = CheckRoster(record, document.m_plan, DayTypesOfMonth(month, {}),
                                           FirstWeekdayOfMonth(month.year, month.month));
    EXPECT_EQ(result.penalty, Total("penalty"));
    EXPECT_EQ(result.hardViolations, Total("hard"));
}

// The week's known solution costs 34: the engine's, written out, scores as it reports.
TEST_F(NrpToolTest, SolvesAndWritesWhatEvaluateScores) {
    const std::string instance = Write("tiny.txt", TinyInstanceLines());
    const std::string solution = dir.File("solved.sol");
    // A seed and an iteration cap bound the run. The known solution costs 34, so the search must
    // reach or beat that.
    ASSERT_EQ(
        Run({instance, "--solve", "--iterations", "100000", "--seed", "3", "--out", solution}), 0)
        << err.str();
    const long long penalty = Total("penalty");
    EXPECT_EQ(Total("hard"), 0);
    EXPECT_LE(penalty, 34);
    EXPECT_GE(Number("first-feasible"), 0);
    // The reported times must come in order: first feasible, then the final improvement, then the
    // total seconds.
    EXPECT_LE(Number("first-feasible"), Number("final-at"));
    EXPECT_LE(Number("final-at"), Number("seconds"));
    // The written file, evaluated on its own, must cost what the solver reported.
    ASSERT_EQ(Run({instance, "--evaluate", solution}), 0) << err.str();
    EXPECT_EQ(Total("penalty"), penalty);
    EXPECT_EQ(Total("hard"), 0);
}

TEST_F(NrpToolTest, WritesTheRosterWithoutASolution) {
    const std::string roster = dir.File("blank.vkt");
    ASSERT_EQ(Run({Write("four.txt", FourWeeks(TinyInstanceLines())), "--roster", roster}), 0);
    CZelDoc document;
    ASSERT_TRUE(document.OnOpenDocument(roster));
    EXPECT_EQ(FieldText(document.m_record.staff[0].dayCode[0]), "");
    // The file's day 3 cover of E, which requires 2, is kept under key 4, because plan days count
    // from one.
    EXPECT_EQ(document.m_plan.cover.at("E").byDay.at(4).required.value, 2);
}

TEST_F(NrpToolTest, RefusesHorizonsNoMonthHas) {
    // No month has seven days, so the run gives status 2 and writes no file.
    EXPECT_EQ(Run({Write("tiny.txt", TinyInstanceLines()), "--roster", dir.File("x.vkt")}), 2);
    EXPECT_NE(err.str().find("a horizon of 7 days"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.vkt")));
}

TEST_F(NrpToolTest, BadInputEndsWithStatusTwoAndTheReason) {
    const std::string instance = Write("tiny.txt", TinyInstanceLines());
    Lines damaged = TinyInstanceLines();
    damaged[10] = "P,E=5,3000";
    const std::string damagedPath = Write("damaged.txt", damaged);
    const std::string missing = dir.File("missing.txt");
    const std::string shortSolution = Write("short.sol", {"P\tE"});
    // Only the start of each message is matched, so "--seconds needs a time above 0" also covers
    // its longer form. --solutions is not an option and shows usage. The seed 18446744073709551616
    // is 2^64, one past the largest 64-bit unsigned value, and thread counts must lie from 1 to
    // 64.
    struct {
        std::vector<std::string> arguments;
        std::string error;
    } const cases[] = {
        {{}, "usage: vkt-nrp"},
        {{instance, "--evaluate"}, "usage: vkt-nrp"},
        {{instance, "--roster", "x.vkt", "--solutions", "x"}, "usage: vkt-nrp"},
        {{missing, "--evaluate", instance}, missing + ": cannot read"},
        {{damagedPath, "--evaluate", instance}, damagedPath + ":11: expected 8 fields, found 3"},
        {{instance, "--evaluate", shortSolution}, shortSolution + ":1: expected 7 days, found 1"},
        {{instance, "--solve"}, "--solve needs --seconds or --iterations"},
        {{instance, "--solve", "--seconds"}, "--seconds: a value must follow"},
        {{instance, "--solve", "--seconds", "soon"},
         "--seconds needs a time above 0, at most 86400, not \"soon\""},
        {{instance, "--solve", "--seconds", "1abc"}, "--seconds needs a time above 0"},
        {{instance, "--solve", "--iterations", "1abc"}, "--iterations needs a whole number"},
        {{instance, "--solve", "--seconds", "1", "--seed", "-1"}, "--seed needs a whole number"},
        {{instance, "--solve", "--seconds", "1", "--seed", "18446744073709551616"},
         "--seed needs a whole number"},
        {{instance, "--solve", "--seconds", "1", "--threads", "0"}, "--threads needs a number"},
        {{instance, "--solve", "--seconds", "1", "--threads", "-1"}, "--threads needs a number"},
        {{instance, "--solve", "--seconds", "1", "--threads", "100000"},
         "--threads needs a number from 1 to 64, not \"100000\""},
        {{instance, "--solve", "--fast", "1"}, "--fast: unknown option"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_TRUE(err.str().starts_with(error)) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

TEST(NrpRoster, RefusesWhatARosterCannotHold) {
    NrpInstance instance;
    // The base has a horizon of 28, one shift and one employee; each case changes one thing in it.
    instance.horizon = 28;
    instance.shifts.push_back({"E", 480, {}});
    instance.staff.resize(1);
    struct {
        std::function<void(NrpInstance&)> change;
        const char* error;
    } const cases[] = {
        {[](NrpInstance& i) { i.staff[0].id = "ABCDEFGHIJK"; },
         "employee ID 'ABCDEFGHIJK' does not fit a name of 10 bytes"},
        {[](NrpInstance& i) { i.shifts[0].id = "EARLY"; },
         "shift ID 'EARLY' does not fit a code of 4 bytes"},
        {[](NrpInstance& i) { i.staff.resize(81, i.staff[0]); }, "more than 80 employees"},
        {[](NrpInstance& i) { i.horizon = 42; }, "a horizon of more than 31 days"},
        {[](NrpInstance& i) { i.shifts[0].minutes = 2881; },
         "a length, limit or weight beyond what a plan holds"},
        {[](NrpInstance& i) {
             // A cover weight one past 1000000. Lengths already fail at 2881 minutes and total
             // minutes at 44641.
             i.cover.push_back({0, 0, 1, 1000001, 0});
         },
         "a length, limit or weight beyond what a plan holds"},
        {[](NrpInstance& i) { i.staff[0].maxTotalMinutes = 44641; },
         "a length, limit or weight beyond what a plan holds"},
    };
    for (const auto& [change, error] : cases) {
        NrpInstance changed = instance;
        // The ID is set before the change, so only the changed field is out of range. The
        // 81-employee case copies staff[0] and so repeats ID "A", yet the reason given is the
        // count.
        changed.staff[0].id = "A";
        change(changed);
        auto record = std::make_unique<RosterRecord>();
        RosterPlan plan;
        std::string reason;
        EXPECT_FALSE(NrpToRoster(changed, *record, plan, reason));
        EXPECT_EQ(reason, error);
    }
}

TEST(NrpRoster, MonthsThatStartOnAMonday) {
    // 28 days gives February 2027. For 29 to 31 days, each result must be a month of that length
    // whose first weekday is 1. No month is found for 14 or 42 days.
    EXPECT_EQ(NrpMonth(28), (RosterMonth{2027, 2, 28}));
    for (int days : {29, 30, 31}) {
        const std::optional<RosterMonth> month = NrpMonth(days);
        ASSERT_TRUE(month);
        EXPECT_EQ(month->days, days);
        EXPECT_EQ(FirstWeekdayOfMonth(month->year, month->month), 1);
    }
    EXPECT_FALSE(NrpMonth(14));
    EXPECT_FALSE(NrpMonth(42));
}

} // namespace
