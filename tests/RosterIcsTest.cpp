/*
 * Tests the export of a roster month to one iCalendar text per named staff row, built from the
 * January ward fixture with a meeting duty added. Each test calls RosterCalendars through
 * Calendars with a fixed stamp. It then searches the CRLF-delimited text for exact runs of
 * properties: the Tokyo time zone block, one event a day, cancelled events on days without work,
 * timed or all-day spans, and UIDs built from staff ids.
 */
#include "RecordFixture.h"

#include "export/RosterIcs.h"
#include "plan/StaffIds.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

class RosterIcs : public testing::Test {
protected:
    void SetUp() override {
        FillJanuaryWard(*record);
        // Entry 5 defines 会 with an empty working time; the span test expects it to come out as an
        // all-day event.
        SetDuty(*record, 5, {Sjis("会"), Sjis("会議"), "", "", ""});
        // Row 1 gets the meeting on the 4th, which gives the all-day case.
        SetDayCode(*record, 1, 4, Sjis("会"));
        // This night ends on 1 February, past the month the calendar covers.
        SetDayCode(*record, 1, 31, Sjis("夜"));
    }

    // The stamp feeds the SEQUENCE value, so passing a later stamp checks that the number grows.
    std::vector<StaffCalendar> Calendars(const char* dtStamp = "20261215T010203Z") const {
        return RosterCalendars(*record, plan, kJanuary2027, dtStamp);
    }

    // The search restarts one byte after each hit, so overlapping occurrences are counted too.
    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++count;
        return count;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
};

TEST_F(RosterIcs, OneCalendarPerNamedRowInTokyoTime) {
    const std::vector<StaffCalendar> calendars = Calendars();
    // Only rows 1, 3 and 4 carry names in the fixture, so three files result, each named by the
    // two-digit row number, a dash and the staff name.
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(calendars[0].fileName, "01-山田.ics");
    EXPECT_EQ(calendars[1].fileName, "03-ｽｽﾞｷ.ics");
    const std::string& text = calendars[0].text;
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << text;
    EXPECT_NE(text.find("BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TZOFFSETTO:+0900\r\n"), std::string::npos) << text;
    EXPECT_EQ(Count(text, "BEGIN:VEVENT"), 31u) << "one a day";
    EXPECT_EQ(Count(text, "STATUS:CANCELLED"), 27u) << "all but 日, 夜, 会 and 夜 on the 31st";
}

// A day off or a blank day cancels whatever an earlier export put there; SEQUENCE tells a
// calendar which of two exports is the later one.
TEST_F(RosterIcs, DaysWithoutWorkAreCancelledEventsOfAGrowingSequence) {
    const std::string text = Calendars()[0].text;
    for (const char* cancelled :
         {"SUMMARY:公休 (休)\r\nSTATUS:CANCELLED\r\nDTSTART;VALUE=DATE:20270103\r\n",
          "SUMMARY:勤務なし\r\nSTATUS:CANCELLED\r\nDTSTART;VALUE=DATE:20270105\r\n"})
        EXPECT_NE(text.find(cancelled), std::string::npos) << cancelled << "\n" << text;
    // Seconds from 2000 to the export's time.
    EXPECT_EQ(Count(text, "SEQUENCE:850611723\r\n"), 31u) << text;
    // One second later gives a sequence one higher: 850611723 becomes 850611724.
    EXPECT_EQ(Count(Calendars("20261215T010204Z")[0].text, "SEQUENCE:850611724\r\n"), 31u);
}

TEST_F(RosterIcs, EventsSpanTheDutysWorkingTime) {
    const std::string text = Calendars()[0].text;
    // The night runs from 16:30 to 09:00 the next day, so its DTEND date is one day past its
    // DTSTART; on the 31st it lands on 1 February. The meeting carries only dates, and its end
    // date is the following day.
    const char* expected[] = {
        "SUMMARY:日勤 (日)\r\nDTSTART;TZID=Asia/Tokyo:20270101T083000\r\n"
        "DTEND;TZID=Asia/Tokyo:20270101T171500\r\n",
        "SUMMARY:夜勤 (夜)\r\nDTSTART;TZID=Asia/Tokyo:20270102T163000\r\n"
        "DTEND;TZID=Asia/Tokyo:20270103T090000\r\n",
        "SUMMARY:会議 (会)\r\nDTSTART;VALUE=DATE:20270104\r\nDTEND;VALUE=DATE:20270105\r\n",
        "DTSTART;TZID=Asia/Tokyo:20270131T163000\r\nDTEND;TZID=Asia/Tokyo:20270201T090000\r\n",
    };
    for (const char* event : expected)
        EXPECT_NE(text.find(event), std::string::npos) << event << "\n" << text;
}

// The row's staff id makes the UID: a re-import replaces the day's event after a rename or a
// move of the row as well.
TEST_F(RosterIcs, UidsFollowTheStaffIdNotTheName) {
    // Only row 1 gets an id; rows 3 and 4 stay without one.
    plan.staff[0].id = "nurse-1";
    const std::string uid = "UID:20270102-nurse-1@varomel\r\n"; // 山田 on the 2nd
    EXPECT_NE(Calendars()[0].text.find(uid), std::string::npos) << Calendars()[0].text;
    SetStaffName(*record, 1, Sjis("山田花子"));
    EXPECT_NE(Calendars()[0].text.find(uid), std::string::npos) << "renamed";
    // Row 1's bytes move to row 6 and row 1 is zeroed, and the plan rows are moved the same way
    // next, so record and plan stay aligned.
    std::memmove(&record->staff[5], &record->staff[0], sizeof record->staff[0]);
    std::memset(&record->staff[0], 0, sizeof record->staff[0]);
    plan.staff[5] = plan.staff[0];
    plan.staff[0] = {};
    const std::vector<StaffCalendar> again = Calendars();
    // Calendars come in row order, so the moved row is now third, after rows 3 and 4.
    EXPECT_EQ(again[2].fileName, "06-山田花子.ics");
    EXPECT_NE(again[2].text.find(uid), std::string::npos) << "moved to row 6";
    EXPECT_EQ(Count(again[2].text, "UID:"), 31u);
    // Row 3's calendar must not carry row 1's UID.
    EXPECT_EQ(again[0].text.find(uid), std::string::npos);
    // Rows without an id get the one the editor would make and save.
    RosterPlan made = plan;
    // MakeStaffIds works on a copy and leaves plan without ids, so the export has to derive row
    // 3's id by itself and still match it.
    MakeStaffIds(*record, made);
    const std::string uidOfSuzuki = "UID:20270102-" + made.staff[2].id + "@varomel";
    EXPECT_NE(again[0].text.find(uidOfSuzuki), std::string::npos) << again[0].text;
}

} // namespace
