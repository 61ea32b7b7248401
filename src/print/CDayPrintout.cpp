/*
 * Lays out and draws the day print on a CPrintout sheet set up by DaySheet. Print draws the sheet
 * (title, frame, rules, header row) and then the entries, each duty entry as a block of rows with
 * its number, its description and the names of the staff working it that day. The page and rows of
 * each entry come from the CDayPagination member. DrawEntries fills it again before drawing, so it
 * agrees with CountPages, which counts with a temporary pagination.
 */
#include "print/CDayPrintout.h"

#include "platform/SjisText.h"

#include <algorithm>

namespace {

constexpr int kRowsPerPage = CDayPagination::kRowsPerPage;
constexpr int kFirstNameColumn = 2;
constexpr int kNameColumnRules = 11;

SheetGeometry DaySheet() {
    SheetGeometry sheet{20, 5, 285, 184, 0, {}, 40, 4};
    // Column 0 holds the number and column 1 the description; each of the kNamesPerRow name
    // columns from kFirstNameColumn on is 16 wide.
    sheet.columnWidths[0] = 5;
    sheet.columnWidths[1] = 115;
    std::fill_n(sheet.columnWidths.begin() + kFirstNameColumn, CDayPagination::kNamesPerRow, 16);
    return sheet;
}

// " %d日 %s曜日）", after the month.
std::string DayOfTitle(int day, const std::string& weekday) {
    static const std::string dayMark = sjis::FromUtf8("日 ");
    static const std::string weekdayClose = sjis::FromUtf8("曜日）");
    std::string title = " ";
    title += std::to_string(day);
    title += dayMark;
    title += weekday;
    title += weekdayClose;
    return title;
}

// "%-4s (%s %s %s)"; with nothing but the abbreviation only the padded abbreviation remains.
std::string Description(const DutyTable& duty, int j) {
    std::string abbrev = FieldText(duty.abbrev[j]);
    if (abbrev.size() < 4)
        abbrev.resize(4, ' ');
    const std::string text = abbrev + " (" + FieldText(duty.name[j]) + " " +
                             FieldText(duty.work[j]) + " " + FieldText(duty.remarks[j]) + ")";
    // Length 9 means a 4-byte abbreviation and three empty fields, e.g. "D" gives "D    (  )",
    // which sjis::FitPrefix cuts back to its 4-byte prefix "D   ".
    return text.size() == 9 ? std::string(sjis::FitPrefix(text, 4)) : text;
}

// The day whose entries are listed, as an index from 0: a day outside the month's possible
// days lists the nearest one, so that the page count and the pages drawn agree.
int ListedDayIndex(int day) {
    return std::clamp(day, 1, kDays) - 1;
}

} // namespace

CDayPrintout::CDayPrintout(CDC& dc) : CPrintout(dc, DaySheet()) {}

int CDayPrintout::Paginate(const RosterRecord& record, int dayIndex) {
    return m_pagination.Paginate(record, dayIndex);
}

int CDayPrintout::CountPages(const RosterRecord& record, int day) {
    return CDayPagination().Paginate(record, ListedDayIndex(day));
}

void CDayPrintout::Print(int page, const RosterRecord& record, int year, int month, int day,
                         int firstWeekday) {
    DrawSheet(page, record, year, month, day, firstWeekday);
    DrawEntries(page, record, ListedDayIndex(day));
}

void CDayPrintout::DrawSheet(int page, const RosterRecord& record, int year, int month, int day,
                             int firstWeekday) {
    const std::string title =
        TitleOfMonth(year, month) + DayOfTitle(day, WeekdayName(firstWeekday, day));
    DrawTitleLine(title, 2, -16, record);
    DrawFrame();
    DrawRowRules(page, record);
    DrawColumnRules(kNameColumnRules);
    DrawHeaderTexts();
}

void CDayPrintout::DrawEntries(int page, const RosterRecord& record, int dayIndex) {
    // Filled again here so that Page, Number and RowsNeeded describe this record and day, even if
    // Paginate last ran for another day.
    Paginate(record, dayIndex);
    int row = 1;
    for (int j = 0; j < kDutyEntries; ++j) {
        if (m_pagination.Page(j) != page || m_pagination.RowsNeeded(j) == 0)
            continue;
        row = DrawBlock(j, row, record, dayIndex);
        // A block that reaches past the last body row ends the page, with no rule below it.
        if (row > kRowsPerPage)
            break;
        DrawNumberRule(row);
    }
    // Each row no block used gets its own rule, so it shows as an empty single cell in the number
    // columns; after the break this draws nothing.
    for (int rule = row; rule <= kRowsPerPage; ++rule)
        DrawNumberRule(rule);
}

std::string CDayPrintout::WeekdayName(int firstWeekday, int day) {
    if (firstWeekday < 0 || firstWeekday > 6 || day < 1 || day > kDays)
        return "??";
    // E.g. firstWeekday 3 and day 5: (3 + 5 - 1) % 7 = 0.
    return WeekdayMark((firstWeekday + day - 1) % 7);
}

BOOL CDayPrintout::IsDutyUnderlined(const RosterRecord& record, int k, int page) {
    // Rule i calls this with k = i - 2, so rules 0 and 1 give a negative s, which the range check
    // turns into FALSE; on page 2, k 0 is entry kRowsPerPage.
    const int s = k + (page - 1) * kRowsPerPage;
    return s >= 0 && s < kDutyEntries && record.duty.underline[s] == 1 ? TRUE : FALSE;
}

// Across the name columns every row is ruled; the number and description columns get their
// rules from the blocks, so that a block of several rows stands in one tall cell there.
void CDayPrintout::DrawRowRules(int page, const RosterRecord& record) {
    const int last = LastRowRule();
    for (int i = 0; i <= last; ++i) {
        // Thick rules run the full width from the sheet's left; thin ones start at the first name
        // column and leave the number columns to DrawNumberRule.
        const bool thick = i == 1 || i == last || IsDutyUnderlined(record, i - 2, page);
        const int from = thick ? Sheet().left : ColumnLeft(kFirstNameColumn);
        DrawRule(from, RuleY(i), Sheet().right, RuleY(i), thick);
    }
}

void CDayPrintout::DrawHeaderTexts() {
    static const std::string dutyCaption = sjis::FromUtf8("勤務名称");
    PutCell(0, 0, 1, 1, "No.", kNormalFont);
    PutCell(1, 0, 1, 1, dutyCaption, kNormalFont);
    for (int k = 1; k <= CDayPagination::kNamesPerRow; ++k)
        PutCell(k + 1, 0, 1, 1, std::to_string(k), kNormalFont);
}

int CDayPrintout::DrawBlock(int entry, int firstRow, const RosterRecord& record, int dayIndex) {
    // The abbreviation is the key that WorksDuty matches each staff row against for this day.
    const std::string abbrev = FieldText(record.duty.abbrev[entry]);
    PutCell(0, firstRow, 1, 1, NumberText(m_pagination.Number(entry)), kNormalFont);
    PutCell(1, firstRow, 1, 1, Description(record.duty, entry), kNormalFont);
    int placed = 0;
    for (const StaffRow& staff : record.staff) {
        if (!CDayPagination::WorksDuty(staff, dayIndex, abbrev))
            continue;
        // E.g. with kNamesPerRow 10, the 13th match (placed 12) lands in column 2 + 2 = 4 on row
        // firstRow + 1.
        const int column = kFirstNameColumn + placed % CDayPagination::kNamesPerRow;
        const int row = firstRow + placed / CDayPagination::kNamesPerRow;
        PutCell(column, row, 1, 1, FieldText(staff.name), kNormalFont);
        ++placed;
    }
    // The block's height is the pagination's RowsNeeded, not placed, so the pages drawn stay as
    // the count said.
    return firstRow + m_pagination.RowsNeeded(entry);
}

// Horizontal rule `rule` across the number and description columns only.
void CDayPrintout::DrawNumberRule(int rule) {
    DrawRule(Sheet().left, RuleY(rule), ColumnLeft(kFirstNameColumn), RuleY(rule), false);
}
