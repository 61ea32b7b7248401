/*
 * Tests MatchPlanCodes, which respells the duty codes in a plan as the bytes of the roster's duty
 * table. A plan read from JSON returns 髙 in the IBM spelling. Matching must then carry the table's
 * NEC spelling into the duties, cover, successions, both contracts, requests and previous month.
 * Codes the table lacks keep their spelling. When the table holds both spellings, each code stays
 * as written.
 */
#include "plan/PlanCodes.h"

#include "RecordFixture.h"
#include "plan/PlanJson.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// 髙 in the NEC-selected IBM row; the file's Unicode comes back in the IBM row, 0xFBFC.
const std::string kNecTaka = "\xEE\xE0";
const std::string kIbmTaka = "\xFB\xFC";

TEST(MatchPlanCodes, GivesEveryCodeTheTablesBytes) {
    auto record = std::make_unique<RosterRecord>();
    // Zero the record so every duty slot is empty before rows 1 and 2 are set.
    std::memset(record.get(), 0, sizeof(RosterRecord));
    SetDuty(*record, 1, {Sjis("日"), "", "", "", ""});
    SetDuty(*record, 2, {kNecTaka, "", "", "", ""});

    RosterPlan plan;
    std::string error;
    ASSERT_TRUE(PlanFromJson(R"({"format": "varomel-plan", "version": 1,
        "duties": {"髙": {"night": true}, "夜": {"night": true}},
        "cover": {"髙": {}},
        "successions": [{"first": "髙", "next": "日", "kind": "forbidden"}],
        "contract": {"maxCount": {"髙": {"value": 3}}},
        "staff": {"2": {"contract": {"maxCount": {"髙": {"value": 1}}},
          "requests": [{"day": 4, "kind": "wanted", "duty": "髙"}, {"day": 5, "kind": "dayOff"}],
          "previousMonth": ["髙", "", "夜"]}}})",
                             plan, error))
        << error;
    // Confirms the starting spelling, so the later checks show that MatchPlanCodes made the
    // change.
    ASSERT_EQ(plan.successions[0].first, kIbmTaka) << "the file's text comes back in the IBM row";

    MatchPlanCodes(plan, record->duty);
    EXPECT_TRUE(plan.duties.contains(kNecTaka));
    EXPECT_TRUE(plan.duties.contains(Sjis("夜"))) << "a code the table lacks stays";
    EXPECT_TRUE(plan.cover.contains(kNecTaka));
    EXPECT_EQ(plan.successions[0].first, kNecTaka);
    EXPECT_EQ(plan.successions[0].next, Sjis("日"));
    EXPECT_TRUE(plan.contract.maxCount.contains(kNecTaka));
    // Staff key "2" in the file is index 1 here, because plan rows are 0-based.
    const StaffPlan& staff = plan.staff[1];
    EXPECT_TRUE(staff.contract.maxCount.contains(kNecTaka));
    EXPECT_EQ(staff.requests[0].duty, kNecTaka);
    // A dayOff request has no duty, and its empty code stays empty.
    EXPECT_EQ(staff.requests[1].duty, "");
    EXPECT_EQ(staff.previousMonth, (std::vector<DutyCode>{kNecTaka, "", Sjis("夜")}));
}

TEST(MatchPlanCodes, KeepsACodeTheTableSpellsAsItIs) {
    auto record = std::make_unique<RosterRecord>();
    std::memset(record.get(), 0, sizeof(RosterRecord));
    SetDuty(*record, 1, {kNecTaka, "", "", "", ""});
    SetDuty(*record, 2, {kIbmTaka, "", "", "", ""});
    RosterPlan plan;
    // Both spellings are in the table, so neither code is replaced by the other.
    plan.successions.push_back({kIbmTaka, kNecTaka, SuccessionKind::Required, {}, ""});
    MatchPlanCodes(plan, record->duty);
    EXPECT_EQ(plan.successions[0].first, kIbmTaka);
    EXPECT_EQ(plan.successions[0].next, kNecTaka);
}

} // namespace
