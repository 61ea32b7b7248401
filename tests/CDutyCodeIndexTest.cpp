/*
 * Tests CDutyCodeIndex, built from a record's duty table. Codes lists each distinct abbreviation
 * once, in the order it first appears, and skips empty entries. Entries gives the 1-based entry
 * number where each code first appears. Find maps a five-byte cell or a string to the code's
 * zero-based place in Codes, or to kNone.
 */
#include "plan/CDutyCodeIndex.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Zero-fills a heap record, so every entry a test does not set has an empty abbreviation and stays
// out of the index.
std::unique_ptr<RosterRecord> EmptyRecord() {
    auto record = std::make_unique<RosterRecord>();
    std::memset(record.get(), 0, sizeof(RosterRecord));
    return record;
}

TEST(CDutyCodeIndex, ListsEachCodeOnceInTableOrder) {
    auto record = EmptyRecord();
    SetDuty(*record, 2, {Sjis("日"), "", "", "", ""});
    SetDuty(*record, 3, {Sjis("夜"), "", "", "", ""});
    SetDuty(*record, 5, {Sjis("日"), "", "", "", ""});
    SetDuty(*record, 80, {Sjis("休"), "", "", "", ""});
    const CDutyCodeIndex index(record->duty);
    // Entry 5 repeats entry 2's code, so the code is listed once, under entry 2, and the empty
    // entries in between add nothing.
    EXPECT_EQ(index.Codes(), (std::vector<DutyCode>{Sjis("日"), Sjis("夜"), Sjis("休")}));
    EXPECT_EQ(index.Entries(), (std::vector<int>{2, 3, 80}));
}

TEST(CDutyCodeIndex, FindsCellsByTheirTextOnly) {
    auto record = EmptyRecord();
    SetDuty(*record, 1, {Sjis("日"), "", "", "", ""});
    SetDuty(*record, 2, {"ABCD", "", "", "", ""});
    std::memcpy(record->duty.abbrev[2], "ABCDE", 5); // an older file's unterminated field
    // Entry 3 now fills all five bytes with no terminator, so its code is the whole five bytes.
    const CDutyCodeIndex index(record->duty);

    struct Case {
        std::string cell; // all five bytes
        int place;
    };
    // A cell matches by the text before its first zero byte, or by all five bytes if it has none.
    // Bytes after a terminator are ignored, a mere prefix such as ABC matches nothing, and a cell
    // that starts with zero is never found.
    const Case cases[] = {
        {Sjis("日") + std::string(3, '\0'), 0},
        {Sjis("日") + std::string("\0xy", 3), 0},
        {std::string("ABCD\0", 5), 1},
        {"ABCDE", 2},
        {std::string("ABC\0\0", 5), CDutyCodeIndex::kNone},
        {std::string(5, '\0'), CDutyCodeIndex::kNone},
        {std::string("\0ABCD", 5), CDutyCodeIndex::kNone},
    };
    for (const Case& c : cases) {
        char cell[5];
        std::memcpy(cell, c.cell.data(), 5);
        EXPECT_EQ(index.Find(cell), c.place) << c.cell;
    }
    EXPECT_EQ(index.Find(Sjis("日")), 0);
    EXPECT_EQ(index.Find("ABCDE"), 2);
    // A string longer than five bytes can match no cell, and the empty string is not a code.
    EXPECT_EQ(index.Find("ABCDEF"), CDutyCodeIndex::kNone);
    EXPECT_EQ(index.Find(""), CDutyCodeIndex::kNone);
}

TEST(CDutyCodeIndex, FindsEveryOneOfEightyCodes) {
    auto record = EmptyRecord();
    for (int entry = 1; entry <= kDutyEntries; ++entry)
        SetDuty(*record, entry, {"D" + std::to_string(entry), "", "", "", ""});
    const CDutyCodeIndex index(record->duty);
    for (int entry = 1; entry <= kDutyEntries; ++entry)
        EXPECT_EQ(index.Find("D" + std::to_string(entry)), entry - 1);
    EXPECT_EQ(index.Find("D81"), CDutyCodeIndex::kNone);
}

} // namespace
