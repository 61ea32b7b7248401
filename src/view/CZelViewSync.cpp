// Record -> grid and controls, and the notices of the controls.
#include "view/CZelView.h"

#include "doc/CDateUtil.h"
#include "doc/CZelDoc.h"
#include "doc/RosterRules.h"
#include "grid/CCellGrid.h"
#include "plan/JapaneseHolidays.h"
#include "plan/RosterMonth.h"
#include "platform/SjisText.h"
#include "platform/qt/PostedMessage.h"
#include "res/Resource.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Every month has at least 28 days, so only the columns of days 29 onwards are ever narrowed to
// width 0; in a 28-day month UpdateDayHeaders hides days 29 to kDays.
constexpr long kFirstHideableDay = 29;

// A weekday's caption character, kept as UTF-8 and converted to Shift-JIS only when a caption is
// built, and the COLORREF its day column is painted with.
struct WeekdayLook {
    const char* name;
    COLORREF colour;
};

// Indexed by weekday with 0 as Sunday, so DayColour and DayCaption need 0 to 6. COLORREF keeps red
// in the low byte, so 0x00C0C0FF is red FF, green C0, blue C0.
constexpr std::array<WeekdayLook, 7> kWeekdays{{
    {"日", 0x00C0C0FF}, // Sunday: light red
    {"月", 0x00FFFFFF},
    {"火", 0x00FFFFFF},
    {"水", 0x00FFFFFF},
    {"木", 0x00FFFFFF},
    {"金", 0x00FFFFFF},
    {"土", 0x00C0FFC0}, // Saturday: light green
}};

// A public holiday is coloured as a Sunday is.
COLORREF DayColour(int weekday, const char* holiday) {
    // Any non-null holiday name selects entry 0, so a holiday on a Wednesday gets Sunday's colour
    // while its caption still names Wednesday.
    return kWeekdays[holiday ? 0 : static_cast<std::size_t>(weekday)].colour;
}

// Only the weekday character needs converting; the digits and brackets are ASCII, whose bytes are
// the same in Shift-JIS. Day 3 on weekday 2 gives "3(火)".
std::string DayCaption(int day, int weekday) {
    return std::to_string(day) + "(" + sjis::FromUtf8(kWeekdays[static_cast<std::size_t>(weekday)].name) + ")";
}

} // namespace

// Grid row r shows staff[r - 1] because row 0 holds the captions; column 1 is the name and column
// d + 1 the code of day d, with column 0 left to the row numbers.
void CZelView::LoadStaffRows() {
    for (long row = 1; row <= kStaffRows; ++row) {
        const StaffRow& staff = m_pRecord->staff[row - 1];
        m_pGrid->SetCellText(row, 1, FieldText(staff.name));
        for (long day = 1; day <= kDays; ++day)
            m_pGrid->SetCellText(row, day + 1, FieldText(staff.dayCode[day - 1]));
    }
}

// Only an underline value of exactly 1 turns a row's line on; any other stored value clears it.
void CZelView::LoadRowUnderlines() {
    // Row 40 keeps its blue page-boundary line.
    for (long row = 1; row <= kStaffRows; ++row) {
        if (row != kPageBoundaryRow)
            ApplyRowUnderline(row, m_pRecord->staff[row - 1].underline == 1);
    }
}

void CZelView::ApplyRowUnderline(long row, bool on) {
    CellCommands().ApplyRowUnderline(row, on);
}

void CZelView::LoadComment() {
    const char* comment = m_pRecord->comment;
    // strnlen stops at the field's size, so a comment that fills the whole field without a NUL is
    // still read without running past it.
    m_commentBox.SetLoadedText(std::string(comment, strnlen(comment, sizeof m_pRecord->comment)));
}

LRESULT CZelView::OnCommentChanged(WPARAM, LPARAM) {
    // The stored comment never ends inside a double-byte character.
    const std::string text = m_commentBox.GetText();
    const std::string_view fitted = sjis::FitPrefix(text, sizeof m_pRecord->comment);
    // Zeroing first leaves no bytes of a longer old comment behind and ends any shorter text with
    // a NUL; a text that fills the field exactly has none, which LoadComment's strnlen allows for.
    std::memset(m_pRecord->comment, 0, sizeof m_pRecord->comment);
    std::memcpy(m_pRecord->comment, fitted.data(), fitted.size());
    CommitStep(IDS_STEP_COMMENT, true);
    return 0;
}

// Flushes input still held in the controls into the record: the open grid edit is accepted, the
// date selector and comment box pass on pending changes, and sendPostedEvents then delivers this
// view's posted CMessageEvent notices at once instead of on a later turn of the event loop, so the
// record is current when the caller goes on. Before initialisation it does nothing.
void CZelView::CommitPendingInput() {
    if (!m_bInitialized)
        return;
    m_pGrid->FinishEdit();
    m_dateSelector.CommitPendingChange();
    m_commentBox.CheckForChange();
    QCoreApplication::sendPostedEvents(this, CMessageEvent::EventType());
}

// Every day column from 2 to kLastColumn gets the same list built from the duty table, and the
// legend is rebuilt from the same table, so both follow a duty edit together.
void CZelView::RebuildDutyLists() {
    const std::string list = BuildDayColumnList(m_pRecord->duty);
    for (long column = 2; column <= kLastColumn; ++column)
        m_pGrid->SetColumnList(column, list);
    m_legend.SetText(BuildDutyLegend(m_pRecord->duty));
}

LRESULT CZelView::OnDateChanged(WPARAM, LPARAM) {
    // Taken before ShowDate because ShowDate writes the new date text into the record. If either
    // month is missing, the equality fails and the change is committed as a step.
    const std::optional<RosterMonth> before = MonthOfRecord(*m_pRecord);
    ShowDate();
    // The day alone only chooses the day print's day: no edit, nothing to save for.
    if (before && before == MonthOfRecord(*m_pRecord)) {
        m_pDoc->KeepWithoutStep();
        return 0;
    }
    CommitStep(IDS_STEP_DATE);
    return 0;
}

// The first weekday is clamped to 0 to 6 because it indexes kWeekdays; m_nFirstWeekday is stored
// only after the headers are drawn with it.
void CZelView::ShowDate() {
    int year = 0;
    int month = 0;
    int day = 0;
    m_dateSelector.GetDate(year, month, day);
    const int weekday = std::clamp(FirstWeekdayOfMonth(year, month), 0, 6);
    UpdateDayHeaders(weekday);
    m_nFirstWeekday = weekday;
}

void CZelView::UpdateDayHeaders(int firstWeekday) {
    int year = 0;
    int month = 0;
    int day = 0;
    m_dateSelector.GetDate(year, month, day);
    int weekday = firstWeekday;
    // Column c shows day c - 1 and the weekday steps round modulo 7: with firstWeekday 5, column 2
    // is day 1 on weekday 5 and column 4 is day 3 on weekday 0, a Sunday.
    for (long column = 2; column <= kLastColumn; ++column) {
        const int dayOfMonth = static_cast<int>(column - 1);
        const char* holiday = holidays::NameOf(year, month, dayOfMonth);
        m_pGrid->SetCellText(0, column, DayCaption(dayOfMonth, weekday));
        // An empty tooltip is set on days without a holiday, so a tip left from the month shown
        // before is cleared.
        m_pGrid->SetCellToolTip(0, column, holiday ? sjis::FromUtf8(holiday) : std::string());
        SetDayColumnColor(column, DayColour(weekday, holiday));
        weekday = (weekday + 1) % 7;
    }

    // The date text and its NUL; the field's tenth byte is left as it is.
    const std::string dateText = m_dateSelector.GetDateText();
    // At most the field size minus two text bytes, so the NUL lands no later than the second-last
    // byte: with ten bytes, eight characters and the NUL at index 8.
    const std::size_t length = std::min(dateText.size(), sizeof m_pRecord->dateText - 2);
    std::memcpy(m_pRecord->dateText, dateText.data(), length);
    m_pRecord->dateText[length] = '\0';

    // Days 29 to kDays are shown at 700 twips while the month has them and get width 0 otherwise:
    // a 30-day month hides only day 31, in column 32.
    const int days = CDateUtil().GetDaysInMonth(year, month);
    // The codes of hidden days stay in the grid and the record.
    for (long dayOfMonth = kFirstHideableDay; dayOfMonth <= kDays; ++dayOfMonth)
        m_pGrid->SetColumnWidth(dayOfMonth + 1, dayOfMonth <= days ? 700 : 0);
}

void CZelView::SetDayColumnColor(long column, COLORREF colour) {
    // Property 6 colours rows 1 to kStaffRows of this column; row 0 is left out, so the caption
    // keeps the header colour.
    m_pGrid->SetRangeProperty(6, 1, column, kStaffRows, column, colour);
}
