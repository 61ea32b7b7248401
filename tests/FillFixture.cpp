/*
 * Builds the two-person, one-duty ward and the day-cover plan that the fill tests share.
 * FillTwoStaffWard zeroes the record before filling it, so every day cell starts blank, and
 * DayCoverPlan adds a maximum or a per-person count only when it is given as above 0.
 */
#include "FillFixture.h"

#include "RecordFixture.h"

#include <cstring>

void FillTwoStaffWard(RosterRecord& record) {
    std::memset(&record, 0, sizeof record);
    record.version = 2;
    StoreFieldText(record.dateText, "07EB0101");
    SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
    SetStaffName(record, 1, "A");
    SetStaffName(record, 2, "B");
}

RosterPlan DayCoverPlan(int required, int maximum, int mostEach) {
    RosterPlan plan;
    // Each day type gets the same required count, so cover does not depend on the type of day.
    for (CoverLimit& limit : plan.cover[Sjis("日")].byDayType) {
        limit.required = {required, {}, {}};
        if (maximum > 0)
            limit.maximum = Limit{maximum, {}, {}};
    }
    if (mostEach > 0)
        plan.contract.maxCount[Sjis("日")] = {mostEach, {}, {}};
    return plan;
}

// Each day code is followed by "|", including the last, so a row always holds 31 separators even
// when every cell is blank.
std::string RowCodes(const RosterRecord& record, int row) {
    std::string codes;
    for (int day = 1; day <= kFillWardDays; ++day)
        codes += FieldText(record.staff[row - 1].dayCode[day - 1]) + "|";
    return codes;
}
