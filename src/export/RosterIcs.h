#pragma once
// A roster's month as calendars (RFC 5545, through libical): one per named staff member, an
// event per working day in Asia/Tokyo. Each event's UID is made of the day and the person's
// name, so importing the month again replaces its events rather than adding them twice.
#include "doc/RosterRecord.h"
#include "plan/RosterMonth.h"
#include "plan/RosterPlan.h"

#include <string>
#include <vector>

struct StaffCalendar {
    std::string fileName; // "01-山田.ics": row and name, UTF-8
    std::string text;
};

// Day-off duties have no event; a duty without a working time is an all-day event, one that
// ends past midnight ends on the next day. Only the month's own days. dtStamp is the time of
// writing, "YYYYMMDDTHHMMSSZ".
std::vector<StaffCalendar> RosterCalendars(const RosterRecord& record, const RosterPlan& plan,
                                           const RosterMonth& month, const std::string& dtStamp);
