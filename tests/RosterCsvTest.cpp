#include "RecordFixture.h"

#include "export/RosterCsv.h"
#include "export/RosterCsvImport.h"
#include "platform/SjisText.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

std::string Bytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The January ward with its names on consecutive rows, as a table puts them.
std::unique_ptr<RosterRecord> Ward() {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    std::memset(record->staff[1].dayCode, 0, sizeof record->staff[1].dayCode);
    SetStaffName(*record, 2, Sjis("佐藤"));
    SetDayCode(*record, 2, 1, Sjis("休"));
    SetDayCode(*record, 2, 11, Sjis("日"));
    std::memset(&record->staff[3], 0, sizeof record->staff[3]);
    SetStaffName(*record, 3, Sjis("ｽｽﾞｷ,\"A\""));
    return record;
}

std::string Utf8(const csv::Row& row) {
    std::string text;
    for (const std::string& field : row)
        text += sjis::ToUtf8(field) + "|";
    return text;
}

TEST(RosterCsv, HeaderStaffThenCountsOfTheMonthsDays) {
    const auto record = Ward();
    const std::vector<csv::Row> rows = RosterCsvRows(*record, {}, kJanuary2027);
    ASSERT_EQ(rows.size(), 1u + 3 + 1 + 4);
    EXPECT_TRUE(Utf8(rows[0]).starts_with("担当者|1(金)|2(土)|3(日)|4(月)|")) << Utf8(rows[0]);
    EXPECT_TRUE(Utf8(rows[0]).ends_with("|31(日)|"));
    EXPECT_TRUE(Utf8(rows[1]).starts_with("山田|日|夜|休||")) << Utf8(rows[1]);
    EXPECT_EQ(rows[1].size(), 32u);
    EXPECT_EQ(Utf8(rows[4]), "人数|");
    EXPECT_TRUE(Utf8(rows[6]).starts_with("夜|1|2|1|1|1|0|")) << Utf8(rows[6]);
    EXPECT_TRUE(Utf8(rows[5]).starts_with("日|1|")) << Utf8(rows[5]);
    EXPECT_EQ(rows[5][11], "1") << "佐藤 on the 11th";
}

TEST(RosterCsv, OnlyTheMonthsOwnDays) {
    auto record = Ward();
    StoreFieldText(record->dateText, "07EB0201");
    EXPECT_EQ(RosterCsvRows(*record, {}, {2027, 2, 28})[1].size(), 29u);
}

TEST(RosterCsv, EncodesWithMarkOrAsShiftJis) {
    const auto record = Ward();
    const std::string utf8 = RosterCsvText(*record, {}, kJanuary2027, CsvEncoding::Utf8);
    EXPECT_TRUE(utf8.starts_with("\xEF\xBB\xBF担当者,1(金),")) << utf8.substr(0, 40);
    EXPECT_NE(utf8.find("\r\n山田,日,夜,休,"), std::string::npos);
    EXPECT_NE(utf8.find("\r\n\"ｽｽﾞｷ,\"\"A\"\"\","), std::string::npos);
    const std::string cp932 = RosterCsvText(*record, {}, kJanuary2027, CsvEncoding::Cp932);
    EXPECT_TRUE(cp932.starts_with(Sjis("担当者,1(金),")));
    EXPECT_EQ(sjis::ToUtf8(cp932), utf8.substr(3));
}

TEST(RosterCsvImport, RoundTripGivesTheSameRoster) {
    const auto record = Ward();
    for (CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::Cp932}) {
        const std::string text = RosterCsvText(*record, {}, kJanuary2027, encoding);
        auto imported = std::make_unique<RosterRecord>();
        EXPECT_TRUE(RosterCsvImport(record.get(), kJanuary2027).Read(text, *imported).empty());
        EXPECT_EQ(Bytes(*imported), Bytes(*record));
        EXPECT_EQ(RosterCsvText(*imported, {}, kJanuary2027, encoding), text);
    }
}

TEST(RosterCsvImport, WithoutABaseTheCodesFoundBecomeTheDutyTable) {
    const std::string tsv = "A\t\xE6\x97\xA5\t\t\xE5\xA4\x9C\n" // A 日 _ 夜, UTF-8 without a mark
                            "\n"
                            "B\t\xE5\xA4\x9C\t\xE4\xBC\x91\n"; // B 夜 休
    auto imported = std::make_unique<RosterRecord>();
    ASSERT_TRUE(RosterCsvImport(nullptr, {2027, 4, 30}).Read(tsv, *imported).empty());
    EXPECT_EQ(FieldText(imported->dateText), "07EB0401");
    EXPECT_EQ(imported->version, kRecordVersion);
    EXPECT_EQ(FieldText(imported->staff[1].name), "B");
    EXPECT_EQ(FieldText(imported->staff[0].dayCode[2]), Sjis("夜"));
    const std::string codes[] = {Sjis("日"), Sjis("夜"), Sjis("休"), ""};
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_EQ(FieldText(imported->duty.abbrev[entry]), codes[entry]) << entry;
}

TEST(RosterCsvImport, ListsEveryProblemAndStoresNothing) {
    const auto base = Ward();
    std::string tooMany;
    for (int row = 1; row <= 81; ++row)
        tooMany += "r" + std::to_string(row) + "\r\n";
    // 27 new codes on each of three lines: the 81st is on line 3.
    std::string tooManyCodes;
    for (int code = 1; code <= 81; ++code)
        tooManyCodes += "," + std::to_string(code) + (code % 27 == 0 ? "\r\na" : "");
    struct Case {
        const char* what;
        const RosterRecord* base;
        std::string text;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"unknown code and long name",
         base.get(),
         Sjis("山田,日,x\r\n山田山田山田,休\r\n"),
         {"line 1: the code \"x\" is not in the duty table",
          "line 2: the name \"山田山田山田\" has 12 bytes, at most 10"}},
        {"32 days", base.get(), "a" + std::string(32, ','), {"line 1: 32 days, the month has 31"}},
        {"81 rows", base.get(), tooMany, {"81 staff rows, at most 80"}},
        {"broken quoting", base.get(), "a,\"b\r\nc,d\r\n", {"line 1: broken quoting"}},
        {"long code without a base",
         nullptr,
         "a,abcde\r\n",
         {"line 1: the code \"abcde\" has 5 bytes, at most 4"}},
        {"81 codes without a base",
         nullptr,
         "a" + tooManyCodes,
         {"line 3: more than 80 codes"}},
        {"32 days and broken quoting after them",
         base.get(),
         "a" + std::string(32, ',') + "\r\nb,\"x\r\n",
         {"line 2: broken quoting", "line 1: 32 days, the month has 31"}},
    };
    for (const Case& c : cases) {
        auto record = std::make_unique<RosterRecord>();
        std::memset(record.get(), 0x55, sizeof *record);
        EXPECT_EQ(RosterCsvImport(c.base, kJanuary2027).Read(c.text, *record), c.problems)
            << c.what;
        EXPECT_EQ(Bytes(*record), std::string(sizeof *record, '\x55')) << c.what;
    }
}

// What is right in a table with problems, for an import that takes it and leaves the rest.
TEST(RosterCsvImport, StoreValidTakesWhatIsRightAndLeavesTheRestEmpty) {
    using Kind = CsvImportProblem::Kind;
    const auto base = Ward();
    std::string manyRows;
    for (int row = 1; row <= 81; ++row)
        manyRows += "r" + std::to_string(row) + "\r\n";
    std::string manyCodes = "a";
    for (int code = 1; code <= 81; ++code)
        manyCodes += "," + std::to_string(code) + (code % 27 == 0 ? "\r\na" : "");
    struct Cell {
        int row;
        int day; // 0 for the name
        std::string text;
    };
    struct Case {
        const char* what;
        const RosterRecord* base;
        std::string text;
        std::vector<CsvImportProblem> problems;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"an unknown code",
         base.get(),
         Sjis("山田,日,x,夜\r\n"),
         {{Kind::UnknownCode, 1, "x"}},
         {{1, 0, Sjis("山田")}, {1, 1, Sjis("日")}, {1, 2, ""}, {1, 3, Sjis("夜")}}},
        {"a long name",
         base.get(),
         Sjis("山田山田山田,日\r\n佐藤,休\r\n"),
         {{Kind::LongName, 1, Sjis("山田山田山田"), 12, 10}},
         {{1, 0, ""}, {1, 1, Sjis("日")}, {2, 0, Sjis("佐藤")}, {2, 1, Sjis("休")}}},
        {"32 days",
         base.get(),
         "a" + std::string(31, ',') + Sjis(",日"),
         {{Kind::TooManyDays, 1, "", 32, 31}},
         {{1, 0, "a"}, {1, 31, ""}}},
        {"81 rows", base.get(), manyRows, {{Kind::TooManyRows, 0, "", 81, 80}}, {{80, 0, "r80"}}},
        {"a quote left open",
         base.get(),
         Sjis("a,日\r\nb,\"日\r\nc,休\r\n"),
         {{Kind::BrokenQuoting, 2}},
         {{1, 0, "a"}, {1, 1, Sjis("日")}, {2, 0, ""}, {3, 0, ""}}},
        {"a quote inside a field",
         base.get(),
         Sjis("a,日\r\nb,x\"y\r\nc,休\r\n"),
         {{Kind::BrokenQuoting, 2}},
         {{1, 0, "a"}, {2, 0, ""}, {3, 0, ""}}},
        {"81 codes without a base",
         nullptr,
         manyCodes,
         {{Kind::TooManyCodes, 3, "", 0, 80}},
         {{3, 26, "80"}, {3, 27, ""}}},
    };
    for (const Case& c : cases) {
        RosterCsvImport import(c.base, kJanuary2027);
        EXPECT_EQ(import.Check(c.text), c.problems) << c.what;
        auto record = std::make_unique<RosterRecord>();
        std::memset(record.get(), 0x55, sizeof *record);
        import.StoreValid(*record);
        for (const Cell& cell : c.cells) {
            const StaffRow& row = record->staff[cell.row - 1];
            const std::string text =
                cell.day == 0 ? FieldText(row.name) : FieldText(row.dayCode[cell.day - 1]);
            EXPECT_EQ(text, cell.text)
                << c.what << ": row " << cell.row << ", day " << cell.day;
        }
        if (c.base) {
            EXPECT_EQ(std::memcmp(&record->duty, &c.base->duty, sizeof record->duty), 0) << c.what;
        } else {
            EXPECT_EQ(FieldText(record->duty.abbrev[79]), "80") << c.what;
        }
    }
}

TEST(SjisTextOfFile, TakesUtf8WithOrWithoutMarkElseShiftJis) {
    const std::string sjisName = Sjis("山田");
    EXPECT_EQ(SjisTextOfFile("\xEF\xBB\xBF\xE5\xB1\xB1\xE7\x94\xB0"), sjisName);
    EXPECT_EQ(SjisTextOfFile("\xE5\xB1\xB1\xE7\x94\xB0"), sjisName);
    EXPECT_EQ(SjisTextOfFile(sjisName), sjisName);
    EXPECT_EQ(SjisTextOfFile("plain"), "plain");
}

} // namespace
