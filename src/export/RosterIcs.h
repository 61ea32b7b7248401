#pragma once
// A roster's month as calendars (RFC 5545, through libical): one per named staff member, an
// event per day in Asia/Tokyo. Each event's UID is made of the day and the row's staff id (see
// StaffIds.h), so importing the month again replaces its events, also after a rename, rather
// than adding them twice; a day without a working duty is a cancelled event.
#include "doc/RosterRecord.h"
#include "plan/RosterMonth.h"
#include "plan/RosterPlan.h"

#include <string>
#include <vector>

struct StaffCalendar {
    std::string fileName; // "01-山田.ics": row and name, UTF-8
    std::string text;
};

// A blank day or a day-off duty is a cancelled all-day event; a duty without a working time is
// an all-day event, one that ends past midnight ends on the next day. Only the month's own days.
// dtStamp is the time of writing, "YYYYMMDDTHHMMSSZ"; every event's SEQUENCE grows with it.
// Rows without a staff id get the one MakeStaffIds would make.
std::vector<StaffCalendar> RosterCalendars(const RosterRecord& record, const RosterPlan& plan,
                                           const RosterMonth& month, const std::string& dtStamp);
