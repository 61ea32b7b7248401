/*
 * Checks that MakeStaffIds fills an id for each named row whose id is empty, keeps ids already
 * set, leaves unnamed rows blank, and makes the same ids from the same record; a second call with
 * nothing left to fill returns false.
 */
#include "plan/StaffIds.h"

#include "RecordFixture.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

TEST(StaffIds, NamedRowsGetDistinctIdsMadeTheSameWayEachTime) {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    // Row 2 now carries row 1's name, so distinct ids cannot come from the name alone.
    SetStaffName(*record, 2, Sjis("山田")); // the same name as row 1
    RosterPlan plan;
    plan.staff[3].id = "kept";
    EXPECT_TRUE(MakeStaffIds(*record, plan));
    EXPECT_EQ(plan.staff[3].id, "kept");
    // Index 4 is expected to stay empty because its row has no name.
    EXPECT_TRUE(plan.staff[4].id.empty()) << "unnamed";
    const std::set<std::string> ids = {plan.staff[0].id, plan.staff[1].id, plan.staff[2].id,
                                       plan.staff[3].id};
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_FALSE(ids.contains(""));
    for (const std::string& id : ids)
        EXPECT_TRUE(std::ranges::all_of(id, [](char c) { return std::isalnum(c) || c == '-'; }));

    RosterPlan again;
    again.staff[3].id = "kept";
    MakeStaffIds(*record, again);
    // The whole plans are compared, so every id and every other field must match.
    EXPECT_EQ(again, plan) << "a roster whose ids were not saved gets the same ids again";
    EXPECT_FALSE(MakeStaffIds(*record, plan)) << "nothing left to make";
}

TEST(StaffIds, AnIdInUseIsNeverMadeTwice) {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    RosterPlan made;
    MakeStaffIds(*record, made);
    // Row 1's person moved to row 2 and a new 山田 took row 1.
    RosterPlan plan;
    // Row 1's old id sits on index 1 here, so the id made for index 0 from the unchanged record
    // must differ from it.
    plan.staff[1].id = made.staff[0].id;
    MakeStaffIds(*record, plan);
    EXPECT_NE(plan.staff[0].id, plan.staff[1].id);
}

} // namespace
