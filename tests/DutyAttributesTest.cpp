/*
 * Checks how a duty's working-time text becomes minutes, clock times and the day-off and night
 * flags, and how a roster plan overrides those flags. The fixtures fill a zeroed RosterRecord's
 * duty table through SetDuty and pass record->duty to the functions under test. The second group
 * checks which duties auto-fill may place: the ward's day-off duty, the duties with cover, what
 * must follow a placed duty, and the plan's own choices.
 */
#include "plan/DutyAttributes.h"
#include "platform/SjisText.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

TEST(ParseWorkingTime, ReadsRangesAsUsersTypeThem) {
    struct Case {
        const char* text; // UTF-8, stored as Shift-JIS
        std::optional<WorkingRange> range;
    };
    // WorkingRange holds the worked minutes and whether the end falls on the next day. For
    // example, 16:30-9:00 gives 1440 - 990 + 540 = 990 minutes, and 8:00-翌 9:00 gives 1500 because
    // 翌 puts the end on the next day even though 9:00 is later than 8:00. An end equal to the
    // start counts as a full next-day shift, 0:00-24:00 is a full day without a next day, and 翌
    // before the start is refused.
    const Case cases[] = {
        {"8:30-17:15", WorkingRange{525, false}},
        {"08:30-17:15", WorkingRange{525, false}},
        {" 9:00 - 18:00 ", WorkingRange{540, false}},
        {"16:30-9:00", WorkingRange{990, true}},
        {"22:00-0:00", WorkingRange{120, true}},
        {"9:00-9:00", WorkingRange{1440, true}},
        {"0:00-24:00", WorkingRange{1440, false}},
        {"8:30~17:15", WorkingRange{525, false}},
        {"８：３０～１７：１５", WorkingRange{525, false}},
        {"８：３０〜１７：１５", WorkingRange{525, false}},
        {"16:30－9:00", WorkingRange{990, true}},
        {"16:30～翌9:00", WorkingRange{990, true}},
        {"16:30～翌日9:00", WorkingRange{990, true}},
        {"8:00-翌 9:00", WorkingRange{1500, true}},
        {"翌9:00-10:00", std::nullopt},
        {"8:30―17:15", WorkingRange{525, false}},
        {"8:30　～　17:15", WorkingRange{525, false}},
        {"", std::nullopt},
        {"日勤", std::nullopt},
        {"8:30", std::nullopt},
        {"8:30-", std::nullopt},
        {"8-17", std::nullopt},
        {"8:3-17:15", std::nullopt},
        {"8:60-17:15", std::nullopt},
        {"25:00-26:00", std::nullopt},
        {"8:30-17:15 休憩", std::nullopt},
        {"8:30-17:15-18:00", std::nullopt},
    };
    // The texts are converted to Shift-JIS first, so the full-width digits and dashes are tested
    // in the encoding stored in the record.
    for (const Case& c : cases)
        EXPECT_EQ(ParseWorkingTime(Sjis(c.text)), c.range) << c.text;
}

TEST(ParseWorkingClock, GivesTheTimesAsWrittenAndWhetherTheEndIsOnTheNextDay) {
    // WorkingClock keeps start and end as written, in minutes from midnight, plus the next-day
    // flag, so 22:00-0:00 ends at 0 with the flag set and 24:00 stays 1440.
    const std::pair<const char*, std::optional<WorkingClock>> cases[] = {
        {"8:30-17:15", WorkingClock{510, 1035, false}},
        {"16:30～翌9:00", WorkingClock{990, 540, true}},
        {"22:00-0:00", WorkingClock{1320, 0, true}},
        {"0:00-24:00", WorkingClock{0, 1440, false}},
        {"8:00-翌 9:00", WorkingClock{480, 540, true}},
        {"日勤", std::nullopt},
    };
    for (const auto& [text, clock] : cases)
        EXPECT_EQ(ParseWorkingClock(Sjis(text)), clock) << text;
}

class DutyAttributesOfTable : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is zeroed before the duties are set, so every slot not set here is blank
        // text.
        std::memset(record.get(), 0, sizeof(RosterRecord));
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("１６：３０～９：００"), "", ""});
        SetDuty(*record, 3, {Sjis("公"), Sjis("公休"), "", "", ""});
        SetDuty(*record, 4, {Sjis("休"), Sjis("お休み"), "", "", ""});
        SetDuty(*record, 5, {Sjis("研"), Sjis("研修"), Sjis("終日"), "", ""});
        // Duty 6 reuses the abbreviation 日 with other hours, which lets the override test check
        // which of two equal abbreviations is used.
        SetDuty(*record, 6, {Sjis("日"), Sjis("日勤２"), "9:00-10:00", "", ""});
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
};

TEST_F(DutyAttributesOfTable, DefaultsComeFromTheWorkingTimeAndTheRestSign) {
    // DutyAttributes reads {worked minutes, day off, night}. Duties 3 and 4 count as days off
    // through 休 in the name or in the abbreviation. Duty 5's 終日 is not a time range, so it gets
    // all defaults, as do the unused slot 80 and slot 0.
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 1), (DutyAttributes{525, false, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 2), (DutyAttributes{990, false, true}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 3), (DutyAttributes{0, true, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 4), (DutyAttributes{0, true, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 5), (DutyAttributes{}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 80), (DutyAttributes{}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 0), (DutyAttributes{}));
}

// A night is any working time that meets 22:00-5:00, whether or not it passes midnight.
TEST(DefaultDutyAttributes, NightsMeetTwentyTwoToFive) {
    struct Case {
        const char* work;
        bool night;
    };
    // The boundaries are open: 13:00-22:00 ends just as the night begins and 5:00-13:00 starts
    // just as it ends, so neither is a night, while 21:00-22:30 and 4:30-12:00 are.
    const Case cases[] = {
        {"8:30-17:15", false},   {"16:30～翌9:00", true}, {"0:30-9:00", true},
        {"16:30～翌1:00", true}, {"13:00-22:00", false},  {"21:00-22:30", true},
        {"5:00-13:00", false},   {"4:30-12:00", true},    {"22:00-24:00", true},
        {"0:00-24:00", true},    {"6:00-21:59", false},
    };
    auto record = std::make_unique<RosterRecord>();
    for (const Case& c : cases) {
        // The whole record is zeroed for each case, so no duty from an earlier case is left in
        // slot 1.
        std::memset(record.get(), 0, sizeof(RosterRecord));
        SetDuty(*record, 1, {"X", "X", Sjis(c.work), "", ""});
        EXPECT_EQ(DefaultDutyAttributes(record->duty, 1).night, c.night) << c.work;
    }
}

TEST_F(DutyAttributesOfTable, RestSignIsMatchedOnCharacterBoundaries) {
    // "x" then 0x8B 0x8B 0x78: the 休 bytes straddle a character, so no rest sign.
    StoreFieldText(record->duty.abbrev[6], "\x8B\x8B\x78");
    // The arrays are indexed from 0 and the duties are numbered from 1, so index 6 is duty 7.
    StoreFieldText(record->duty.name[6], "x");
    EXPECT_FALSE(DefaultDutyAttributes(record->duty, 7).dayOff);
}

TEST_F(DutyAttributesOfTable, PlanOverridesPartByPart) {
    // Plan entries are keyed by abbreviation and set single parts; a part the plan leaves unset
    // keeps the table's default.
    RosterPlan plan;
    plan.duties[Sjis("夜")].workedMinutes = 900;
    plan.duties[Sjis("研")].dayOff = true;
    plan.duties[Sjis("研")].night = true;
    plan.duties[Sjis("他")].workedMinutes = 60;

    // Only the minutes of 夜 are replaced; night stays true from its 16:30-9:00 time.
    EXPECT_EQ(EffectiveDutyAttributes(plan, record->duty, Sjis("夜")),
              (DutyAttributes{900, false, true}));
    EXPECT_EQ(EffectiveDutyAttributes(plan, record->duty, Sjis("研")),
              (DutyAttributes{0, true, true}));
    EXPECT_EQ(EffectiveDutyAttributes(plan, record->duty, Sjis("他")),
              (DutyAttributes{60, false, false}))
        << "a code missing from the table has only what the plan states";
    EXPECT_EQ(EffectiveDutyAttributes(plan, record->duty, Sjis("日")),
              (DutyAttributes{525, false, false}))
        << "the first entry of a repeated abbreviation";
    EXPECT_EQ(EffectiveDutyAttributes(plan, record->duty, ""), DutyAttributes{});
}

} // namespace

namespace {

// 日勤, 夜勤, 明け, 有休 before 公休, 研修; cover of 日 and 夜, 夜 followed by 明.
class AutoFillDutiesOfWard : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(record.get(), 0, sizeof(RosterRecord));
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
        SetDuty(*record, 3, {Sjis("明"), Sjis("明け"), "", "", ""});
        SetDuty(*record, 4, {Sjis("有"), Sjis("有休"), "", "", ""});
        SetDuty(*record, 5, {Sjis("休"), Sjis("公休"), "", "", ""});
        SetDuty(*record, 6, {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""});
        for (const char* code : {"日", "夜"})
            plan.cover[Sjis(code)].byDayType[0].required = Limit{1, {}, ""};
        plan.successions.push_back({Sjis("夜"), Sjis("明"), SuccessionKind::Required, {}, ""});
    }

    // Converts each code AutoFillDuties returns to UTF-8, so the expected sets can be written as
    // plain literals.
    std::set<std::string> Duties() const {
        std::set<std::string> duties;
        for (const DutyCode& code : AutoFillDuties(plan, record->duty))
            duties.insert(sjis::ToUtf8(code));
        return duties;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
};

TEST_F(AutoFillDutiesOfWard, TheWardsDayOffIsNoKindOfLeave) {
    // 有 comes before 休 in the table and also has 休 in its name, yet 休 is chosen.
    EXPECT_EQ(DayOffDutyOf(plan, record->duty), Sjis("休")) << "有休 is leave";
    plan.dayOffDuty = Sjis("有");
    EXPECT_EQ(DayOffDutyOf(plan, record->duty), Sjis("有")) << "the plan's choice";
    plan.dayOffDuty = Sjis("無");
    // A plan choice counts only when the table has that code; otherwise the default choice is used
    // again.
    EXPECT_EQ(DayOffDutyOf(plan, record->duty), Sjis("休")) << "a choice the table lacks";
    plan.dayOffDuty.reset();
    plan.duties[Sjis("休")].dayOff = false;
    // With 休 no longer a day off, only 有 is left, and it is not taken, so no day-off duty is
    // found.
    EXPECT_EQ(DayOffDutyOf(plan, record->duty), std::nullopt) << "leave alone is none";
}

TEST_F(AutoFillDutiesOfWard, CoverTheDayOffAndWhatMustFollow) {
    // 日 and 夜 come from cover, 明 must follow 夜, and 休 is the day-off duty.
    EXPECT_EQ(Duties(), (std::set<std::string>{"日", "夜", "明", "休"}));
    plan.successions.push_back({Sjis("明"), Sjis("研"), SuccessionKind::Forbidden, {}, ""});
    plan.successions.push_back({Sjis("研"), Sjis("有"), SuccessionKind::Required, {}, ""});
    EXPECT_EQ(Duties(), (std::set<std::string>{"日", "夜", "明", "休"}))
        << "only a must brings a duty, and only after one placed";
    plan.duties[Sjis("研")].autoFill = true;
    plan.duties[Sjis("明")].autoFill = false;
    // Setting autoFill on 研 brings in 研 and 有, which must follow it. Clearing autoFill on 明 drops
    // 明, even though it is required after 夜.
    EXPECT_EQ(Duties(), (std::set<std::string>{"日", "夜", "研", "有", "休"}))
        << "the plan widens and narrows";
    plan.cover[Sjis("日")].byDayType[0].required.value = 0;
    plan.cover[Sjis("日")].byDay[3].required = Limit{2, {}, ""};
    // Cover on a single day is enough to keep 日, even though the day-type cover is now 0.
    EXPECT_TRUE(Duties().contains("日")) << "cover asked on one day";
}

} // namespace
