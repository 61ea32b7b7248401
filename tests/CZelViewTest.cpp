/*
 * Drives a shown CZelView over a CZelDoc the way the framework and the user do, through
 * OnInitialUpdate, date changes, grid signals, keys and commands. It then checks the grid, legend
 * and comment box against the document's RosterRecord, often byte for byte. The fixture builds doc
 * before view, shows the view wide and loads once in SetUp. Tests that change the record call Load
 * again so the view rereads it. Posted messages are delivered by hand with Deliver. Colour and
 * line checks read rendered pixels, so the widget must be shown and laid out.
 */
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "GridToolTip.h"
#include "RecordFixture.h"
#include "TestFiles.h"
#include "res/Resource.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/qt/PostedMessage.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VirtualKey.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// COLORREF keeps red in its low byte, where GetRValue reads it, so kSundayRed has red 0xFF with
// green and blue 0xC0, and kSaturdayGreen has green 0xFF.
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kSundayRed = 0x00C0C0FF;
constexpr COLORREF kSaturdayGreen = 0x00C0FFC0;

// Formats the date as the record stores it: year, month and day in uppercase hexadecimal, padded
// to 4, 2 and 2 digits. 2006-07-21 gives 07D6, 07 and 15, that is "07D60715"; eight characters and
// a NUL fit the 16-byte buffer.
std::string DateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X%02X%02X", year, month, day);
    return text;
}

// Converts a COLORREF into the QColor a grabbed pixel compares with.
QColor Colour(COLORREF c) {
    return QColor(static_cast<int>(GetRValue(c)), static_cast<int>(GetGValue(c)),
                  static_cast<int>(GetBValue(c)));
}

class CZelViewTest : public testing::Test {
protected:
    void SetUp() override {
        // Wide enough to show all 33 columns: hidden days are then the only columns without a rect.
        view.resize(3000, 600);
        view.show();
        Load();
    }

    // What New and Open do: the record is filled, then the view shows it.
    void Load() {
        view.OnInitialUpdate();
        Deliver();
    }
    // Four rounds of delivering posted CMessageEvents, so messages posted while earlier ones are
    // handled also arrive before the test checks.
    void Deliver() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::sendPostedEvents(nullptr, CMessageEvent::EventType());
    }
    // Sets the selector's text and calls the change handler directly, in place of the selector's
    // own notification.
    void SelectDate(int year, int month, int day) {
        view.DateSelector().SetDateText(DateText(year, month, day));
        view.OnDateChanged(0, 0);
    }

    CCellGrid& Grid() { return *view.Grid(); }
    RosterRecord& Record() { return doc.m_record; }
    std::string Cell(long row, long column) { return Grid().GetCellText(row, column); }
    // Samples the painted grid 4 pixels in from the cell's left edge at half its height, so the
    // check sees the background actually drawn rather than a stored attribute.
    QColor Shown(long row, long column) {
        const QRect rect = Grid().GetCellRect(row, column);
        return Grid().grab().toImage().pixelColor(rect.topLeft() + QPoint(4, rect.height() / 2));
    }
    // Row 1 serves as the probe: a column counts as shown when its cell has a non-empty rect.
    bool ColumnShown(long column) { return !Grid().GetCellRect(1, column).isEmpty(); }

    void StartEdit(long row, long column) {
        // The cancel flag the view may set is not read here, so Commit goes on even where the view
        // would refuse; refusal is tested through the real grid.
        BOOL cancel = FALSE;
        emit Grid().EditStarting(row, column, &cancel);
    }
    // Replays the grid's signal order for an accepted edit: start, new text, commit, finish.
    void Commit(long row, long column, const std::string& text) {
        StartEdit(row, column);
        Grid().SetCellText(row, column, text);
        emit Grid().EditCommitted(row, column);
        emit Grid().EditFinished();
    }
    // Shift is a bit set; from the calls below, 1 is Shift, 2 Ctrl and 4 Alt, so 3 is Ctrl+Shift
    // and 6 Ctrl+Alt. The code is passed by address, as the grid's signal hands it.
    void Key(short code, short shift) {
        emit Grid().KeyDown(&code, shift);
    }

    // Members are built in declaration order: doc must exist before view, which takes its address.
    MessageRecorder messages;
    CZelDoc doc;
    CZelView view{&doc};
};

TEST_F(CZelViewTest, NewRosterShowsTodayAndIsNotModified) {
    const QDate today = QDate::currentDate();
    int year = 0, month = 0, day = 0;
    view.DateSelector().GetDate(year, month, day);
    EXPECT_EQ(QDate(year, month, day), today);
    EXPECT_EQ(FieldText(Record().dateText), DateText(today.year(), today.month(), today.day()));
    // Index 9 must be zero too, not a byte left from another text.
    EXPECT_EQ(Record().dateText[9], '\0');
    EXPECT_FALSE(doc.IsModified());
    // Row numbers and names are both fixed columns, since names start locked.
    EXPECT_EQ(Grid().GetFixedColumnCount(), 2);
    // Row numbers are padded to two characters.
    EXPECT_EQ(Cell(1, 0), " 1");
    EXPECT_EQ(Cell(80, 0), "80");
    EXPECT_EQ(Cell(0, 1), Sjis("担当者"));
    EXPECT_EQ(view.Legend().Text(), Sjis("＜勤務名称は定義されていません。＞"));
}

TEST_F(CZelViewTest, OpenedRosterIsShownFieldForField) {
    SetStaffName(Record(), 1, Sjis("山田 太郎"));
    SetStaffName(Record(), 80, Sjis("末尾"));
    SetDayCode(Record(), 1, 1, Sjis("日"));
    SetDayCode(Record(), 80, 31, Sjis("夜"));
    // Bytes with no Unicode form must come back from the grid unchanged.
    std::memcpy(Record().staff[1].name, "\x85\x40\xED\x40", 4);
    SetDuty(Record(), 1, {Sjis("日"), Sjis("日勤"), "", "", " "});
    SetDuty(Record(), 2, {Sjis("夜"), Sjis("夜勤"), "", "", "1"});
    const std::string comment = Sjis("年末年始は交代で出勤してください。");
    std::memcpy(Record().comment, comment.data(), comment.size());
    // Nine bytes copy the terminator as well.
    std::memcpy(Record().dateText, "07D60715", 9);
    // staff[4] is row 5; the underline drawn for it on load must not mark the document modified.
    Record().staff[4].underline = 1;
    Load();

    EXPECT_EQ(Cell(1, 1), Sjis("山田 太郎"));
    EXPECT_EQ(Cell(80, 1), Sjis("末尾"));
    EXPECT_EQ(Cell(1, 2), Sjis("日"));
    EXPECT_EQ(Cell(80, 32), Sjis("夜"));
    EXPECT_EQ(Cell(2, 1), "\x85\x40\xED\x40");
    EXPECT_EQ(view.Legend().Text(), Sjis("日:日勤 夜:夜勤 "));
    EXPECT_EQ(view.CommentBox().GetText(), comment);
    EXPECT_EQ(view.DateSelector().GetDateText(), "07D60715");
    EXPECT_EQ(FieldText(Record().dateText), "07D60715");
    EXPECT_FALSE(doc.IsModified()) << "the underlines drawn on the way do not count";

    // The loaded comment is the box's starting point, not a change.
    view.CommentBox().CheckForChange();
    Deliver();
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CZelViewTest, July2006CaptionsAndWeekdayColours) {
    SelectDate(2006, 7, 21);
    // FirstWeekday 6 matches July 1, 2006 being captioned 土; each day sits in column day + 1, so
    // day 1 is column 2 and day 31 column 32.
    EXPECT_EQ(view.FirstWeekday(), 6);
    struct Case {
        long column;
        const char* caption;
        COLORREF colour;
    };
    const Case cases[] = {{2, "1(土)", kSaturdayGreen}, {3, "2(日)", kSundayRed},
                          {8, "7(金)", kWhite},         {9, "8(土)", kSaturdayGreen},
                          {32, "31(月)", kWhite}};
    for (const Case& c : cases) {
        EXPECT_EQ(Cell(0, c.column), Sjis(c.caption)) << c.column;
        EXPECT_EQ(Shown(10, c.column), Colour(c.colour)) << c.column;
    }
    // The picked date is stored in DateText's form: day 21 is 0x15.
    EXPECT_EQ(FieldText(Record().dateText), "07D60715");
    // Closing without a question would lose the month the user picked.
    EXPECT_TRUE(doc.IsModified()) << "a date change is a change of the roster";
}

TEST_F(CZelViewTest, HolidaysAreColouredAsSundaysWithTheirNamesAsCaptionTips) {
    struct Day {
        long column;
        const char* caption;
        COLORREF colour;
        const char* toolTip;
    };
    struct Month {
        int year, month;
        std::vector<Day> days;
    };
    // Each month is shown after the one before it: colours and tips must not linger.
    const Month months[] = {
        {2027,
         1,
         {{2, "1(金)", kSundayRed, "元日"},
          {3, "2(土)", kSaturdayGreen, ""},
          {4, "3(日)", kSundayRed, ""},
          {5, "4(月)", kWhite, ""},
          {12, "11(月)", kSundayRed, "成人の日"},
          {24, "23(土)", kSaturdayGreen, ""}}},
        {2027,
         2,
         {{2, "1(月)", kWhite, ""},
          {12, "11(木)", kSundayRed, "建国記念の日"},
          {13, "12(金)", kWhite, ""},
          {24, "23(火)", kSundayRed, "天皇誕生日"}}},
        {2021, 3, {{21, "20(土)", kSundayRed, "春分の日"}, {24, "23(火)", kWhite, ""}}},
    };
    // Months are shown one after another. 2021-03-20 is a Saturday holiday, and the holiday red
    // wins over Saturday green. 2027-01-11, a Monday, turns red. Empty tips are checked too, so a
    // tip from the month before must be gone.
    for (const Month& m : months) {
        SelectDate(m.year, m.month, 1);
        for (const Day& d : m.days) {
            SCOPED_TRACE(testing::Message() << m.year << "-" << m.month << " column " << d.column);
            EXPECT_EQ(Cell(0, d.column), Sjis(d.caption));
            EXPECT_EQ(Shown(10, d.column), Colour(d.colour));
            EXPECT_EQ(ToolTipOver(Grid(), 0, d.column), d.toolTip);
        }
    }
}

TEST_F(CZelViewTest, DaysTheMonthLacksAreHidden) {
    struct Case {
        int year, month;
        bool day29, day30, day31;
    };
    const Case cases[] = {{2008, 2, true, false, false}, {2009, 2, false, false, false},
                          {2006, 4, true, true, false},  {2006, 7, true, true, true}};
    // Columns 30 to 32 hold days 29 to 31. February 2008 shows day 29 and February 2009 does not;
    // column 29, day 28, exists in every month.
    for (const Case& c : cases) {
        SelectDate(c.year, c.month, 1);
        EXPECT_TRUE(ColumnShown(29)) << c.year << "-" << c.month;
        EXPECT_EQ(ColumnShown(30), c.day29) << c.year << "-" << c.month;
        EXPECT_EQ(ColumnShown(31), c.day30) << c.year << "-" << c.month;
        EXPECT_EQ(ColumnShown(32), c.day31) << c.year << "-" << c.month;
    }
}

TEST_F(CZelViewTest, CodesOfHiddenDaysSurviveMonthChanges) {
    SetDayCode(Record(), 3, 30, Sjis("休"));
    SetDayCode(Record(), 3, 31, Sjis("夜"));
    Load();
    // July shows day 31 and February 2009 hides days 29 to 31. The codes on days 30 and 31 of row
    // 3, staff[2], must survive in both the grid and the record.
    SelectDate(2006, 7, 1);
    SelectDate(2009, 2, 1);
    EXPECT_FALSE(ColumnShown(32));
    EXPECT_EQ(Cell(3, 32), Sjis("夜"));
    EXPECT_EQ(FieldText(Record().staff[2].dayCode[30]), Sjis("夜"));
    SelectDate(2006, 7, 1);
    EXPECT_TRUE(ColumnShown(32));
    EXPECT_EQ(Cell(3, 31), Sjis("休"));
    EXPECT_EQ(FieldText(Record().staff[2].dayCode[29]), Sjis("休"));
}

TEST_F(CZelViewTest, LegendFollowsTheDutyTable) {
    for (int i = 1; i <= 12; ++i)
        SetDuty(Record(), i, {"A" + std::to_string(i), Sjis("とても長い勤務の名前です"), "", "", ""});
    Load();
    const std::string legend = view.Legend().Text();
    const std::string ending = Sjis("...省略");
    ASSERT_GT(legend.size(), 200u);
    EXPECT_EQ(legend.substr(legend.size() - ending.size()), ending);
}

TEST_F(CZelViewTest, RowUnderlinesAndTheBlueLineUnderRow40) {
    // staff is indexed by row minus one: staff[4] is row 5, staff[38] row 39, staff[39] row 40 and
    // staff[40] row 41.
    Record().staff[4].underline = 1;
    Record().staff[38].underline = 1;
    Record().staff[39].underline = 1; // row moves can bring a flag here; it is never drawn
    Record().staff[40].underline = 2; // not 1: no line
    Load();
    const auto lines = [this] { return LinesUnder(Grid(), 10, {5, 6, 39, 40, 41}); };
    EXPECT_EQ(lines(), "5:black 6:none 39:black 40:blue 41:none");

    // The blue line belongs to grid row 40, not to the staff row that moves past it.
    Grid().SelectRange(1, 3, 1, 3);
    // Inserting at row 1 moves every staff row down one. Row 5's line goes to 6 and row 39's to
    // 40, where blue still shows. Row 40's flag, never drawn there, becomes the black line at 41.
    // Deleting row 1 moves them back.
    view.OnCommand(ID_INSERT_ROW);
    EXPECT_EQ(lines(), "5:none 6:black 39:none 40:blue 41:black");
    Grid().SelectRange(1, 3, 1, 3);
    view.OnCommand(ID_DELETE_ROW);
    EXPECT_EQ(lines(), "5:black 6:none 39:black 40:blue 41:none");
}

TEST_F(CZelViewTest, NamesTakeTenBytesAndTheInputMethodDaysNeither) {
    // Names are unlocked first so column 1 opens an editor.
    view.OnPersonColumnSetting();
    Grid().SetColumnList(3, ""); // typed, so that its limit shows
    const QString typed = QStringLiteral("123456789012345");
    struct Case {
        long column;
        int kept;
        bool inputMethod;
    };
    // The day after the name: its edit must lift the name's limit.
    const Case cases[] = {{1, 10, true}, {3, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // The input method is switched off before each case, so the check sees what opening this
        // editor set.
        view.setAttribute(Qt::WA_InputMethodEnabled, false);
        Grid().SelectRange(4, c.column, 4, c.column);
        QTest::keyClick(&Grid(), Qt::Key_F2);
        auto* editor = Grid().findChild<QLineEdit*>();
        ASSERT_TRUE(editor != nullptr && editor->isVisible());
        QTest::keyClicks(editor, typed);
        // Column 1 keeps 10 of the 15 typed characters and turns the input method on; column 3
        // keeps all 15 with it off.
        EXPECT_EQ(editor->text().toStdString(), typed.left(c.kept).toStdString());
        EXPECT_EQ(view.testAttribute(Qt::WA_InputMethodEnabled), c.inputMethod);
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

TEST_F(CZelViewTest, AcceptedEditsAreStoredAtOnce) {
    Commit(5, 11, Sjis("日"));
    // Row 5, column 11 is staff[4], day 10, dayCode[9]; the code's two bytes are followed by a
    // terminator.
    EXPECT_EQ(FieldText(Record().staff[4].dayCode[9]), Sjis("日"));
    EXPECT_EQ(Record().staff[4].dayCode[9][2], '\0');
    EXPECT_TRUE(doc.IsModified());
    // The cursor moves down the column after each edit.
    EXPECT_EQ(Grid().GetCurrentRow(), 6);
    EXPECT_EQ(Grid().GetCurrentColumn(), 11);

    Commit(80, 2, " "); // the list's blank entry: a code of spaces is no code
    EXPECT_EQ(FieldText(Record().staff[79].dayCode[0]), "");
    EXPECT_EQ(Grid().GetCurrentRow(), 80) << "row 80 is the last";
}

TEST_F(CZelViewTest, TextLongerThanItsFieldIsCutOnAWholeCharacter) {
    view.OnPersonColumnSetting();
    // Eleven bytes for a ten-byte name: the sixth double-byte character does not fit.
    Commit(7, 1, Sjis("あいうえおか"));
    // "あいうえお" is ten bytes, the whole name. Day 1's code stays empty, so the cut text did not
    // spill into the next field.
    EXPECT_EQ(FieldText(Record().staff[6].name), Sjis("あいうえお"));
    EXPECT_EQ(Cell(7, 1), Sjis("あいうえお")) << "the grid shows what was stored";
    EXPECT_EQ(Record().staff[6].dayCode[0][0], '\0');

    Commit(7, 2, "a" + Sjis("日勤"));
    // "a" plus 日勤 is five bytes; the cut keeps "a日" and drops 勤 whole, never half of its two
    // bytes.
    EXPECT_EQ(FieldText(Record().staff[6].dayCode[0]), "a" + Sjis("日"));
}

TEST_F(CZelViewTest, PersonColumnSettingToggles) {
    CCmdUI ui;
    // OnUpdateCommand returns true for a command it handles and reports the check mark through ui.
    ASSERT_TRUE(view.OnUpdateCommand(ID_PERSON_COLUMN_SETTING, ui));
    EXPECT_EQ(ui.Check(), 0);

    ASSERT_TRUE(view.OnCommand(ID_PERSON_COLUMN_SETTING));
    // Unlocked, the names are no longer fixed, so only the row numbers stay fixed.
    EXPECT_EQ(Grid().GetFixedColumnCount(), 1);
    view.OnUpdateCommand(ID_PERSON_COLUMN_SETTING, ui);
    EXPECT_EQ(ui.Check(), 1);
    // Names editable: no edit moves the cursor.
    Grid().SelectRange(3, 1, 3, 1);
    Commit(3, 1, "abc");
    EXPECT_EQ(Grid().GetCurrentRow(), 3);

    view.OnCommand(ID_PERSON_COLUMN_SETTING);
    EXPECT_EQ(Grid().GetFixedColumnCount(), 2);
    view.OnUpdateCommand(ID_PERSON_COLUMN_SETTING, ui);
    EXPECT_EQ(ui.Check(), 0);

    // A new roster locks the names again.
    view.OnCommand(ID_PERSON_COLUMN_SETTING);
    // A new document resets the toggle: names fixed and PersonColumn back to 0.
    doc.OnNewDocument();
    Load();
    EXPECT_EQ(Grid().GetFixedColumnCount(), 2);
    EXPECT_EQ(view.PersonColumn(), 0);
}

// A locked name is clicked and typed on as a person would: nothing reaches the record, not the
// name and not day 1, whose cell is current for the row the click picked.
TEST_F(CZelViewTest, TypingOnALockedNameChangesNothing) {
    SetStaffName(Record(), 3, Sjis("佐藤"));
    std::memcpy(Record().staff[2].dayCode[0], Sjis("日").c_str(), 2);
    Load();
    // A snapshot for the memcmp below, so any byte written to the record shows.
    const RosterRecord before = Record();
    auto commitText = [this](const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&Grid(), &event);
    };
    // Click on row 3's name, then a typed letter, an input-method commit and editing keys.
    QTest::mouseClick(&Grid(), Qt::LeftButton, {}, Grid().GetCellRect(3, 1).center());
    QTest::keyClick(&Grid(), Qt::Key_A);
    commitText(QStringLiteral("山田"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete})
        QTest::keyClick(&Grid(), key);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(std::memcmp(&Record(), &before, sizeof before), 0);
    EXPECT_FALSE(doc.IsModified());

    view.OnCommand(ID_PERSON_COLUMN_SETTING); // unlocked, the same click and typing name the row
    QTest::mouseClick(&Grid(), Qt::LeftButton, {}, Grid().GetCellRect(3, 1).center());
    commitText(QStringLiteral("山田"));
    QTest::keyClick(Grid().findChild<QLineEdit*>(), Qt::Key_Return);
    // qWaitFor polls until the name is stored or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return FieldText(Record().staff[2].name) == Sjis("山田"); }));
    // Day 1 of the same row keeps its code.
    EXPECT_EQ(FieldText(Record().staff[2].dayCode[0]), Sjis("日"));
}

TEST_F(CZelViewTest, KeysActOnTheSelectedCellWhereTheUserCouldType) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("untouched");
    Record().staff[2].name[0] = 'N';
    view.OnInitialUpdate();
    // The caption row, a row number and a locked name: neither Delete nor Ctrl+V may change the
    // record at any of them.
    for (const auto& [row, column] : {std::pair{0L, 0L}, {3L, 0L}, {3L, 1L}}) {
        SCOPED_TRACE(testing::Message() << "caption, row number or locked name " << row << ","
                                        << column);
        Grid().SelectRange(row, column, row, column);
        Key(VK_DELETE, 0);
        Key('V', 2);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(Record().staff[2].name[0], 'N');
    }

    // An edit moves the cursor down; a click elsewhere makes that cell the one the keys act on.
    SetDuty(Record(), 1, {Sjis("休"), "", "", "", ""}); // a code to paste
    Commit(4, 6, Sjis("夜"));
    // "x" is put into both record and grid and the loaded state accepted, so the checks below see
    // only what Delete does.
    view.StoreCellText(20, 20, "x");
    Grid().SetCellText(20, 20, "x");
    doc.AcceptLoadedChanges();
    Grid().SelectRange(20, 20, 20, 20);
    // Ctrl+Delete clears the selected cell (20,20), staff[19] day 19, and not the cell below the
    // earlier edit.
    Key(VK_DELETE, 2);
    EXPECT_EQ(Cell(20, 20), "");
    EXPECT_EQ(FieldText(Record().staff[19].dayCode[18]), "");
    EXPECT_EQ(FieldText(Record().staff[4].dayCode[4]), "") << "the row below the edit is untouched";
    EXPECT_TRUE(doc.IsModified());

    Grid().SetCellText(5, 6, Sjis("明"));
    Grid().SelectRange(5, 6, 5, 6);
    Key('C', 2);
    EXPECT_EQ(clipboard->text(), "明");
    Key('C', 3); // Ctrl+Shift+C
    clipboard->setText(QString::fromUtf8("休\r\n")); // a spreadsheet's single cell
    doc.SetModifiedFlag(FALSE);
    // Ctrl+Alt+V is not a paste: nothing is modified.
    Key('V', 6); // Ctrl+Alt+V
    EXPECT_FALSE(doc.IsModified());
    // A single spreadsheet cell's trailing line break is dropped, so 休 is pasted as a code.
    Key('V', 2);
    EXPECT_EQ(Cell(5, 6), Sjis("休"));
    EXPECT_EQ(FieldText(Record().staff[4].dayCode[4]), Sjis("休"));
    EXPECT_TRUE(doc.IsModified());

    // Shift+Delete clears the cell as well.
    Key(VK_DELETE, 1);
    EXPECT_EQ(Cell(5, 6), "");
    EXPECT_EQ(FieldText(Record().staff[4].dayCode[4]), "");

    view.StoreCellText(5, 6, "x");
    Grid().SetCellText(5, 6, "x");
    clipboard->setText(QStringLiteral("\r\n")); // a spreadsheet's empty cell
    // A spreadsheet's empty cell pastes as nothing and clears the "x".
    Key('V', 2);
    EXPECT_EQ(Cell(5, 6), "");
    EXPECT_EQ(FieldText(Record().staff[4].dayCode[4]), "");

    view.OnCommand(ID_PERSON_COLUMN_SETTING); // names unlocked
    Grid().SelectRange(3, 1, 3, 1);
    // With names unlocked, Delete on a name clears it.
    Key(VK_DELETE, 0);
    EXPECT_EQ(FieldText(Record().staff[2].name), "");
}

TEST_F(CZelViewTest, DaysTheMonthLacksKeepTheirCodes) {
    for (int day = 27; day <= 31; ++day)
        StoreFieldText(Record().staff[0].dayCode[day - 1], Sjis("夜"));
    Record().staff[0].name[0] = 'N';
    StoreFieldText(Record().dateText, "07DA0C01"); // December 2010
    Load();
    Grid().SelectRange(1, 32, 1, 32); // day 31, current when the month changes
    SelectDate(2010, 11, 1);          // November: day 31 hidden

    // "x" becomes duty entry 1 and "a" to "e" entries 2 to 6, so every pasted text is a known
    // code.
    for (const char* code : {"x", "a", "b", "c", "d", "e"})
        SetDuty(Record(), code[0] == 'x' ? 1 : code[0] - 'a' + 2, {code, "", "", "", ""});
    // Day 31 is current but hidden: Delete and Ctrl+V there must leave its code.
    Key(VK_DELETE, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    Key('V', 2);
    // A block of five days pasted on day 27 would reach day 31.
    Grid().SelectRange(1, 28, 1, 32);
    TriggerCellMenu(view.CellMenu(), ID_COPY_CELLS);
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\tc\td\te"));
    Grid().SelectRange(1, 28, 1, 28);
    TriggerCellMenu(view.CellMenu(), ID_PASTE_CELLS);
    // Columns 30 to 32 are days 29 to 31; only the shown days 29 and 30 may be cleared.
    Grid().SelectRange(1, 30, 1, 32);
    TriggerCellMenu(view.CellMenu(), ID_DELETE_CELLS);

    EXPECT_EQ(FieldText(Record().staff[0].dayCode[30]), Sjis("夜"));
    EXPECT_EQ(Cell(1, 32), Sjis("夜"));
    EXPECT_EQ(FieldText(Record().staff[0].dayCode[26]), "a");
    EXPECT_EQ(FieldText(Record().staff[0].dayCode[29]), "") << "day 30 is shown: deleted";
}

TEST_F(CZelViewTest, CtrlVWithNothingOnTheClipboardKeepsTheCell) {
    Commit(5, 6, Sjis("明"));
    Grid().SelectRange(5, 6, 5, 6); // back from the row below, where the edit moved the cursor
    const RosterRecord before = Record();
    // Each case empties the clipboard in its own way; only the oversized text brings a message,
    // and no case changes a byte.
    for (const NothingToPaste& clipboard : NothingToPasteCases()) {
        SCOPED_TRACE(clipboard.name);
        clipboard.put();
        doc.SetModifiedFlag(FALSE);
        messages.Clear();
        Key('V', 2);
        EXPECT_EQ(Cell(5, 6), Sjis("明"));
        EXPECT_EQ(FirstDifference(before, Record()), -1);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(messages.Messages().size(), clipboard.refused ? 1u : 0u);
    }
}

TEST_F(CZelViewTest, RightClickOnlyOpensTheCellMenu) {
    // Only button value 2 opens the menu; values 1 and 4 leave it closed.
    emit Grid().MouseUp(1, 0, 10, 10);
    emit Grid().MouseUp(4, 0, 10, 10);
    EXPECT_FALSE(view.CellMenu()->isVisible());
    emit Grid().MouseUp(2, 0, 10, 10);
    EXPECT_TRUE(view.CellMenu()->isVisible());
    QStringList names;
    for (QAction* action : view.CellMenu()->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(names, QStringList({"ｺﾋﾟｰ", "貼り付け", "切り取り", "削除", "-", "下線", "-", "行削除", "行挿入",
                             "-", "希望休\tCtrl+K", "希望勤務...", "避けたい勤務...", "希望の削除"}));
    view.CellMenu()->close();
}

TEST_F(CZelViewTest, CommentChangesReachTheRecordCutToFortyBytes) {
    // Fifty characters into a forty-byte comment: only the first forty reach the record.
    view.CommentBox().setText(QString(50, QLatin1Char('x')));
    view.CommitPendingInput();
    EXPECT_EQ(std::string(Record().comment, 40), std::string(40, 'x'));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CZelViewTest, TextStillInTheCellEditorReachesTheRecordBeforeASave) {
    view.OnPersonColumnSetting();
    Grid().SelectRange(9, 1, 9, 1);
    // The focus is what lets F2 open the editor.
    Grid().setFocus();
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&Grid(), &f2);
    ASSERT_TRUE(Grid().IsEditing());
    auto* editor = Grid().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor, &typed);
    // Typing alone stores nothing; CommitPendingInput takes the editor's text into the record, as
    // a save must first do.
    EXPECT_EQ(FieldText(Record().staff[8].name), "");

    view.CommitPendingInput();
    EXPECT_EQ(FieldText(Record().staff[8].name), "a");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CZelViewTest, SavedFileDiffersOnlyInTheEditedField) {
    TempDir dir;
    // Bytes 0x20 + i % 90 run from space to 0x79, so every text field is full without a
    // terminator. Version 2 sits in bytes 0 and 1, and the date with its terminator at offset 2.
    std::string original(sizeof(RosterRecord), '\0');
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<char>(0x20 + i % 90); // texts everywhere, no terminators
    original[0] = 2;
    original[1] = 0;
    std::memcpy(original.data() + 2, "07D60715", 9);
    WriteBytes(dir.File("a.vkt"), original);
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt")));
    Load();

    Commit(5, 11, Sjis("日"));
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    const std::string saved = ReadBytes(dir.File("a.vkt"));
    ASSERT_EQ(saved.size(), original.size());
    // Row 5 is staff[4]. Within a row the 11-byte name comes first, then 5-byte day codes, so day
    // 10 starts at 11 + 5 * 9 = 56.
    const std::size_t field = offsetof(RosterRecord, staff) + 4 * sizeof(StaffRow) + 11 + 5 * 9;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (i < field || i >= field + 5) {
            ASSERT_EQ(saved[i], original[i]) << "byte " << i << " changed";
        }
    }
    // The stored code is 日's two bytes with the remaining three zeroed.
    EXPECT_EQ(saved.substr(field, 5), Sjis("日") + std::string(3, '\0'));
}

TEST_F(CZelViewTest, ReloadingAFullRosterIsInstant) {
    for (int row = 1; row <= 80; ++row) {
        SetStaffName(Record(), row, Sjis("職員") + std::to_string(row));
        for (int day = 1; day <= 31; ++day)
            SetDayCode(Record(), row, day, Sjis(day % 2 ? "日" : "夜"));
        // Every fifth row is underlined, so the load also draws lines.
        Record().staff[row - 1].underline = row % 5 == 0 ? 1 : 0;
    }
    for (int entry = 1; entry <= 80; ++entry)
        SetDuty(Record(), entry, {"D" + std::to_string(entry), Sjis("勤務"), "", "", " "});
    QElapsedTimer timer;
    timer.start();
    Load();
    const qint64 elapsed = timer.nsecsElapsed();
    std::printf("full roster reload: %.2f ms\n", static_cast<double>(elapsed) / 1e6);
    // 100'000'000 ns is 100 ms.
    EXPECT_LT(elapsed, 100'000'000) << "generous for a sanitizer build";
    EXPECT_EQ(Cell(80, 32), Sjis("日"));
}

} // namespace
