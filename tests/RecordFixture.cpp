/*
 * Builds roster records in code for the tests. The setters turn the user's 1-based row, day and
 * entry numbers into 0-based indices and store the text with StoreFieldText, and the three fill
 * functions use them to make whole rosters. Sjis converts each UTF-8 literal before it is stored,
 * while ASCII-only texts such as times are stored as they are.
 */
#include "RecordFixture.h"

#include "platform/SjisText.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

std::string Sjis(std::string_view utf8) {
    return sjis::FromUtf8(utf8);
}

void SetStaffName(RosterRecord& record, int row, std::string_view name) {
    // Rows start at 1, so row 1 is staff[0]; the same shift applies to days and duty entries
    // below.
    StoreFieldText(record.staff[row - 1].name, name);
}

void SetDayCode(RosterRecord& record, int row, int day, std::string_view code) {
    StoreFieldText(record.staff[row - 1].dayCode[day - 1], code);
}

void SetDuty(RosterRecord& record, int entry, const DutyFixture& duty) {
    const int j = entry - 1;
    StoreFieldText(record.duty.abbrev[j], duty.abbrev);
    StoreFieldText(record.duty.name[j], duty.name);
    StoreFieldText(record.duty.work[j], duty.work);
    StoreFieldText(record.duty.remarks[j], duty.remarks);
    StoreFieldText(record.duty.printPage[j], duty.printPage);
}

void FillFullRoster(RosterRecord& record) {
    StoreFieldText(record.dateText, "07EA0C01");
    for (int row = 1; row <= kStaffRows; ++row) {
        SetStaffName(record, row, Sjis("職員 ") + std::to_string(row));
        for (int day = 1; day <= kDays; ++day)
            SetDayCode(record, row, day, Sjis(day % 7 == 0 ? "休" : "日勤"));
        // Rows 5, 10, 15 and so on are underlined.
        record.staff[row - 1].underline = row % 5 == 0 ? 1 : 0;
    }
    for (int entry = 1; entry <= kDutyEntries; ++entry)
        SetDuty(record, entry,
                {Sjis("日勤"), Sjis("日勤 ") + std::to_string(entry), Sjis("8:30～17:15"),
                 Sjis("ポート"), entry % 2 == 0 ? "1-2" : "1"});
    StoreFieldText(record.comment, Sjis("来月の勤務表です"));
}

RosterRecord FilledRoster() {
    RosterRecord record{};
    const char* names[] = {"山田太郎", "鈴木花子", "佐藤一郎", "高橋美咲", "田中健"};
    const char* codes[] = {"日", "夜", "明", "休", "日"};
    for (int row = 1; row <= 40; ++row) {
        // Names cycle through five, with the row number appended: row 6 is 山田太郎6.
        SetStaffName(record, row, Sjis(names[(row - 1) % 5]) + std::to_string(row));
        for (int day = 1; day <= 31; ++day)
            SetDayCode(record, row, day, Sjis(codes[(row + day) % 5]));
    }
    // staff[4] is row 5.
    record.staff[4].underline = 1;
    SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:00", Sjis("休憩60分"), "1-2"});
    SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", Sjis("仮眠あり"), "1-2"});
    SetDuty(record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", "1"});
    SetDuty(record, 4, {Sjis("休"), Sjis("公休"), "", "", "1-2"});
    // Index 1 is duty entry 2, 夜.
    record.duty.underline[1] = 1;
    const std::string comment = Sjis("第二病棟　看護師勤務表");
    // The comment is copied with no terminator; the record was value-initialized, so the bytes
    // after the copied text are already zero.
    std::copy(comment.begin(), comment.end(), record.comment);
    return record;
}

void FillJanuaryWard(RosterRecord& record) {
    // The record is cleared first because only some fields are set below; the unset rows, days and
    // duties stay empty.
    std::memset(&record, 0, sizeof record);
    record.version = kRecordVersion;
    StoreFieldText(record.dateText, "07EB0101");
    SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
    SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
    SetDuty(record, 3, {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""});
    SetDuty(record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
    // Each row's codes fill days from the 1st on: row 1 gets 日, 夜 and 休 on the 1st to 3rd, and row
    // 3 gets 夜 on the 1st to 5th.
    const std::pair<int, std::vector<const char*>> rows[] = {
        {1, {"日", "夜", "休"}}, {2, {"日"}}, {3, {"夜", "夜", "夜", "夜", "夜"}}, {4, {"休"}}};
    for (const auto& [row, codes] : rows) {
        for (std::size_t day = 0; day < codes.size(); ++day)
            SetDayCode(record, row, static_cast<int>(day) + 1, Sjis(codes[day]));
    }
    SetDayCode(record, 4, 11, Sjis("日"));
    SetStaffName(record, 1, Sjis("山田"));
    SetStaffName(record, 3, Sjis("ｽｽﾞｷ"));
    SetStaffName(record, 4, Sjis("佐藤"));
}
