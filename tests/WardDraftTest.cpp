// vkt --fill on the wards a manager sets up first, rules written as she writes them: the draft
// must be one she can accept as it comes out.
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include "doc/RosterRules.h"
#include "plan/PlanFile.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

// The strength given to every rule the ward must keep; the two wishes in WriteWard take {false,
// 10} instead.
constexpr Strength kMust{true, 1};
// January 2027 has 31 days; the drafted cells are read and checked for days 1 to 31.
constexpr int kJanuaryDays = 31;
// Index into byDayType: this day type takes the first cover count, every other type the second.
constexpr int kWeekday = static_cast<int>(DayType::Weekday);

// Rows in both sets are 1-based, as SetStaffName numbers them.
struct Staffing {
    int staff = 0;
    std::set<int> noNights;   // rows that take no nights
    std::set<int> onlyNights; // rows that take nothing but nights
};

struct Ward {
    std::vector<DutyFixture> duties;
    // The same count is written as both minimum and maximum, so cover is exact on every day.
    std::map<const char*, std::pair<int, int>> cover; // code: weekday, weekend and holiday
    std::vector<Succession> successions;
    // Compared with the UTF-8 text that Code reads back, not with the stored codes.
    std::vector<const char*> nights; // the night duties, UTF-8
    Staffing staffing;
};

// Codes are converted with Sjis as the plan holds them; every line is kMust with an empty last
// field.
Succession Line(const char* first, const char* next, SuccessionKind kind) {
    return {Sjis(first), Sjis(next), kind, kMust, ""};
}

// 日勤, 夜勤 past midnight, 明, 公休, 有休, 研修; 夜→明→休 as three lines, 日→明 forbidden.
Ward TwoShiftWard() {
    // 22 staff: rows 3 to 5 take no nights, rows 21 and 22 only nights; 日 needs 7 on weekdays and
    // 4 otherwise, 夜 3 every day.
    return {{{Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""},
             {Sjis("夜"), Sjis("夜勤"), Sjis("16:30～翌9:00"), "", ""},
             {Sjis("明"), Sjis("明け"), "", "", ""},
             {Sjis("休"), Sjis("公休"), "", "", ""},
             {Sjis("有"), Sjis("有休"), "", "", ""},
             {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""}},
            {{"日", {7, 4}}, {"夜", {3, 3}}},
            {Line("夜", "明", SuccessionKind::Required), Line("明", "休", SuccessionKind::Required),
             Line("夜", "明", SuccessionKind::OnlyAfter),
             Line("日", "明", SuccessionKind::Forbidden)},
            {"夜"},
            {22, {3, 4, 5}, {21, 22}}};
}

// 日勤, 準夜 to 1:00, 深夜 from 0:30 (a night too: it meets 22:00-5:00), 公休, 有休, 研修.
Ward ThreeShiftWard() {
    // 20 staff with rows 2 to 4 off nights and no night-only rows; 明 is not a duty here, so the
    // checks on 明 never fire.
    return {{{Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""},
             {Sjis("準"), Sjis("準夜"), Sjis("16:30～翌1:00"), "", ""},
             {Sjis("深"), Sjis("深夜"), "0:30-9:00", "", ""},
             {Sjis("休"), Sjis("公休"), "", "", ""},
             {Sjis("有"), Sjis("有休"), "", "", ""},
             {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""}},
            {{"日", {6, 3}}, {"準", {2, 2}}, {"深", {2, 2}}},
            {Line("準", "日", SuccessionKind::Forbidden),
             Line("準", "深", SuccessionKind::Forbidden),
             Line("日", "深", SuccessionKind::Forbidden)},
            {"準", "深"},
            {20, {2, 3, 4}, {}}};
}

// January 2027, no cell filled; requests: days off, one wished 研 and one wished 有.
void WriteWard(const Ward& ward, RosterRecord& record, RosterPlan& plan) {
    // The whole record is zeroed first so no cell or field starts filled and the draft must fill
    // every cell.
    std::memset(&record, 0, sizeof record);
    record.version = 2;
    StoreFieldText(record.dateText, "07EB0101");
    for (std::size_t entry = 0; entry < ward.duties.size(); ++entry)
        SetDuty(record, static_cast<int>(entry) + 1, ward.duties[entry]);
    // Names N1 to N<staff> make exactly the staffed rows named; later rows stay blank.
    for (int row = 1; row <= ward.staffing.staff; ++row)
        SetStaffName(record, row, "N" + std::to_string(row));
    for (const auto& [code, counts] : ward.cover)
        for (int type = 0; type < kDayTypes; ++type) {
            const int count = type == kWeekday ? counts.first : counts.second;
            plan.cover[Sjis(code)].byDayType[type].required = {count, kMust, ""};
            plan.cover[Sjis(code)].byDayType[type].maximum = Limit{count, kMust, ""};
        }
    plan.successions = ward.successions;
    // These two contract limits apply to every staff member: at most 5 work days in a row and at
    // least 9 days off.
    plan.contract.maxConsecutiveWorkDays = Limit{5, kMust, ""};
    plan.contract.minDaysOff = Limit{9, kMust, ""};
    // The plan's staff index is the row minus one.
    for (int row : ward.staffing.noNights)
        plan.staff[row - 1].contract.takesNights = Rule<bool>{false, kMust, ""};
    // Night-only rows get a maximum of 0 日 rather than a rule of their own, which is what the
    // check at the test's end expects.
    for (int row : ward.staffing.onlyNights)
        plan.staff[row - 1].contract.maxCount[Sjis("日")] = Limit{0, kMust, ""};
    // Pairs of row and day; rows 1 and 2 both ask for day 5 off.
    const std::initializer_list<std::pair<int, int>> daysOff = {{1, 5},  {2, 5}, {6, 12},
                                                                {7, 24}, {9, 1}, {10, 31}};
    for (const auto& [row, day] : daysOff)
        plan.staff[row - 1].requests.push_back({day, RequestKind::DayOff, "", kMust, ""});
    // Index 7 is row 8 and index 8 is row 9; the test expects these soft wishes granted and no
    // other 研 or 有 anywhere.
    plan.staff[7].requests.push_back({14, RequestKind::Wanted, Sjis("研"), {false, 10}, ""});
    plan.staff[8].requests.push_back({20, RequestKind::Wanted, Sjis("有"), {false, 10}, ""});
}

// The parameter pairs a suffix for the test name with the function that builds the ward.
class WardDraft : public testing::TestWithParam<std::pair<const char*, Ward (*)()>> {
protected:
    void SetUp() override {
        ward = GetParam().second();
        WriteWard(ward, *record, plan);
        WriteBytes(dir.File("ward.vkt"),
                   std::string(reinterpret_cast<const char*>(record.get()), sizeof *record));
        std::string error;
        ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    }

    // Row and day are 1-based; the drafted cell's text comes back as UTF-8.
    std::string Code(int row, int day) const {
        return sjis::ToUtf8(FieldText(drafted->staff[row - 1].dayCode[day - 1]));
    }
    bool IsNight(const std::string& code) const {
        return std::ranges::any_of(ward.nights, [&](const char* night) { return code == night; });
    }

    Ward ward;
    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    std::unique_ptr<RosterRecord> drafted = std::make_unique<RosterRecord>();
    RosterPlan plan;
    TempDir dir;
    IsolatedHome home;
};

TEST_P(WardDraft, IsOneTheManagerCanAccept) {
    // The 120000 ms timeout leaves room beyond the 30 seconds of search.
    const ProgramOutput run =
        RunProgramForOutput({"--fill", QString::fromStdString(dir.File("out.vkt")),
                             QString::fromStdString(dir.File("ward.vkt")), "--cells", "all",
                             "--seconds", "30", "--threads", "2"},
                            home.Environment(), 120000);
    ASSERT_EQ(run.status, 0) << run.out.toStdString() << run.err.toStdString();
    const std::string bytes = ReadBytes(dir.File("out.vkt"));
    // The output must be exactly one record long before it is copied over drafted.
    ASSERT_EQ(bytes.size(), sizeof(RosterRecord));
    std::memcpy(drafted.get(), bytes.data(), bytes.size());
    const std::vector<DayType> types = DayTypesOfMonth(RosterMonth{2027, 1, kJanuaryDays});
    // The checker, given the same plan and January's day types, must find no hard violation.
    EXPECT_EQ(CheckRoster(*drafted, plan, types, FirstWeekdayOfMonth(2027, 1)).hardViolations, 0);

    const Staffing& staffing = ward.staffing;
    for (int day = 1; day <= kJanuaryDays; ++day) {
        for (const auto& [code, counts] : ward.cover) {
            int held = 0;
            for (int row = 1; row <= staffing.staff; ++row)
                held += Code(row, day) == code ? 1 : 0;
            // Day types other than Weekday take the second count, as WriteWard wrote them.
            const bool weekday = types[day - 1] == DayType::Weekday;
            EXPECT_EQ(held, weekday ? counts.first : counts.second) << code << " on " << day;
        }
    }
    for (int row = 1; row <= staffing.staff; ++row) {
        for (int day = 1; day <= kJanuaryDays; ++day) {
            const std::string code = Code(row, day);
            const std::string at = "row " + std::to_string(row) + " day " + std::to_string(day);
            // With --cells all, no cell of a staffed row may stay empty.
            EXPECT_NE(code, "") << at;
            // A 夜 on the last day has no following day in the month to check.
            if (code == "夜" && day < kJanuaryDays) {
                EXPECT_EQ(Code(row, day + 1), "明") << at;
            }
            if (code == "明") {
                EXPECT_TRUE(day > 1 && Code(row, day - 1) == "夜") << at;
                if (day < kJanuaryDays) {
                    const std::string off = Code(row, day + 1);
                    // 有 is accepted only for row 9, the one row with a 有 wish.
                    EXPECT_TRUE(off == "休" || (off == "有" && row == 9)) << at << ": " << off;
                }
            }
            EXPECT_FALSE(code == "研" && !(row == 8 && day == 14)) << at;
            EXPECT_FALSE(code == "有" && !(row == 9 && day == 20)) << at;
            if (staffing.noNights.contains(row)) {
                // Rows that take no nights may hold neither a night duty nor 明.
                EXPECT_TRUE(!IsNight(code) && code != "明") << at << ": " << code;
            }
            if (staffing.onlyNights.contains(row)) {
                EXPECT_TRUE(IsNight(code) || code == "明" || code == "休") << at << ": " << code;
            }
        }
    }
    EXPECT_EQ(Code(8, 14), "研");
    EXPECT_EQ(Code(9, 20), "有");
}

// The name generator takes the pair's first member, giving test names ending in /TwoShifts and
// /ThreeShifts.
INSTANTIATE_TEST_SUITE_P(Wards, WardDraft,
                         testing::Values(std::pair{"TwoShifts", &TwoShiftWard},
                                         std::pair{"ThreeShifts", &ThreeShiftWard}),
                         [](const auto& ward) { return std::string(ward.param.first); });

} // namespace
