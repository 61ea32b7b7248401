/*
 * Builds one iCalendar text per named staff row through libical: a VCALENDAR holding a fixed
 * Asia/Tokyo VTIMEZONE and one VEVENT for each day of the month. RosterCalendars first gives every
 * row a staff id on a copy of the plan. CalendarWriter then turns each named row into a file name
 * and a text. Each event's UID joins the date and the staff id, and its DTSTAMP and SEQUENCE both
 * come from the one stamp passed in. Working days take times in Tokyo from the duty's working
 * clock when one parses; other days become all-day events, and days off and blank days are also
 * cancelled.
 */
#include "export/RosterIcs.h"

#include "plan/DutyAttributes.h"
#include "plan/StaffIds.h"
#include "platform/SjisText.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <libical/ical.h>
#include <memory>
#include <optional>

namespace {

constexpr const char* kTimeZone = "Asia/Tokyo";
constexpr int kTokyoOffsetSeconds = 9 * 60 * 60;
constexpr const char* kNoDutySummary = "勤務なし";

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;

// Japan has kept +09:00 all year since 1951: one standard observance is the whole zone.
icalcomponent* TokyoZone() {
    // Once added, the STANDARD sub-component is owned by the VTIMEZONE, and the zone by the
    // calendar it is passed to, so freeing the calendar frees all three.
    icalcomponent* standard = icalcomponent_vanew(
        ICAL_XSTANDARD_COMPONENT, icalproperty_new_dtstart(icaltime_from_string("19700101T000000")),
        icalproperty_new_tzoffsetfrom(kTokyoOffsetSeconds),
        icalproperty_new_tzoffsetto(kTokyoOffsetSeconds), icalproperty_new_tzname("JST"), nullptr);
    return icalcomponent_vanew(ICAL_VTIMEZONE_COMPONENT, icalproperty_new_tzid(kTimeZone), standard,
                               nullptr);
}

icaltimetype DayOf(const RosterMonth& month, int day, int minute) {
    icaltimetype time = icaltime_null_time();
    time.year = month.year;
    time.month = month.month;
    time.day = day;
    time.hour = minute / 60;
    time.minute = minute % 60;
    // minute counts from midnight, and normalizing carries any overflow into the next day or
    // month; for example, day 31 of a 30-day month becomes the 1st of the next month.
    return icaltime_normalize(time);
}

icaltimetype DateOf(const RosterMonth& month, int day) {
    // A null date is flagged as a date, so the property is written as a whole day with no time and
    // no zone.
    icaltimetype date = icaltime_null_date();
    date.year = month.year;
    date.month = month.month;
    date.day = day;
    // Normalizing lets day + 1 run past the month's end: the DTEND of the 30th of a 30-day month
    // becomes the 1st of the next month.
    return icaltime_normalize(date);
}

icalproperty* InTokyo(icalproperty* property) {
    // The TZID parameter names the VTIMEZONE's id; without it the local time would carry no zone.
    icalproperty_add_parameter(property, icalparameter_new_tzid(kTimeZone));
    return property;
}

// The export's time in seconds since 2000: each export of a month carries a higher SEQUENCE
// than the one before, with no count to keep anywhere.
int SequenceOf(const icaltimetype& dtStamp) {
    constexpr std::time_t kEpoch2000 = 946684800;
    // A stamp 60 seconds after kEpoch2000 gives SEQUENCE 60; later exports always give larger
    // values.
    return static_cast<int>(icaltime_as_timet(dtStamp) - kEpoch2000);
}

// The first duty entry with the code; nothing for a code the table lacks.
std::optional<int> EntryOf(const DutyTable& duty, const std::string& code) {
    // Entries are scanned in order, so when a code is repeated the lower entry wins.
    for (int entry = 0; entry < kDutyEntries; ++entry) {
        if (FieldText(duty.abbrev[entry]) == code)
            return entry;
    }
    return std::nullopt;
}

class CalendarWriter {
public:
    CalendarWriter(const RosterRecord& record, const RosterPlan& plan, const RosterMonth& month,
                   const std::string& dtStamp)
        : m_record(record), m_plan(plan), m_month(month),
          m_dtStamp(icaltime_from_string(dtStamp.c_str())), m_sequence(SequenceOf(m_dtStamp)) {}

    StaffCalendar Write(int row) const {
        // row counts from 1, so the record's staff and the plan's staff are both indexed at row -
        // 1.
        const StaffRow& staff = m_record.staff[row - 1];
        const std::string name = FieldText(staff.name);
        // The unique_ptr frees the calendar, with its zone and every event, when Write returns,
        // after the text has been copied out.
        Component calendar(
            icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                icalproperty_new_prodid("-//Varomel//vkt//JA"),
                                icalproperty_new_calscale("GREGORIAN"), TokyoZone(), nullptr),
            icalcomponent_free);
        const std::string& id = m_plan.staff[static_cast<std::size_t>(row - 1)].id;
        // Every day from 1 to m_month.days gets an event, blank days included, so each day's UID
        // is present in every export.
        for (int day = 1; day <= m_month.days; ++day)
            icalcomponent_add_component(calendar.get(),
                                        EventOn(day, id, FieldText(staff.dayCode[day - 1])));
        char row2[4];
        // Rows under 100 get two digits, for example row 7 gives "07"; the 4-byte buffer also fits
        // three digits and the terminator.
        std::snprintf(row2, sizeof row2, "%02d", row);
        std::string fileName = std::string(row2) + "-" + sjis::ToUtf8(name) + ".ics";
        // The name has already been converted to UTF-8, whose multi-byte sequences never contain
        // the '/' byte, so only real slashes change; a slash left in would point into a subfolder.
        for (char& c : fileName)
            c = c == '/' ? '_' : c;
        // The _r call returns a heap string that the caller frees; the text is copied into the
        // returned std::string before the unique_ptr frees it.
        std::unique_ptr<char, decltype(&std::free)> text(
            icalcomponent_as_ical_string_r(calendar.get()), std::free);
        return {fileName, text.get()};
    }

private:
    // A day without a working duty has its event cancelled, so that importing the month again
    // takes away an event an earlier export put there.
    icalcomponent* EventOn(int day, const std::string& staffId, const std::string& code) const {
        // A blank code, or one whose effective attributes mark a day off, counts as not working.
        const bool works =
            !code.empty() && !EffectiveDutyAttributes(m_plan, m_record.duty, code).dayOff;
        const std::optional<int> entry = EntryOf(m_record.duty, code);
        // For example "20240305-<staff id>@varomel": the same day and staff id give the same UID
        // in every export.
        char uid[96];
        std::snprintf(uid, sizeof uid, "%04d%02d%02d-%s@varomel", m_month.year, m_month.month, day,
                      staffId.c_str());
        icalcomponent* event = icalcomponent_vanew(
            ICAL_VEVENT_COMPONENT, icalproperty_new_uid(uid), icalproperty_new_dtstamp(m_dtStamp),
            icalproperty_new_sequence(m_sequence),
            icalproperty_new_summary(Summary(code, entry).c_str()), nullptr);
        if (!works) {
            // A cancelled day is all-day, whatever hours its duty has.
            icalcomponent_add_property(event, icalproperty_new_status(ICAL_STATUS_CANCELLED));
            AddTimes(event, day, std::nullopt);
            return event;
        }
        // A code missing from the duty table, or a working time that does not parse, gives an
        // all-day event.
        AddTimes(event, day,
                 entry ? ParseWorkingClock(FieldText(m_record.duty.work[*entry])) : std::nullopt);
        return event;
    }

    std::string Summary(const std::string& code, const std::optional<int>& entry) const {
        if (code.empty())
            return kNoDutySummary;
        const std::string dutyName =
            entry ? sjis::ToUtf8(FieldText(m_record.duty.name[*entry])) : "";
        // For example, a duty named 日勤 with code D gives "日勤 (D)"; a code missing from the table,
        // or one whose name is empty, is shown alone.
        return dutyName.empty() ? sjis::ToUtf8(code) : dutyName + " (" + sjis::ToUtf8(code) + ")";
    }

    void AddTimes(icalcomponent* event, int day, const std::optional<WorkingClock>& clock) const {
        if (!clock) {
            icalcomponent_add_property(event, icalproperty_new_dtstart(DateOf(m_month, day)));
            // DTEND is exclusive, so an event ending on the next date covers exactly one day.
            icalcomponent_add_property(event, icalproperty_new_dtend(DateOf(m_month, day + 1)));
            return;
        }
        // For example, start 1320 and end 420 with endsNextDay on the 31st of a 31-day month give
        // DTSTART 22:00 on the 31st and, after normalizing, DTEND 07:00 on the 1st of the next
        // month.
        const int endDay = day + (clock->endsNextDay ? 1 : 0);
        icalcomponent_add_property(
            event, InTokyo(icalproperty_new_dtstart(DayOf(m_month, day, clock->startMinute))));
        icalcomponent_add_property(
            event, InTokyo(icalproperty_new_dtend(DayOf(m_month, endDay, clock->endMinute))));
    }

    const RosterRecord& m_record;
    const RosterPlan& m_plan;
    RosterMonth m_month;
    icaltimetype m_dtStamp;
    int m_sequence;
};

} // namespace

std::vector<StaffCalendar> RosterCalendars(const RosterRecord& record, const RosterPlan& plan,
                                           const RosterMonth& month, const std::string& dtStamp) {
    // MakeStaffIds works on a copy, so the caller's plan is left untouched and still every row has
    // an id before any UID is made.
    RosterPlan withIds = plan;
    MakeStaffIds(record, withIds);
    const CalendarWriter writer(record, withIds, month, dtStamp);
    std::vector<StaffCalendar> calendars;
    for (int row = 1; row <= kStaffRows; ++row) {
        // Rows with an empty name get no calendar, so file numbers can skip: with row 2 blank, the
        // files are 01 and 03.
        if (!FieldText(record.staff[row - 1].name).empty())
            calendars.push_back(writer.Write(row));
    }
    return calendars;
}
