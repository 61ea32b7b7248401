/*
 * Tests RosterReport, which summarises a roster month from the record and the plan. The summary
 * covers the days with their weekday and holiday names, per-code counts for each day, per-row
 * totals, ward-wide night averages against a limit, and rule violations, all also printed as text.
 * The fixture tests build the report through RosterReport::Of, then either read its JSON after a
 * print-and-parse round trip or split ToText into lines and compare exact strings. Times are
 * minutes in JSON and H:MM in text.
 */
#include "plan/RosterReport.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using json = nlohmann::json;

// The January ward of the fixtures, with a plan that says how long a day shift is.
class RosterReportOfJanuary : public ::testing::Test {
protected:
    void SetUp() override {
        FillJanuaryWard(*record);
        // The plan's word beats the duty table's working time.
        plan.duties[Sjis("日")].workedMinutes = 480;
    }

    // Codes go to consecutive days from the 1st; an empty code leaves that day blank.
    void SetCodes(int row, std::initializer_list<const char*> codes) {
        int day = 1;
        for (const char* code : codes)
            SetDayCode(*record, row, day++, Sjis(code));
    }

    RosterReport Report() const {
        std::optional<RosterReport> report = RosterReport::Of(*record, plan);
        EXPECT_TRUE(report.has_value());
        return *report;
    }

    // The object as a reader of the printed text sees it.
    json ParsedJson() const { return json::parse(Report().ToJson().dump()); }

    // One entry per line of ToText, without the newline.
    std::vector<std::string> TextLines() const {
        std::vector<std::string> lines;
        std::istringstream text(Report().ToText());
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
};

// Always 31 entries, matching January; days not listed are 0.
std::vector<int> DayCounts(std::initializer_list<std::pair<int, int>> dayAndCount) {
    std::vector<int> counts(31, 0);
    for (const auto& [day, count] : dayAndCount)
        counts[static_cast<std::size_t>(day - 1)] = count;
    return counts;
}

// In Shift_JIS, full-width characters take two bytes and ASCII or half-width katakana take one,
// matching the cells a terminal gives them. The byte count therefore measures alignment.
std::size_t TerminalCells(const std::string& utf8) {
    return Sjis(utf8).size();
}

TEST_F(RosterReportOfJanuary, DaysNameTheirWeekdayAndHoliday) {
    const json report = ParsedJson();
    EXPECT_EQ(report["month"], json::parse(R"({"year": 2027, "month": 1, "days": 31})"));
    const json& days = report["days"];
    ASSERT_EQ(days.size(), 31u);
    // 1 January 2027 falls on a Friday; holiday is null on days without one.
    EXPECT_EQ(days[0], json::parse(R"({"day": 1, "weekday": "金", "holiday": "元日"})"));
    EXPECT_EQ(days[1], json::parse(R"({"day": 2, "weekday": "土", "holiday": null})"));
    EXPECT_EQ(days[10], json::parse(R"({"day": 11, "weekday": "月", "holiday": "成人の日"})"));
    EXPECT_EQ(days[30], json::parse(R"({"day": 31, "weekday": "日", "holiday": null})"));
}

TEST_F(RosterReportOfJanuary, CountsListEachCodeHeldWithOneNumberADay) {
    const json counts = ParsedJson()["counts"];
    // Each code maps to 31 day counts; the 2 on the 2nd is the nights of rows 1 and 3 together.
    const json expected = {
        {"日", DayCounts({{1, 1}, {11, 1}})},
        {"夜", DayCounts({{1, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}})},
        {"休", DayCounts({{1, 1}, {3, 1}})},
    };
    EXPECT_EQ(counts, expected) << "研 is held on no day; the unnamed row does not count";
}

TEST_F(RosterReportOfJanuary, CodesKeepTheDutyTablesOrder) {
    // Plain json keeps its keys sorted, so the counts are read through ordered_json to see the
    // order ToJson built.
    const nlohmann::ordered_json report = Report().ToJson();
    std::vector<std::string> keys;
    for (const auto& [code, perDay] : report["counts"].items())
        keys.push_back(code);
    EXPECT_EQ(keys, (std::vector<std::string>{"日", "夜", "休"}));
}

TEST_F(RosterReportOfJanuary, StaffAreTheNamedRows) {
    const json staff = ParsedJson()["staff"];
    // Worked minutes: row 1 is 480 for 日 plus 990 for a 16:30 night, 1470 in all; row 3 is 5 × 990
    // = 4950. daysOff counts days without work, so row 1's 休 is one of its 29.
    const json expected = json::parse(R"([
        {"row": 1, "name": "山田", "counts": {"日": 1, "夜": 1, "休": 1}, "daysOff": 29,
         "workedMinutes": 1470, "nightMinutes": 990, "takesNights": true},
        {"row": 3, "name": "ｽｽﾞｷ", "counts": {"日": 0, "夜": 5, "休": 0}, "daysOff": 26,
         "workedMinutes": 4950, "nightMinutes": 4950, "takesNights": true},
        {"row": 4, "name": "佐藤", "counts": {"日": 1, "夜": 0, "休": 1}, "daysOff": 30,
         "workedMinutes": 480, "nightMinutes": 0, "takesNights": false}
    ])");
    EXPECT_EQ(staff, expected);
}

TEST_F(RosterReportOfJanuary, WardAveragesTheNightWorkers) {
    const json ward = ParsedJson()["ward"];
    // 6900 = 1470 + 4950 + 480. The average covers only rows with night minutes: (990 + 4950) / 2
    // = 2970. Row 3's 4950 passes the 4320 limit.
    const json expected = json::parse(R"({"workedMinutes": 6900, "nightWorkers": 2,
        "averageNightMinutes": 2970.0, "nightMinutesLimit": 4320, "rowsOverNightLimit": [3]})");
    EXPECT_EQ(ward, expected);
}

TEST_F(RosterReportOfJanuary, BrokenRulesJoinTheReport) {
    // No night straight after a night (hard): row 3 works five in a row. One on the day shift
    // on the 5th (soft, 5 a person): nobody is.
    Succession noDoubleNights;
    // Five nights in a row make four night-after-night pairs, hence 4 hard violations, listed
    // first.
    noDoubleNights.first = noDoubleNights.next = Sjis("夜");
    plan.successions.push_back(noDoubleNights);
    CoverLimit& fifth = plan.cover[Sjis("日")].byDay[5];
    fifth.required.value = 1;
    fifth.required.strength = {false, 5};

    const json report = ParsedJson();
    EXPECT_EQ(report["hard"], 4);
    EXPECT_EQ(report["penalty"], 5);
    ASSERT_EQ(report["violations"].size(), 5u);
    const json& first = report["violations"][0];
    EXPECT_EQ(first["kind"], "succession-forbidden");
    EXPECT_EQ(first["rows"], json::array({3}));
    EXPECT_EQ(first["hard"], true);
    const json& cover = report["violations"][4];
    EXPECT_EQ(cover["kind"], "cover-under");
    // A cover shortfall names no rows, only its day.
    EXPECT_EQ(cover["rows"], json::array());
    EXPECT_EQ(cover["days"], json::array({5}));
    EXPECT_EQ(cover["weight"], 5);
    EXPECT_EQ(cover["penalty"], 5);
    EXPECT_NE(cover["message"].get<std::string>().find("5日"), std::string::npos);

    std::vector<std::string> lines;
    std::istringstream text(Report().CheckText());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Five violation lines come first, then a closing total. Hard lines are tagged 必須 and soft
    // ones carry their weight.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].starts_with("[必須] ")) << lines[0];
    EXPECT_TRUE(lines[4].starts_with("[5] ")) << lines[4];
    EXPECT_EQ(lines[5], "必須の違反 4 件、ペナルティ 5");
}

TEST_F(RosterReportOfJanuary, TextNamesTheMonthAndItsHolidays) {
    const std::vector<std::string> lines = TextLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "勤務表 2027年1月 (31日)");
    EXPECT_EQ(lines[1], "祝日: 1日(金) 元日 11日(月) 成人の日");
}

TEST_F(RosterReportOfJanuary, TextCountsEachCodeUnderItsDays) {
    const std::vector<std::string> lines = TextLines();
    const auto heading = std::ranges::find(lines, "勤務別の人数");
    ASSERT_LE(heading + 6, lines.end());
    // Below the heading come the day numbers, then the weekdays, then one line per code in table
    // order. Each line is a 6-cell label followed by 31 three-cell columns.
    EXPECT_TRUE(heading[1].starts_with("日      1  2  3")) << heading[1];
    EXPECT_TRUE(heading[2].starts_with("曜日   金 土 日 月")) << heading[2];
    EXPECT_TRUE(heading[4].starts_with("夜      1  2  1  1  1  0")) << heading[4];
    // Widths are measured in terminal cells, so full-width weekdays line up with the digits.
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(TerminalCells(heading[line]), 6u + 31 * 3) << heading[line];
}

TEST_F(RosterReportOfJanuary, TextTabulatesEachPersonInAlignedColumns) {
    const std::vector<std::string> lines = TextLines();
    const auto heading = std::ranges::find(lines, "担当者別");
    ASSERT_LE(heading + 4, lines.end());
    // Minutes show as hours and minutes: 1470 is 24:30, 4950 is 82:30 and 480 is 8:00.
    EXPECT_EQ(heading[1], " 行 氏名          日   夜   休   休日数 勤務時間 夜勤時間");
    EXPECT_EQ(heading[2], "  1 山田           1    1    1       29    24:30    16:30");
    EXPECT_EQ(heading[3], "  3 ｽｽﾞｷ           0    5    0       26    82:30    82:30");
    EXPECT_EQ(heading[4], "  4 佐藤           1    0    1       30     8:00     0:00");
}

TEST_F(RosterReportOfJanuary, TextEndsWithTheWardAndWhoPassesTheNightLimit) {
    const std::vector<std::string> lines = TextLines();
    ASSERT_GE(lines.size(), 2u);
    // 115:00 is 6900 minutes, 49:30 is the 2970 average and 72:00 is the 4320 limit; the last line
    // names each row past that limit with its night time.
    EXPECT_EQ(lines[lines.size() - 2],
              "病棟: 勤務時間 計 115:00, 夜勤時間の平均 49:30 (夜勤者 2人, 上限 72:00)");
    EXPECT_EQ(lines.back(), "72時間を超える夜勤: 3 ｽｽﾞｷ 82:30");
}

TEST_F(RosterReportOfJanuary, QuietMonthSaysSo) {
    StoreFieldText(record->dateText, "07EB0201"); // February 2027
    // Row 3 keeps only its night on the 1st, its nights on the 2nd to 5th being blanked, so nobody
    // passes the limit.
    SetCodes(3, {"夜", "", "", "", ""});
    const std::vector<std::string> lines = TextLines();
    EXPECT_EQ(lines[1], "祝日: 11日(木) 建国記念の日 23日(火) 天皇誕生日");
    EXPECT_EQ(lines.back(), "72時間を超える夜勤: なし");
}

TEST_F(RosterReportOfJanuary, CodesPastTheMonthsEndAreNotReported) {
    StoreFieldText(record->dateText, "07EB0201");
    // February has 28 days, so the code on day 30 is neither counted nor given a key, and every
    // code's list has 28 entries.
    SetDayCode(*record, 1, 30, Sjis("研"));
    const json counts = ParsedJson()["counts"];
    EXPECT_FALSE(counts.contains("研"));
    EXPECT_EQ(counts["夜"].size(), 28u);
}

TEST(RosterReport, RosterWithoutAMonthHasNoReport) {
    auto record = std::make_unique<RosterRecord>();
    // An all-zero record has empty date text, so no month can be read.
    std::memset(record.get(), 0, sizeof(RosterRecord));
    EXPECT_FALSE(RosterReport::Of(*record, RosterPlan{}).has_value());
}

TEST(RosterReport, EmptyMonthReportsNoCodesNoStaffAndNoAverage) {
    auto record = std::make_unique<RosterRecord>();
    std::memset(record.get(), 0, sizeof(RosterRecord));
    // April 2027 has 30 days; with no codes and no named rows there are no night workers and the
    // average is 0.0.
    StoreFieldText(record->dateText, "07EB0401");
    const std::optional<RosterReport> report = RosterReport::Of(*record, RosterPlan{});
    ASSERT_TRUE(report.has_value());
    const json parsed = json::parse(report->ToJson().dump());
    EXPECT_EQ(parsed["days"].size(), 30u);
    EXPECT_EQ(parsed["counts"], json::object());
    EXPECT_EQ(parsed["staff"], json::array());
    EXPECT_EQ(parsed["ward"]["averageNightMinutes"], 0.0);
}

} // namespace
