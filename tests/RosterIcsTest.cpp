#include "RecordFixture.h"

#include "export/RosterIcs.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

class RosterIcs : public testing::Test {
protected:
    void SetUp() override {
        FillJanuaryWard(*record);
        SetDuty(*record, 5, {Sjis("会"), Sjis("会議"), "", "", ""});
        SetDayCode(*record, 1, 4, Sjis("会"));
        SetDayCode(*record, 1, 31, Sjis("夜"));
    }

    std::vector<StaffCalendar> Calendars() const {
        return RosterCalendars(*record, {}, kJanuary2027, "20261215T010203Z");
    }

    static std::size_t Count(const std::string& text, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++count;
        return count;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
};

TEST_F(RosterIcs, OneCalendarPerNamedRowInTokyoTime) {
    const std::vector<StaffCalendar> calendars = Calendars();
    ASSERT_EQ(calendars.size(), 3u);
    EXPECT_EQ(calendars[0].fileName, "01-山田.ics");
    EXPECT_EQ(calendars[1].fileName, "03-ｽｽﾞｷ.ics");
    const std::string& text = calendars[0].text;
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << text;
    EXPECT_NE(text.find("BEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("TZOFFSETTO:+0900\r\n"), std::string::npos) << text;
    EXPECT_EQ(Count(text, "BEGIN:VEVENT"), 4u) << "日, 夜, 会 and 夜 on the 31st; not 休";
}

TEST_F(RosterIcs, EventsSpanTheDutysWorkingTime) {
    const std::string text = Calendars()[0].text;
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

// Day and name make the UID: a re-import replaces the day's event, whatever else changed.
TEST_F(RosterIcs, UidsAreStableAndDistinct) {
    const std::string uid = "UID:20270102-8E529363@varomel\r\n"; // 山田 on the 2nd
    EXPECT_NE(Calendars()[0].text.find(uid), std::string::npos) << Calendars()[0].text;
    SetDayCode(*record, 1, 10, Sjis("日"));
    std::memmove(&record->staff[5], &record->staff[0], sizeof record->staff[0]);
    std::memset(&record->staff[0], 0, sizeof record->staff[0]);
    const std::vector<StaffCalendar> again = Calendars();
    EXPECT_EQ(again[2].fileName, "06-山田.ics");
    EXPECT_NE(again[2].text.find(uid), std::string::npos) << "moved to row 6";
    EXPECT_EQ(Count(again[2].text, "UID:"), 5u);
    EXPECT_EQ(Count(again[0].text, "UID:20270102-"), 1u) << "ｽｽﾞｷ's own night";
    EXPECT_EQ(again[0].text.find(uid), std::string::npos);
}

} // namespace
