// The tallies beside the roster grid: they follow every change and colour counts against the
// plan.
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "res/Resource.h"
#include "view/CDayTallyBar.h"
#include "view/CStaffTallyPanel.h"
#include "view/CZelView.h"
#include "view/TallyLook.h"

#include "CellMenuFixture.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// January 2027: the 1st is a Friday and a holiday, the 4th a Monday.
class ViewTallies : public testing::Test {
protected:
    void SetUp() override {
        RosterRecord& record = doc.m_record;
        // 9 bytes: the 8 date characters and the terminator.
        std::memcpy(record.dateText, "07EB0101", 9);
        SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("16:30～翌9:00"), "", ""});
        SetDuty(record, 3, {Sjis("休"), Sjis("公休"), "", "", ""});
        // Rows 1 to 3 are named; the panel shows tallies only for named rows, as the later row
        // insert shows.
        for (int row = 1; row <= 3; ++row)
            SetStaffName(record, row, "n" + std::to_string(row));
        view.resize(1600, 900);
        view.show();
        view.OnInitialUpdate();
        DeliverPostedMessages();
    }

    CCellGrid& Grid() { return *view.Grid(); }
    CDayTallyBar& Bar() { return *view.DayTallies(); }
    CStaffTallyPanel& Panel() { return *view.StaffTallies(); }
    // Goes through the grid's edit signals in order, so the view takes the text as a user edit and
    // updates the tallies.
    void Type(long row, long column, const char* utf8) {
        BOOL cancel = FALSE;
        emit Grid().EditStarting(row, column, &cancel);
        Grid().SetCellText(row, column, Sjis(utf8));
        emit Grid().EditCommitted(row, column);
        emit Grid().EditFinished();
    }
    // Grabs the rendered bar and samples two pixels inside the count's rect, away from its edge,
    // to read the colour behind the count.
    QColor ShownBehindCount(const std::string& code, int day) {
        const QRect rect = Bar().CountRect(code, day);
        return Bar().grab().toImage().pixelColor(rect.topLeft() + QPoint(2, 2));
    }

    MessageRecorder messages;
    CZelDoc doc;
    CZelView view{&doc};
};

TEST_F(ViewTallies, CountsFollowAnEditAPasteARowInsertAndAnUndo) {
    const std::string day = Sjis("日");
    EXPECT_EQ(Bar().CountText(day, 4), "");
    EXPECT_EQ(Panel().RowTexts(1), QStringList({"31", "0:00", "0:00"}))
        << "a named row, no codes: every blank day is a day off";

    Type(1, 5, "日"); // day 4
    EXPECT_EQ(Bar().CountText(day, 4), "1");
    EXPECT_EQ(Panel().Captions(), QStringList({"日", "休", "時間", "夜勤"}));
    // 日 runs 8:30 to 17:15, which gives 8:45 hours; the other 30 days of 31 count as days off.
    EXPECT_EQ(Panel().RowTexts(1), QStringList({"1", "30", "8:45", "0:00"}));

    // Two rows of two cells pasted at row 2, day 4 fill rows 2 and 3 on days 4 and 5, so day 4 now
    // has three 日 and day 5 has two 夜.
    PutOnClipboard(QStringLiteral("日\t夜\n日\t夜\n"));
    Grid().SelectRange(2, 5, 2, 5);
    TriggerCellMenu(view.CellMenu(), ID_PASTE_CELLS);
    EXPECT_EQ(Bar().CountText(day, 4), "3");
    EXPECT_EQ(Bar().CountText(Sjis("夜"), 5), "2");
    // A 夜 column appears once the code is used; row 3's hours are 8:45 + 16:30 = 25:15.
    EXPECT_EQ(Panel().RowTexts(3), QStringList({"1", "1", "29", "25:15", "16:30"}));

    // The row insert asks a yes/no question, and it is answered yes.
    messages.Answer(IDYES);
    Grid().SelectRange(1, 3, 1, 3);
    TriggerCellMenu(view.CellMenu(), ID_INSERT_ROW);
    EXPECT_TRUE(Panel().RowTexts(1).isEmpty()) << "the inserted row has no name";
    // The old row 1, moved down to row 2, keeps its tallies.
    EXPECT_EQ(Panel().RowTexts(2), QStringList({"1", "0", "30", "8:45", "0:00"}));

    // Two undos take back the insert and the paste, leaving only the typed 日.
    view.OnCommand(ID_EDIT_UNDO);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Bar().CountText(day, 4), "1");
    EXPECT_EQ(Bar().CountText(Sjis("夜"), 5), "");
}

TEST_F(ViewTallies, CountsAreColouredAgainstTheCover) {
    const std::string day = Sjis("日");
    // Two on weekdays, at most two; holidays ask one.
    DutyCover& cover = doc.m_plan.cover[day];
    cover.byDayType[static_cast<std::size_t>(DayType::Weekday)].required.value = 2;
    cover.byDayType[static_cast<std::size_t>(DayType::Weekday)].maximum.emplace().value = 2;
    cover.byDayType[static_cast<std::size_t>(DayType::SundayOrHoliday)].required.value = 1;
    Type(1, 5, "日"); // Monday the 4th: one of two
    Type(1, 6, "日"); // Tuesday the 5th: three of at most two
    Type(2, 6, "日");
    Type(3, 6, "日");
    Type(1, 2, "日"); // Friday the 1st, New Year's Day: one of one

    EXPECT_EQ(Bar().CountText(day, 4), "1");
    EXPECT_EQ(ShownBehindCount(day, 4), tally::kBelow);
    EXPECT_EQ(Bar().CountText(day, 5), "3");
    EXPECT_EQ(ShownBehindCount(day, 5), tally::kAbove);
    EXPECT_EQ(ShownBehindCount(day, 1), tally::kPanel) << "a holiday asks the holiday cover";
    EXPECT_EQ(Bar().CountText(day, 6), "0") << "a day short of everyone shows its zero";
    EXPECT_EQ(ShownBehindCount(day, 6), tally::kBelow);
}

TEST_F(ViewTallies, PersonsHoursAreColouredAgainstTheirContract) {
    // Everyone must work at least 600 minutes, but row 2 (staff index 1) has its own minimum of 0
    // and maximum of 300.
    doc.m_plan.contract.minWorkedMinutes.emplace().value = 600;
    doc.m_plan.staff[1].contract.minWorkedMinutes.emplace().value = 0;
    doc.m_plan.staff[1].contract.maxWorkedMinutes.emplace().value = 300;
    // One 日 is 8:45, or 525 minutes: below 600 for row 1 and above 300 for row 2.
    Type(1, 2, "日");
    Type(2, 2, "日");
    Type(3, 2, "日");
    const int hours = static_cast<int>(Panel().Captions().indexOf(QStringLiteral("時間")));
    EXPECT_EQ(Panel().ValueColour(1, hours), tally::kBelow);
    EXPECT_EQ(Panel().ValueColour(2, hours), tally::kAbove) << "row 2's own maximum";
    // Two days give row 3 17:30, or 1050 minutes, which meets the 600 minimum, so no colour is
    // set.
    Type(3, 3, "日");
    EXPECT_EQ(Panel().ValueColour(3, hours), std::nullopt) << "17:30 keeps 10:00 at least";
}

TEST_F(ViewTallies, WardLineNamesTheStaffAboveSeventyTwoNightHours) {
    // Columns 2, 4, …, 10 are days 1, 3, 5, 7 and 9, since day d sits in column d + 1.
    for (long column = 2; column <= 11; column += 2)
        Type(2, column, "夜"); // five nights of 16:30
    EXPECT_EQ(Bar().WardText(),
              "勤務時間 計 82:30　夜勤者 1人 平均夜勤時間 82:30 (72:00まで)　72時間超 1人");
    EXPECT_EQ(Bar().WardToolTip(), "夜勤72時間超: n2");
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Bar().WardToolTip(), "");
}

TEST_F(ViewTallies, TalliesStayInLineWithTheirCellsAsTheGridScrolls) {
    // The view is made small, so the grid has to scroll.
    view.resize(700, 400);
    Type(1, 2, "日");
    ASSERT_FALSE(Bar().CountRect(Sjis("日"), 1).isEmpty());
    // Bar rects are in the view's coordinates: the grid's cell rect is offset by the grid's own
    // position.
    EXPECT_EQ(Bar().CountRect(Sjis("日"), 1).x(), Grid().x() + Grid().GetCellRect(0, 2).x());
    Grid().SelectRange(1, 30, 1, 30); // scrolls right
    Grid().GetCellRect(0, 0);
    EXPECT_TRUE(Bar().CountRect(Sjis("日"), 1).isEmpty()) << "day 1 scrolled away";
    // Column 30 holds day 29.
    EXPECT_EQ(Bar().CountRect(Sjis("日"), 29).x(), Grid().x() + Grid().GetCellRect(0, 30).x());
    Grid().SelectRange(60, 2, 60, 2); // scrolls down
    Grid().GetCellRect(0, 0);
    // The panel's rect for row 1 becomes empty once the row is scrolled out of sight.
    EXPECT_TRUE(Panel().ValueRect(1, 0).isEmpty()) << "row 1 scrolled away";
}

} // namespace
