#include "plan/DutyAttributes.h"

#include "RecordFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ParseWorkingTime, ReadsRangesAsUsersTypeThem) {
    struct Case {
        const char* text; // UTF-8, stored as Shift-JIS
        std::optional<WorkingRange> range;
    };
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
    for (const Case& c : cases)
        EXPECT_EQ(ParseWorkingTime(Sjis(c.text)), c.range) << c.text;
}

TEST(ParseWorkingClock, GivesTheTimesAsWrittenAndWhetherTheEndIsOnTheNextDay) {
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
        std::memset(record.get(), 0, sizeof(RosterRecord));
        SetDuty(*record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(*record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("１６：３０～９：００"), "", ""});
        SetDuty(*record, 3, {Sjis("公"), Sjis("公休"), "", "", ""});
        SetDuty(*record, 4, {Sjis("休"), Sjis("お休み"), "", "", ""});
        SetDuty(*record, 5, {Sjis("研"), Sjis("研修"), Sjis("終日"), "", ""});
        SetDuty(*record, 6, {Sjis("日"), Sjis("日勤２"), "9:00-10:00", "", ""});
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
};

TEST_F(DutyAttributesOfTable, DefaultsComeFromTheWorkingTimeAndTheRestSign) {
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 1), (DutyAttributes{525, false, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 2), (DutyAttributes{990, false, true}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 3), (DutyAttributes{0, true, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 4), (DutyAttributes{0, true, false}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 5), (DutyAttributes{}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 80), (DutyAttributes{}));
    EXPECT_EQ(DefaultDutyAttributes(record->duty, 0), (DutyAttributes{}));
}

TEST_F(DutyAttributesOfTable, RestSignIsMatchedOnCharacterBoundaries) {
    // "x" then 0x8B 0x8B 0x78: the 休 bytes straddle a character, so no rest sign.
    StoreFieldText(record->duty.abbrev[6], "\x8B\x8B\x78");
    StoreFieldText(record->duty.name[6], "x");
    EXPECT_FALSE(DefaultDutyAttributes(record->duty, 7).dayOff);
}

TEST_F(DutyAttributesOfTable, PlanOverridesPartByPart) {
    RosterPlan plan;
    plan.duties[Sjis("夜")].workedMinutes = 900;
    plan.duties[Sjis("研")].dayOff = true;
    plan.duties[Sjis("研")].night = true;
    plan.duties[Sjis("他")].workedMinutes = 60;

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
