/*
 * Checks ReadNrpInstance and ReadNrpSolution on the fixture's week. A good read fills every field,
 * with shift and employee IDs turned into zero-based indexes in file order. Each damaged file must
 * fail with an error of the form "file:line: reason" and leave the output instance as it was.
 * Solution lines are matched to employees by ID and stored in the instance's staff order.
 */
#include "plan/NrpInstance.h"

#include "NrpFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

NrpInstance ReadTiny() {
    NrpInstance instance;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed read is reported and the default instance is returned.
    EXPECT_TRUE(ReadNrpInstance(JoinCrLf(TinyInstanceLines()), "tiny.txt", instance, error))
        << error;
    return instance;
}

TEST(NrpInstance, ReadsEverySection) {
    const NrpInstance instance = ReadTiny();
    EXPECT_EQ(instance.horizon, 7);
    // Shift IDs become indexes: L's line "L,600,E" stores E as 0.
    EXPECT_EQ(instance.shifts, (std::vector<NrpShift>{{"E", 480, {}}, {"L", 600, {0}}}));
    ASSERT_EQ(instance.staff.size(), 2u);
    const NrpStaff& p = instance.staff[0];
    EXPECT_EQ(p.id, "P");
    // Pairs of shift index and maximum, read from "E=5|L=2".
    EXPECT_EQ(p.maxShifts, (std::vector<std::pair<int, int>>{{0, 5}, {1, 2}}));
    EXPECT_EQ(p.maxTotalMinutes, 3000);
    EXPECT_EQ(p.minTotalMinutes, 960);
    EXPECT_EQ(p.maxConsecutiveShifts, 3);
    EXPECT_EQ(p.minConsecutiveShifts, 2);
    EXPECT_EQ(p.minConsecutiveDaysOff, 2);
    EXPECT_EQ(p.maxWeekends, 1);
    EXPECT_EQ(p.daysOff, std::vector<int>{2});
    EXPECT_EQ(instance.staff[1].daysOff, std::vector<int>{5});
    // Each request is employee, day, shift and weight as indexes: "Q,1,L,2" becomes {1, 1, 1, 2}.
    EXPECT_EQ(instance.shiftOnRequests, (std::vector<NrpRequest>{{0, 0, 0, 3}, {1, 1, 1, 2}}));
    EXPECT_EQ(instance.shiftOffRequests, (std::vector<NrpRequest>{{0, 4, 0, 4}}));
    ASSERT_EQ(instance.cover.size(), 6u);
    EXPECT_EQ(instance.cover[3], (NrpCover{3, 0, 2, 10, 5}));
}

TEST(NrpInstance, LineEndsAndSpacesDoNotMatter) {
    std::string text;
    // Two leading spaces, one trailing space and bare LF line ends must give the same instance as
    // the CR LF file.
    for (const std::string& line : TinyInstanceLines())
        text += "  " + line + " \n";
    NrpInstance instance;
    std::string error;
    ASSERT_TRUE(ReadNrpInstance(text, "tiny.txt", instance, error)) << error;
    EXPECT_EQ(instance, ReadTiny());
}

TEST(NrpInstance, SuccessionsMayNameLaterShifts) {
    Lines lines = TinyInstanceLines();
    lines[6] = "E,480,L|E";
    NrpInstance instance;
    std::string error;
    ASSERT_TRUE(ReadNrpInstance(JoinCrLf(lines), "tiny.txt", instance, error)) << error;
    EXPECT_EQ(instance.shifts[0].cannotFollow, (std::vector<int>{1, 0}));
}

struct DamageCase {
    const char* name;
    std::function<void(Lines&)> damage;
    const char* error;
};

// Takes the one-based line number that the error messages name, so each case reads like its
// expected error.
void Replace(Lines& lines, int number, const char* text) {
    lines[static_cast<std::size_t>(number - 1)] = text;
}

const DamageCase kDamages[] = {
    {"MissingSection", [](Lines& l) { l.resize(24); }, "tiny.txt:24: no SECTION_COVER"},
    {"EmptyFile", [](Lines& l) { l.clear(); }, "tiny.txt:0: no SECTION_HORIZON"},
    {"SectionTwice", [](Lines& l) { Replace(l, 24, "SECTION_STAFF"); },
     "tiny.txt:24: SECTION_STAFF a second time"},
    {"UnknownSection", [](Lines& l) { Replace(l, 24, "SECTION_EXTRA"); },
     "tiny.txt:24: unknown section SECTION_EXTRA"},
    {"DataBeforeSections", [](Lines& l) { Replace(l, 1, "7"); },
     "tiny.txt:1: data before the first section"},
    {"TwoHorizons", [](Lines& l) { Replace(l, 4, "8"); }, "tiny.txt:4: the horizon is one number"},
    {"ZeroHorizon", [](Lines& l) { Replace(l, 3, "0"); }, "tiny.txt:3: horizon out of range"},
    {"HugeHorizon", [](Lines& l) { Replace(l, 3, "99999999999"); },
     "tiny.txt:3: bad horizon '99999999999'"},
    {"BadLength", [](Lines& l) { Replace(l, 7, "E,48x0,"); }, "tiny.txt:7: bad length '48x0'"},
    {"NegativeLength", [](Lines& l) { Replace(l, 7, "E,-480,"); }, "tiny.txt:7: bad length '-480'"},
    {"ShiftTwice", [](Lines& l) { Replace(l, 8, "E,600,"); }, "tiny.txt:8: ID 'E' a second time"},
    {"UnknownSuccessor", [](Lines& l) { Replace(l, 8, "L,600,N"); },
     "tiny.txt:8: unknown shift 'N'"},
    {"ShiftFields", [](Lines& l) { Replace(l, 8, "L,600,E,E"); }, "tiny.txt:8: expected 3 fields"},
    {"StaffFields", [](Lines& l) { Replace(l, 12, "Q,E=5,3000,960,3,2,2"); },
     "tiny.txt:12: expected 8 fields, found 7"},
    {"UnknownMaxShift", [](Lines& l) { Replace(l, 11, "P,E=5|N=2,3000,960,3,2,2,1"); },
     "tiny.txt:11: unknown shift 'N'"},
    {"MaxShiftWithoutValue", [](Lines& l) { Replace(l, 11, "P,E5,3000,960,3,2,2,1"); },
     "tiny.txt:11: expected ShiftID=max, found 'E5'"},
    {"EmptyId", [](Lines& l) { Replace(l, 12, ",E=5,3000,960,3,2,2,1"); }, "tiny.txt:12: empty ID"},
    {"StaffTwice", [](Lines& l) { Replace(l, 12, "P,E=5,3000,960,3,2,2,1"); },
     "tiny.txt:12: ID 'P' a second time"},
    {"UnknownEmployee", [](Lines& l) { Replace(l, 16, "R,5"); },
     "tiny.txt:16: unknown employee 'R'"},
    {"DayOffBeyondHorizon", [](Lines& l) { Replace(l, 15, "P,2,7"); },
     "tiny.txt:15: day 7 beyond the horizon"},
    {"RequestFields", [](Lines& l) { Replace(l, 19, "P,0,E"); },
     "tiny.txt:19: expected 4 fields, found 3"},
    {"RequestShift", [](Lines& l) { Replace(l, 23, "P,4,N,4"); }, "tiny.txt:23: unknown shift 'N'"},
    {"BadWeight", [](Lines& l) { Replace(l, 20, "Q,1,L,two"); }, "tiny.txt:20: bad weight 'two'"},
    {"CoverDay", [](Lines& l) { Replace(l, 31, "9,E,0,100,7"); },
     "tiny.txt:31: day 9 beyond the horizon"},
    {"CoverTwice", [](Lines& l) { Replace(l, 31, "0,E,0,100,7"); },
     "tiny.txt:31: a second cover of that day and shift"},
};

class DamagedInstance : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedInstance, NamesFileAndLineAndKeepsTheInstance) {
    Lines lines = TinyInstanceLines();
    GetParam().damage(lines);
    NrpInstance instance;
    // A horizon of 5 differs from the file's 7, so any partial write before the failure would show
    // in the comparison with before.
    instance.horizon = 5;
    const NrpInstance before = instance;
    std::string error;
    EXPECT_FALSE(ReadNrpInstance(JoinCrLf(lines), "tiny.txt", instance, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(instance, before);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedInstance, ::testing::ValuesIn(kDamages),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST(NrpSolution, ReadsShiftsAndDaysOffInTheInstancesOrder) {
    const NrpInstance instance = ReadTiny();
    Lines lines = TinySolutionLines();
    // Q's line comes first and a comment line sits above both: rows are placed by employee ID, not
    // by line order.
    std::swap(lines[0], lines[1]);
    lines.insert(lines.begin(), "# written by hand");
    NrpSolution solution;
    std::string error;
    ASSERT_TRUE(ReadNrpSolution(JoinCrLf(lines), "tiny.sol", instance, solution, error)) << error;
    // kNrpDayOff stands for each "-". Rows follow the instance's staff order, P then Q.
    constexpr int E = 0, L = 1, off = kNrpDayOff;
    EXPECT_EQ(solution,
              (NrpSolution{{E, E, off, off, E, E, off}, {off, L, L, off, off, off, off}}));
}

struct SolutionDamage {
    const char* name;
    Lines lines;
    const char* error;
};

// ShortLine and LongLine hold 6 and 8 days against the horizon of 7. In MissingEmployee the file
// ends with an empty line, and the missing Q is reported at that line, 2.
const SolutionDamage kSolutionDamages[] = {
    {"UnknownEmployee", {"R\t-\t-\t-\t-\t-\t-\t-"}, "tiny.sol:1: unknown employee 'R'"},
    {"ShortLine", {"P\tE\tE\t-\t-\tE\tE"}, "tiny.sol:1: expected 7 days, found 6"},
    {"LongLine", {"P\tE\tE\t-\t-\tE\tE\t-\t-"}, "tiny.sol:1: expected 7 days, found 8"},
    {"UnknownShift", {"P\tE\tE\t-\t-\tE\tX\t-"}, "tiny.sol:1: unknown shift 'X'"},
    {"EmployeeTwice",
     {"P\tE\tE\t-\t-\tE\tE\t-", "Q\t-\tL\tL\t-\t-\t-\t-", "P\t-\t-\t-\t-\t-\t-\t-"},
     "tiny.sol:3: employee 'P' a second time"},
    {"MissingEmployee", {"P\tE\tE\t-\t-\tE\tE\t-", ""}, "tiny.sol:2: no line for employee 'Q'"},
};

class DamagedSolution : public ::testing::TestWithParam<SolutionDamage> {};

TEST_P(DamagedSolution, NamesFileAndLine) {
    NrpSolution solution;
    std::string error;
    EXPECT_FALSE(
        ReadNrpSolution(JoinCrLf(GetParam().lines), "tiny.sol", ReadTiny(), solution, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSolution, ::testing::ValuesIn(kSolutionDamages),
                         [](const auto& damage) { return std::string(damage.param.name); });

} // namespace
