/*
 * Tests the roster's CSV export and import against a record held in memory. RosterCsvRows builds
 * the table of heading, staff rows and per-code day counts, and RosterCsvText encodes it as UTF-8
 * with a mark or as Shift-JIS. RosterCsvImport reads such text back in one of two ways. Read
 * stores the whole record or nothing and returns messages. Check followed by StoreValid on the
 * same object returns structured problems and then stores only the valid cells. Records are
 * compared as raw bytes, and targets prefilled with 0x55 show which bytes an import wrote.
 */
#include "RecordFixture.h"

#include "export/RosterCsv.h"
#include "export/RosterCsvImport.h"
#include "platform/MessageEcho.h"
#include "platform/SjisText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Year, month and the month's number of days.
constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

// Every byte of the record, padding included, so one comparison covers all its fields at once.
std::string Bytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The January ward with its names on consecutive rows, as a table puts them.
std::unique_ptr<RosterRecord> Ward() {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    // The helpers take 1-based rows. Row 2 loses its codes and gets a new name with two codes of
    // its own. Row 4 is cleared whole, so rows 1 to 3 are the only named ones. Row 3's name holds
    // a comma and quotes that CSV has to quote.
    std::memset(record->staff[1].dayCode, 0, sizeof record->staff[1].dayCode);
    SetStaffName(*record, 2, Sjis("佐藤"));
    SetDayCode(*record, 2, 1, Sjis("休"));
    SetDayCode(*record, 2, 11, Sjis("日"));
    std::memset(&record->staff[3], 0, sizeof record->staff[3]);
    SetStaffName(*record, 3, Sjis("ｽｽﾞｷ,\"A\""));
    return record;
}

// Each field, converted from Shift-JIS, is followed by "|", so an empty field reads as "||" and a
// row of one field as "人数|".
std::string Utf8(const csv::Row& row) {
    std::string text;
    for (const std::string& field : row)
        text += sjis::ToUtf8(field) + "|";
    return text;
}

TEST(RosterCsv, HeaderStaffThenCountsOfTheMonthsDays) {
    const auto record = Ward();
    const std::vector<csv::Row> rows = RosterCsvRows(*record, {}, kJanuary2027);
    // One heading, three staff rows, one "人数" row, then a count row for each of four duty codes.
    ASSERT_EQ(rows.size(), 1u + 3 + 1 + 4);
    EXPECT_TRUE(Utf8(rows[0]).starts_with("担当者|1(金)|2(土)|3(日)|4(月)|")) << Utf8(rows[0]);
    EXPECT_TRUE(Utf8(rows[0]).ends_with("|31(日)|"));
    EXPECT_TRUE(Utf8(rows[1]).starts_with("山田|日|夜|休||")) << Utf8(rows[1]);
    // The name and the month's 31 days.
    EXPECT_EQ(rows[1].size(), 32u);
    EXPECT_EQ(Utf8(rows[4]), "人数|");
    // Count rows follow the order of the duty codes; the second value is day 2, where two staff
    // have 夜.
    EXPECT_TRUE(Utf8(rows[6]).starts_with("夜|1|2|1|1|1|0|")) << Utf8(rows[6]);
    EXPECT_TRUE(Utf8(rows[5]).starts_with("日|1|")) << Utf8(rows[5]);
    // Index 11 is day 11, because index 0 holds the row's label.
    EXPECT_EQ(rows[5][11], "1") << "佐藤 on the 11th";
}

TEST(RosterCsv, OnlyTheMonthsOwnDays) {
    auto record = Ward();
    // Dates the record February 2027, in the same form the import writes for April 2027 below; the
    // row then holds the name and February's 28 days only.
    StoreFieldText(record->dateText, "07EB0201");
    EXPECT_EQ(RosterCsvRows(*record, {}, {2027, 2, 28})[1].size(), 29u);
}

TEST(RosterCsv, EncodesWithMarkOrAsShiftJis) {
    const auto record = Ward();
    const std::string utf8 = RosterCsvText(*record, {}, kJanuary2027, CsvEncoding::Utf8);
    // The UTF-8 text starts with the three-byte mark EF BB BF.
    EXPECT_TRUE(utf8.starts_with("\xEF\xBB\xBF担当者,1(金),")) << utf8.substr(0, 40);
    // Rows end in CR LF.
    EXPECT_NE(utf8.find("\r\n山田,日,夜,休,"), std::string::npos);
    // A field with a comma is quoted, and its own quotes are doubled.
    EXPECT_NE(utf8.find("\r\n\"ｽｽﾞｷ,\"\"A\"\"\","), std::string::npos);
    const std::string cp932 = RosterCsvText(*record, {}, kJanuary2027, CsvEncoding::Cp932);
    EXPECT_TRUE(cp932.starts_with(Sjis("担当者,1(金),")));
    // Without its mark, the UTF-8 text carries exactly the characters of the Shift-JIS text.
    EXPECT_EQ(sjis::ToUtf8(cp932), utf8.substr(3));
}

TEST(RosterCsvImport, RoundTripGivesTheSameRoster) {
    const auto record = Ward();
    for (CsvEncoding encoding : {CsvEncoding::Utf8, CsvEncoding::Cp932}) {
        const std::string text = RosterCsvText(*record, {}, kJanuary2027, encoding);
        auto imported = std::make_unique<RosterRecord>();
        // With the ward as base, Read returns no messages. The imported bytes equal the source,
        // and exporting them again reproduces the text, in both encodings.
        EXPECT_TRUE(RosterCsvImport(record.get(), kJanuary2027).Read(text, *imported).empty());
        EXPECT_EQ(Bytes(*imported), Bytes(*record));
        EXPECT_EQ(RosterCsvText(*imported, {}, kJanuary2027, encoding), text);
    }
}

TEST(RosterCsvImport, WithoutABaseTheCodesFoundBecomeTheDutyTable) {
    // Tabs also separate fields, and the blank line is skipped, so B becomes the second staff row.
    const std::string tsv = "A\t\xE6\x97\xA5\t\t\xE5\xA4\x9C\n" // A 日 _ 夜, UTF-8 without a mark
                            "\n"
                            "B\t\xE5\xA4\x9C\t\xE4\xBC\x91\n"; // B 夜 休
    auto imported = std::make_unique<RosterRecord>();
    ASSERT_TRUE(RosterCsvImport(nullptr, {2027, 4, 30}).Read(tsv, *imported).empty());
    // Without a base, the record is dated from the given month and stamped with the current
    // version.
    EXPECT_EQ(FieldText(imported->dateText), "07EB0401");
    EXPECT_EQ(imported->version, kRecordVersion);
    EXPECT_EQ(FieldText(imported->staff[1].name), "B");
    EXPECT_EQ(FieldText(imported->staff[0].dayCode[2]), Sjis("夜"));
    // Codes enter the duty table in the order they are first met: 日 and 夜 from A, then 休 from B.
    // The fourth entry stays empty.
    const std::string codes[] = {Sjis("日"), Sjis("夜"), Sjis("休"), ""};
    for (int entry = 0; entry < 4; ++entry)
        EXPECT_EQ(FieldText(imported->duty.abbrev[entry]), codes[entry]) << entry;
}

TEST(RosterCsvImport, ListsEveryProblemAndStoresNothing) {
    const auto base = Ward();
    // 81 one-field rows, one more than the import allows.
    std::string tooMany;
    for (int row = 1; row <= 81; ++row)
        tooMany += "r" + std::to_string(row) + "\r\n";
    // 27 new codes on each of three lines: the 81st is on line 3.
    std::string tooManyCodes;
    // After every 27th code a new row begins. Each line therefore has 27 days, within the month,
    // and only the number of distinct codes is over the limit.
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
        // Filled with 0x55 so that any byte Read writes would show; every case expects all bytes
        // unchanged.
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
    // The same layout as tooManyCodes, with the row name already in front.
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
        // StoreValid takes only the record, so it stores what this object's Check found.
        RosterCsvImport import(c.base, kJanuary2027);
        EXPECT_EQ(import.Check(c.text), c.problems) << c.what;
        auto record = std::make_unique<RosterRecord>();
        // Because of the 0x55 fill, the empty cells checked below show that StoreValid cleared
        // them rather than leaving them untouched.
        std::memset(record.get(), 0x55, sizeof *record);
        import.StoreValid(*record);
        for (const Cell& cell : c.cells) {
            const StaffRow& row = record->staff[cell.row - 1];
            const std::string text =
                cell.day == 0 ? FieldText(row.name) : FieldText(row.dayCode[cell.day - 1]);
            EXPECT_EQ(text, cell.text)
                << c.what << ": row " << cell.row << ", day " << cell.day;
        }
        // With a base, the duty table is copied unchanged from it; without one, it holds the codes
        // met, the 80th being "80".
        if (c.base) {
            EXPECT_EQ(std::memcmp(&record->duty, &c.base->duty, sizeof record->duty), 0) << c.what;
        } else {
            EXPECT_EQ(FieldText(record->duty.abbrev[79]), "80") << c.what;
        }
    }
}

// Names and codes a spreadsheet would run as formulas go out as text and come back as they were.
TEST(RosterCsvImport, FormulaLikeNamesAndCodesRoundTrip) {
    auto record = Ward();
    // Adds the codes "-" and "=1" to the duty table so day cells may hold them.
    SetDuty(*record, 3, {"-", Sjis("研修"), "", "", ""});
    SetDuty(*record, 5, {"=1", "", "", "", ""});
    SetStaffName(*record, 1, "=SUM(A1)");
    SetStaffName(*record, 2, "@A1");
    SetStaffName(*record, 3, "'+9");
    SetDayCode(*record, 1, 4, "-");
    SetDayCode(*record, 2, 5, "=1");
    const std::string text = RosterCsvText(*record, {}, kJanuary2027, CsvEncoding::Cp932);
    // A name or code starting with =, @, - or an apostrophe goes out with an apostrophe in front,
    // so '+9 becomes ''+9. The last needle is the count row of the code "-", with 1 on day 4.
    for (const char* guarded :
         {"\r\n'=SUM(A1),", "\r\n'@A1,", "\r\n''+9,", ",'-,", ",'=1,", "\r\n'-,0,0,0,1,"})
        EXPECT_NE(text.find(guarded), std::string::npos) << guarded;
    auto imported = std::make_unique<RosterRecord>();
    // The import takes the added apostrophe off again, so the bytes match the source.
    EXPECT_TRUE(RosterCsvImport(record.get(), kJanuary2027).Read(text, *imported).empty());
    EXPECT_EQ(Bytes(*imported), Bytes(*record));
}

// The table as a spreadsheet saves the workbook: a title, totals after the days in the heading
// and in every row, a blank line and the counts without "人数".
std::string SpreadsheetShape(const RosterRecord& record) {
    // The counts part begins at the row that holds only 人数.
    std::vector<csv::Row> rows = RosterCsvRows(record, {}, kJanuary2027);
    const std::size_t counts =
        static_cast<std::size_t>(std::ranges::find(rows, csv::Row{Sjis("人数")}) - rows.begin());
    // The heading gets four total headings and each staff row four values, so both become 36
    // fields wide.
    for (std::size_t i = 0; i < counts; ++i) {
        for (const char* total : {"日", "夜", "研", "休"})
            rows[i].push_back(i == 0 ? Sjis(total) : "1");
    }
    // The 人数 row becomes a blank row as wide as the heading, and a three-field title row goes on
    // top.
    rows[counts] = csv::Row(rows[0].size());
    rows.insert(rows.begin(), csv::Row{Sjis("勤務表 2027年1月"), "", ""});
    return csv::Write(rows);
}

TEST(RosterCsvImport, TakesTheTableOfASpreadsheetSavedWorkbook) {
    const auto record = Ward();
    auto imported = std::make_unique<RosterRecord>();
    const std::string text = SpreadsheetShape(*record);
    // The import is expected to find the heading under the title and take only the day columns,
    // ignoring the totals and everything after the blank row.
    EXPECT_TRUE(RosterCsvImport(record.get(), kJanuary2027).Read(text, *imported).empty())
        << text.substr(0, 200);
    EXPECT_EQ(Bytes(*imported), Bytes(*record));
}

// "担当者" and the headings of the month's first days days.
std::string Heading(const RosterMonth& month, int days) {
    // DayHeading gives UTF-8, converted here to Shift-JIS like the rest of the text.
    std::string heading = Sjis("担当者");
    for (int day = 1; day <= days; ++day)
        heading += "," + Sjis(DayHeading(month, day));
    return heading + "\r\n";
}

// A heading of other days is refused whole: taken, it would put each code on another day.
TEST(RosterCsvImport, RefusesAHeadingOfAnotherMonth) {
    constexpr auto kMismatch = CsvImportProblem::Kind::HeadingMismatch;
    const auto base = Ward();
    const std::string rows = Sjis("山田,日\r\n");
    struct Case {
        const char* what;
        RosterMonth month;
        std::string text;
        CsvImportProblem problem;
    };
    const Case cases[] = {
        {"March's weekdays",
         {2027, 3, 31},
         Heading(kJanuary2027, 31) + rows,
         {kMismatch, 1, Sjis("1(金)"), 1, 31}},
        {"a day more",
         {2027, 2, 28},
         Heading({2027, 2, 28}, 29) + rows,
         {kMismatch, 1, Sjis("29(月)"), 29, 28}},
        {"under a title",
         {2027, 2, 28},
         Sjis("勤務表 2027年1月\r\n") + Heading(kJanuary2027, 31) + rows,
         {kMismatch, 2, Sjis("1(金)"), 1, 28}},
    };
    for (const Case& c : cases) {
        auto record = std::make_unique<RosterRecord>();
        std::memset(record.get(), 0x55, sizeof *record);
        RosterCsvImport import(base.get(), c.month);
        // Check gives exactly this one problem; Read refuses with one message and leaves every
        // byte.
        EXPECT_EQ(import.Check(c.text), std::vector<CsvImportProblem>{c.problem}) << c.what;
        EXPECT_EQ(RosterCsvImport(base.get(), c.month).Read(c.text, *record).size(), 1u);
        EXPECT_EQ(Bytes(*record), std::string(sizeof *record, '\x55')) << c.what;
    }
    // The month's own days, all of them or its first ones, are taken.
    for (int days : {31, 2}) {
        auto record = std::make_unique<RosterRecord>();
        EXPECT_TRUE(RosterCsvImport(base.get(), kJanuary2027)
                        .Read(Heading(kJanuary2027, days) + rows, *record)
                        .empty());
        EXPECT_EQ(FieldText(record->staff[0].dayCode[0]), Sjis("日"));
    }
}

TEST(RosterCsvImport, RefusesUtf16AndMixedEncodings) {
    constexpr auto kUtf16 = CsvImportProblem::Kind::Utf16;
    constexpr auto kMixed = CsvImportProblem::Kind::MixedEncoding;
    const auto base = Ward();
    const std::string utf8 = "\xE5\xB1\xB1\xE7\x94\xB0,\xE6\x97\xA5"; // 山田,日
    const std::string sjis = Sjis("山田,休");
    struct Case {
        const char* what;
        std::string text;
        CsvImportProblem problem;
    };
    const Case cases[] = {
        {"UTF-16 LE with its mark", "\xFF\xFE" + std::string("a\0,\0", 4), {kUtf16}},
        {"UTF-16 BE with its mark", std::string("\xFE\xFF\0a\0,", 6), {kUtf16}},
        {"UTF-16 without a mark", std::string("a\0,\0b\0\r\0\n\0", 10), {kUtf16}},
        {"Shift-JIS under UTF-8", utf8 + "\r\n" + sjis + "\r\n", {kMixed, 2, "", 1}},
        {"UTF-8 under Shift-JIS", sjis + "\n\n" + utf8, {kMixed, 1, "", 3}},
        {"Shift-JIS after a UTF-8 mark", "\xEF\xBB\xBF" + ("a,b\r" + sjis), {kMixed, 2, "", 1}},
    };
    for (const Case& c : cases) {
        RosterCsvImport import(base.get(), kJanuary2027);
        EXPECT_EQ(import.Check(c.text), std::vector<CsvImportProblem>{c.problem}) << c.what;
        // Each of these problems answers true to RefusesAll, and Read below takes no part of the
        // file.
        EXPECT_TRUE(import.Check(c.text).front().RefusesAll()) << c.what;
        auto record = std::make_unique<RosterRecord>();
        std::memset(record.get(), 0x55, sizeof *record);
        EXPECT_EQ(RosterCsvImport(base.get(), kJanuary2027).Read(c.text, *record).size(), 1u);
        EXPECT_EQ(Bytes(*record), std::string(sizeof *record, '\x55')) << c.what;
    }
    // One encoding throughout, ASCII lines beside either, is read; so is a half-width kana name
    // whose Shift-JIS bytes UTF-8 also reads (ﾂｲ, C2 B2).
    for (const std::string& text : {"a,\r\n" + utf8, "a,\r\n" + sjis + "\r\n" + sjis,
                                     sjis + "\r\n\xC2\xB2,\r\n"})
        EXPECT_TRUE(RosterCsvImport(base.get(), kJanuary2027).Check(text).empty()) << text;
}

TEST(RosterCsvImport, AVeryLongFieldIsCutInItsMessage) {
    const auto base = Ward();
    auto record = std::make_unique<RosterRecord>();
    // A name of 1<<20 bytes is echoed as its first kEchoCharacters characters and an ellipsis,
    // while its byte count is given in full. The line's unknown code is still reported after it.
    const std::vector<std::string> problems =
        RosterCsvImport(base.get(), kJanuary2027).Read(std::string(1 << 20, 'n') + ",x", *record);
    EXPECT_EQ(problems,
              (std::vector<std::string>{"line 1: the name \"" + std::string(kEchoCharacters, 'n') +
                                            "…\" has 1048576 bytes, at most 10",
                                        "line 1: the code \"x\" is not in the duty table"}));
}

TEST(SjisTextOfFile, TakesUtf8WithOrWithoutMarkElseShiftJis) {
    // UTF-8, with or without its mark, becomes Shift-JIS; Shift-JIS and plain ASCII pass through
    // unchanged.
    const std::string sjisName = Sjis("山田");
    EXPECT_EQ(SjisTextOfFile("\xEF\xBB\xBF\xE5\xB1\xB1\xE7\x94\xB0"), sjisName);
    EXPECT_EQ(SjisTextOfFile("\xE5\xB1\xB1\xE7\x94\xB0"), sjisName);
    EXPECT_EQ(SjisTextOfFile(sjisName), sjisName);
    EXPECT_EQ(SjisTextOfFile("plain"), "plain");
}

} // namespace
