/*
 * Tests the record-level helpers of the roster document. These build the day column choice list
 * and the legend from the duty table, rewrite a fixed-size text field only when its text changes,
 * move whole staff rows and duty entries on insert and delete, and give the weekday of a month's
 * first day. Records start zeroed byte for byte and are filled through StoreFieldText, so checks
 * compare raw fields. Entry and row numbers are 1-based, and array indexes are one less.
 */
#include "doc/RosterRules.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Test text is written in UTF-8 and stored in the record in Shift_JIS form.
std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8);
}

std::unique_ptr<RosterRecord> EmptyRecord() {
    auto record = std::make_unique<RosterRecord>();
    // Zeroed after construction, so every byte starts at 0 for whole-record memcmp checks.
    std::memset(record.get(), 0, sizeof(RosterRecord));
    return record;
}

void Define(DutyTable& duty, int entry, const char* abbrev, const char* name) {
    StoreFieldText(duty.abbrev[entry - 1], Sjis(abbrev));
    StoreFieldText(duty.name[entry - 1], Sjis(name));
}

TEST(DayColumnList, HasASpaceThenEveryAbbreviationPosition) {
    auto record = EmptyRecord();
    // The list is a space followed by one '|'-led slot for each of the 80 entries, empty ones
    // included.
    EXPECT_EQ(BuildDayColumnList(record->duty), " " + std::string(80, '|'));

    Define(record->duty, 1, "日", "日勤");
    Define(record->duty, 3, "夜", "夜勤");
    // Entries 1 and 3 fill slots 1 and 3; slot 2 stays a bare '|', and 77 bare slots follow.
    EXPECT_EQ(BuildDayColumnList(record->duty), Sjis(" |日||夜") + std::string(77, '|'));
}

TEST(DutyLegend, ListsEntriesUpToTheFirstGap) {
    const std::string undefined = Sjis("＜勤務名称は定義されていません。＞");
    auto record = EmptyRecord();
    // An empty table gives the fixed notice instead of a legend.
    EXPECT_EQ(BuildDutyLegend(record->duty), undefined);

    Define(record->duty, 2, "夜", "夜勤");
    EXPECT_EQ(BuildDutyLegend(record->duty), undefined) << "entry 1 empty";

    Define(record->duty, 1, "日", "日勤");
    EXPECT_EQ(BuildDutyLegend(record->duty), Sjis("日:日勤 夜:夜勤 "));

    // Zeroing only entry 2's abbreviation makes it a gap although its name remains, so entry 3 is
    // never reached.
    std::memset(record->duty.abbrev[1], 0, 5);
    Define(record->duty, 3, "休", "公休");
    EXPECT_EQ(BuildDutyLegend(record->duty), Sjis("日:日勤 ")) << "stops at entry 2";
}

TEST(DutyLegend, EndsWithTheEntryThatPassesTwoHundredBytes) {
    auto record = EmptyRecord();
    // Each entry adds 4 + 1 + 20 + 1 = 26 bytes: the eighth passes 200 (208 bytes).
    for (int i = 1; i <= 10; ++i) {
        // i = 10 gives A000; each name is 20 copies of a different letter.
        const std::string abbrev = "A00" + std::to_string(i % 10);
        StoreFieldText(record->duty.abbrev[i - 1], abbrev);
        StoreFieldText(record->duty.name[i - 1], std::string(20, static_cast<char>('a' + i)));
    }
    const std::string legend = BuildDutyLegend(record->duty);
    const std::string ending = Sjis("...省略");
    ASSERT_GT(legend.size(), ending.size());
    // Seven entries make 182 bytes and the eighth makes 208, which passes 200. The ending follows,
    // and entries 9 and 10 are left out.
    EXPECT_EQ(legend.size(), 8 * 26 + ending.size());
    EXPECT_EQ(legend.substr(legend.size() - ending.size()), ending);
    // The eighth entry starts at byte 182.
    EXPECT_EQ(legend.substr(7 * 26, 5), "A008:");
}

// A name field (11 bytes) as stored, written back with the text a grid cell holds.
TEST(StoreChangedFieldText, KeepsAFieldThatHoldsTheTextAlready) {
    struct Case {
        const char* name;
        std::string field; // all 11 bytes
        std::string text;
        std::string after; // all 11 bytes
    };
    const std::string unterminated = "abcdefghijk";
    // A field holding the same text is left as is, bytes after its terminator included. A longer
    // text is first cut to 10 bytes plus a terminator, so a field already holding the cut text
    // also stays. A changed text is written and the rest zero-filled. An unterminated field given
    // a longer text differs from the cut, so it is rewritten.
    const Case cases[] = {
        {"unterminated, same text", unterminated, unterminated, unterminated},
        {"bytes after the terminator", std::string("abc\0xyz\0\0\0\0", 11), "abc",
         std::string("abc\0xyz\0\0\0\0", 11)},
        {"longer text cut to the field", std::string("abcdefghij\0", 11), "abcdefghijXYZ",
         std::string("abcdefghij\0", 11)},
        {"changed text", unterminated, "xyz", std::string("xyz\0\0\0\0\0\0\0\0", 11)},
        {"unterminated, longer text", unterminated, "abcdefghijkl",
         std::string("abcdefghij\0", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char field[11];
        std::memcpy(field, c.field.data(), sizeof field);
        const std::string held = StoreChangedFieldText(field, c.text);
        EXPECT_EQ(std::string(field, sizeof field), c.after);
        // The returned text is what the field holds afterwards, cut or not.
        EXPECT_EQ(held, FieldText(field));
    }
}

class StaffRowCommands : public testing::Test {
protected:
    // Each row is marked in its name, its day-31 code, its underline and its last reserved byte,
    // so a move that copies only part of a row shows.
    void SetUp() override {
        record = EmptyRecord();
        for (int r = 1; r <= 80; ++r) {
            StaffRow& row = record->staff[r - 1];
            StoreFieldText(row.name, "N" + std::to_string(r));
            StoreFieldText(row.dayCode[30], "D" + std::to_string(r));
            row.underline = static_cast<std::uint8_t>(r % 2);
            row.reserved[254] = static_cast<std::uint8_t>(r);
        }
    }
    std::string Name(int r) const { return FieldText(record->staff[r - 1].name); }
    // A cleared row matches a value-initialized StaffRow byte for byte.
    bool Cleared(int r) const {
        const StaffRow zero{};
        return std::memcmp(&record->staff[r - 1], &zero, sizeof zero) == 0;
    }
    std::unique_ptr<RosterRecord> record;
};

TEST_F(StaffRowCommands, DeleteMovesWholeRowsUpAndClearsRow80) {
    // Rows 41 to 80 move up one, and row 80 becomes blank.
    DeleteStaffRow(*record, 40);
    EXPECT_EQ(Name(39), "N39");
    EXPECT_EQ(Name(40), "N41");
    EXPECT_EQ(FieldText(record->staff[39].dayCode[30]), "D41");
    EXPECT_EQ(record->staff[39].underline, 1);
    EXPECT_EQ(record->staff[39].reserved[254], 41);
    EXPECT_EQ(Name(79), "N80");
    EXPECT_TRUE(Cleared(80));

    // Deleting the last row only clears it.
    DeleteStaffRow(*record, 80);
    EXPECT_TRUE(Cleared(80));
    EXPECT_EQ(Name(79), "N80");
}

TEST_F(StaffRowCommands, InsertMovesRowsDownAndLosesTheLast) {
    // Every row moves down one, so N80 is lost.
    InsertStaffRow(*record, 1);
    EXPECT_TRUE(Cleared(1));
    EXPECT_EQ(Name(2), "N1");
    EXPECT_EQ(record->staff[1].reserved[254], 1);
    EXPECT_EQ(Name(80), "N79");

    // After the first insert row 80 holds N79; inserting at 80 blanks it and drops N79.
    InsertStaffRow(*record, 80);
    EXPECT_TRUE(Cleared(80));
    EXPECT_EQ(Name(79), "N78");
}

TEST_F(StaffRowCommands, RowsOutsideOneToEightyChangeNothing) {
    // A full copy is taken so the whole record can be compared afterwards.
    const auto before = std::make_unique<RosterRecord>(*record);
    for (int row : {-1, 0, 81}) {
        DeleteStaffRow(*record, row);
        InsertStaffRow(*record, row);
    }
    EXPECT_EQ(std::memcmp(before.get(), record.get(), sizeof(RosterRecord)), 0);
}

TEST(DutyEntryCommands, AllSixColumnsMoveTogether) {
    auto record = EmptyRecord();
    DutyTable& duty = record->duty;
    // Each of the six parallel columns is filled per entry, so a move of only some columns would
    // show; printPage is checked only for clearing.
    for (int i = 1; i <= 80; ++i) {
        const std::string n = std::to_string(i);
        StoreFieldText(duty.abbrev[i - 1], "a" + n);
        StoreFieldText(duty.name[i - 1], "n" + n);
        StoreFieldText(duty.work[i - 1], "w" + n);
        StoreFieldText(duty.remarks[i - 1], "r" + n);
        StoreFieldText(duty.printPage[i - 1], "1-2");
        duty.underline[i - 1] = static_cast<std::uint8_t>(i);
    }
    DeleteDutyEntry(duty, 2);
    EXPECT_EQ(FieldText(duty.abbrev[1]), "a3");
    EXPECT_EQ(FieldText(duty.name[1]), "n3");
    EXPECT_EQ(FieldText(duty.work[1]), "w3");
    EXPECT_EQ(FieldText(duty.remarks[1]), "r3");
    EXPECT_EQ(duty.underline[1], 3);
    EXPECT_EQ(FieldText(duty.abbrev[79]), "");
    EXPECT_EQ(FieldText(duty.printPage[79]), "");
    EXPECT_EQ(duty.underline[79], 0);
    EXPECT_EQ(record->comment[0], 0) << "nothing beyond the table";

    // Inserting at 1 blanks entry 1 and shifts all entries down, bringing a1 back to entry 2 and
    // w3 back to entry 3.
    InsertDutyEntry(duty, 1);
    EXPECT_EQ(FieldText(duty.abbrev[0]), "");
    EXPECT_EQ(FieldText(duty.remarks[0]), "");
    EXPECT_EQ(duty.underline[0], 0);
    EXPECT_EQ(FieldText(duty.abbrev[1]), "a1");
    EXPECT_EQ(duty.underline[1], 1);
    EXPECT_EQ(FieldText(duty.work[2]), "w3");
}

TEST(FirstWeekdayOfMonth, ProlepticGregorian) {
    struct Case {
        int year, month, weekday;
    };
    // Weekdays count from 0 for Sunday: 1 January 1990 is a Monday, 1. March 2000 starts one
    // weekday after February because of 29 February 2000, while 1 March 1900 is a Thursday, 4,
    // since 1900 has no 29 February.
    const Case cases[] = {{2006, 7, 6}, {2008, 2, 5}, {1990, 1, 1}, {2026, 12, 2},
                          {2000, 2, 2}, {2000, 3, 3}, {2099, 12, 2}, {1900, 3, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstWeekdayOfMonth(c.year, c.month), c.weekday) << c.year << "-" << c.month;
}

} // namespace
