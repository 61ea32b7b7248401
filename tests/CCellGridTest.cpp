/*
 * Drives CCellGrid in a real window with QTest keys, mouse and input-method events, and checks its
 * geometry, painted pixels, selection, editing, list popups, paste parsing and Shift-JIS round
 * trips. CellGridTest puts the grid in a main window beside a line edit and two window shortcuts,
 * logs every grid signal as a string, and lets each test hook KeyDown, EditStarting and
 * EditFinished through std::function members. RosterGridTest then applies the roster view's set-up
 * and drops the events it caused, so each TakeEvents sees only the test's own. Parameterised
 * suites run one body over cases named by PrintTo and the suite's name generator.
 */
#include "grid/CCellGrid.h"

#include "GridToolTip.h"
#include "platform/SjisText.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Tests write Japanese literals in UTF-8; the grid takes and returns Shift-JIS bytes, so expected
// texts are converted first.
std::string Sjis(const char* utf8) {
    return sjis::FromUtf8(utf8);
}

// The grid set up as the roster view sets it up, in the view's order.
void SetUpLikeRosterView(CCellGrid& grid) {
    // 33 columns are the row number, the name and 31 days; 81 rows are the caption row and 80
    // staff rows. Widths are in twips. The order follows the view's, switches included, whose
    // codes are passed through as they stand.
    grid.SetFontName(Sjis("ＭＳ ゴシック"));
    grid.SetColumnCount(33);
    grid.SetRowCount(81);
    grid.SetSwitch(65, TRUE);
    grid.SetSwitch(103, TRUE);
    // Captions are one text split at "|"; "  %2d(日)  " gives "   1(日)  " for day 1, as
    // TakesTheViewsSetUp reads back.
    std::string captions = Sjis("No.|担当者");
    for (int day = 1; day <= 31; ++day)
        captions += Sjis(QString::asprintf("|  %2d(日)  ", day).toUtf8().constData());
    grid.SetHeaderCaptions(captions);
    // Hiding the grid here moves the keyboard focus away, which TabGridTest puts back before its
    // key presses.
    grid.hide();
    grid.SetColumnWidth(1, 1100);
    for (long column = 2; column <= 32; ++column)
        grid.SetColumnWidth(column, 700);
    grid.show();
    for (long row = 1; row <= 80; ++row)
        grid.SetCellText(row, 0, QString::asprintf("%2ld", row).toStdString());
    // Alignment 7 right-aligns the row numbers and 1 left-aligns every other column, as
    // AlignmentCodesPlaceTextLeftOrRight measures.
    grid.SetColumnAlignment(0, 7);
    for (long column = 1; column <= 32; ++column)
        grid.SetColumnAlignment(column, 1);
    grid.SetSwitch(71, TRUE);
    grid.SetFixedRowCount(1);
    grid.SetBackColor(0x00FFFFFF);
    grid.SetSwitch(43, 0x00808080);
    grid.SetSwitch(66, 1);
    grid.SetSwitch(28, TRUE);
    // Row 40 gets a blue bottom line two pixels wide, COLORREF 0x00FF0000 being blue. Selecting
    // (0, 0) afterwards leaves the grid unscrolled, which TakesTheViewsSetUp checks.
    grid.SelectRange(40, 0, 40, 32);
    grid.SetRangeBorder(0x00FF0000, 0, 0, 0, 2, 0, 0);
    grid.SelectRange(0, 0, 0, 0);
    // Two fixed columns keep the row numbers and names in view and lock the names against editing.
    grid.SetFixedColumnCount(2); // done by every initial update
}

// The view's and the dialog's row underline.
void ApplyRowUnderline(CCellGrid& grid, long row, long lastColumn, bool on) {
    // A black two-pixel bottom line across the row, or width 0 to remove it and show the grid line
    // again; the selection is then put back at (0, 0).
    grid.SelectRange(row, 0, row, lastColumn);
    grid.SetRangeBorder(0x00000000, 0, 0, 0, on ? 2 : 0, 0, 0);
    grid.SelectRange(0, 0, 0, 0);
}

// Delivers text the way an input method commits it, with no key events, which is how Japanese
// input reaches the grid.
void CommitText(QWidget* target, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// A grid in a main window with the edit shortcuts the application's frame has, and another
// control the keyboard focus could go to, as the view's comment box.
class CellGridTest : public testing::Test {
public:
    // The window takes ownership of the grid as its central widget. Copy and Paste actions count
    // their triggers so tests can show the grid kept Ctrl+C and Ctrl+V for itself. The window must
    // be active before the grid can hold the focus.
    void SetUp() override {
        m_window.resize(640, 480);
        m_window.setCentralWidget(m_pGrid);
        m_window.addToolBar(QStringLiteral("tools"))->addWidget(new QLineEdit);
        for (const auto& keys :
             {QKeySequence(QKeySequence::Copy), QKeySequence(QKeySequence::Paste)}) {
            auto* action = new QAction(&m_window);
            action->setShortcut(keys);
            QObject::connect(action, &QAction::triggered, [this] { ++m_nShortcutsTriggered; });
            m_window.addAction(action);
        }
        connect();
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_pGrid->setFocus();
    }

    // Every grid signal appends one line to m_events. KeyDown's key arrives by pointer, so a hook
    // that sets it to 0 stops the grid acting on it; EditStarting's cancel flag lets a hook refuse
    // the edit.
    void connect() {
        QObject::connect(m_pGrid, &CCellGrid::KeyDown, [this](short* key, short shift) {
            // Shift, Ctrl and Alt pressed on their own come first, as on Windows; not logged.
            if (*key >= 0x10 && *key <= 0x12)
                return;
            m_events.push_back("KeyDown " + std::to_string(*key) + " " + std::to_string(shift));
            if (onKeyDown)
                onKeyDown(key, shift);
        });
        QObject::connect(m_pGrid, &CCellGrid::EditStarting,
                         [this](long row, long column, BOOL* cancel) {
                             m_events.push_back("EditStarting " + std::to_string(row) + " " +
                                                std::to_string(column));
                             if (onEditStarting)
                                 onEditStarting(row, column, cancel);
                         });
        QObject::connect(m_pGrid, &CCellGrid::EditCommitted, [this](long row, long column) {
            m_events.push_back("EditCommitted " + std::to_string(row) + " " +
                               std::to_string(column));
        });
        QObject::connect(m_pGrid, &CCellGrid::EditFinished, [this] {
            m_events.push_back("EditFinished");
            if (onEditFinished)
                onEditFinished();
        });
        QObject::connect(m_pGrid, &CCellGrid::MouseUp,
                         [this](short button, short shift, float x, float y) {
                             m_events.push_back("MouseUp " + std::to_string(button) + " " +
                                                std::to_string(shift) + " " +
                                                std::to_string(static_cast<int>(x)) + " " +
                                                std::to_string(static_cast<int>(y)));
                         });
    }

    // Returns the events logged so far and empties the log, so the next call sees only newer ones.
    std::vector<std::string> TakeEvents() { return std::exchange(m_events, {}); }

    // The grid's editor and list popup are found as its children; either is nullptr until created,
    // so tests assert before using them.
    QLineEdit* Editor() const { return m_pGrid->findChild<QLineEdit*>(); }
    QListWidget* ListPopup() const { return m_pGrid->findChild<QListWidget*>(); }
    // Only direct children are searched; nullptr if the grid has no vertical bar.
    QScrollBar* VerticalBar() const {
        for (auto* bar : m_pGrid->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
            if (bar->orientation() == Qt::Vertical)
                return bar;
        }
        return nullptr;
    }

    // Sends the key to the grid itself, whatever child has the focus; EditorKey targets the open
    // editor instead.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_pGrid, static_cast<Qt::Key>(key), modifiers);
    }
    void EditorKey(int key) { QTest::keyClick(Editor(), static_cast<Qt::Key>(key)); }
    // A one-cell selection, which also makes that cell current.
    void Select(long row, long column) { m_pGrid->SelectRange(row, column, row, column); }
    QPoint Center(long row, long column) { return m_pGrid->GetCellRect(row, column).center(); }
    // Grabs the whole grid each time and names the colour as "#rrggbb", so comparisons are between
    // colour names.
    std::string Pixel(QPoint point) { return Name(m_pGrid->grab().toImage().pixelColor(point)); }
    static std::string Name(const QColor& colour) { return colour.name().toStdString(); }

    QMainWindow m_window;
    CCellGrid* m_pGrid = new CCellGrid;
    std::vector<std::string> m_events;
    int m_nShortcutsTriggered = 0;
    std::function<void(short*, short)> onKeyDown;
    std::function<void(long, long, BOOL*)> onEditStarting;
    std::function<void()> onEditFinished;
};

// The grid as the roster view sets it up, with the set-up's events already taken from the log.
class RosterGridTest : public CellGridTest {
protected:
    void SetUp() override {
        CellGridTest::SetUp();
        SetUpLikeRosterView(*m_pGrid);
        TakeEvents();
    }
    // Twips are 1/1440 inch: 700 twips at 96 dpi are 700 × 96 / 1440 = 46.67, rounded to 47
    // pixels.
    int Pixels(long twips) const {
        return qRound(static_cast<double>(twips) * m_pGrid->logicalDpiX() / 1440.0);
    }
};

// --- Set-up, texts, geometry ------------------------------------------------------------------

TEST_F(RosterGridTest, TakesTheViewsSetUp) {
    // The counts include the caption row and the row-number column; "%2ld" pads row 1 to " 1".
    EXPECT_EQ(m_pGrid->GetRowCount(), 81);
    EXPECT_EQ(m_pGrid->GetColumnCount(), 33);
    EXPECT_EQ(m_pGrid->GetCellText(0, 0), "No.");
    EXPECT_EQ(m_pGrid->GetCellText(0, 1), Sjis("担当者"));
    EXPECT_EQ(m_pGrid->GetCellText(0, 2), Sjis("   1(日)  "));
    EXPECT_EQ(m_pGrid->GetCellText(0, 32), Sjis("  31(日)  "));
    EXPECT_EQ(m_pGrid->GetCellText(1, 0), " 1");
    EXPECT_EQ(m_pGrid->GetCellText(80, 0), "80");
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 0);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), 0);
    // Selecting row 40 for its line did not leave the grid scrolled down.
    EXPECT_EQ(m_pGrid->GetCellRect(1, 2).top(), m_pGrid->GetCellRect(0, 2).bottom() + 1);
}

// Column 1 is 1100 twips and day columns 700, and the first day column starts right after the name
// column with no gap.
TEST_F(RosterGridTest, ColumnWidthsAreTwipsAtTheScreenResolution) {
    EXPECT_EQ(m_pGrid->GetCellRect(1, 1).width(), Pixels(1100));
    EXPECT_EQ(m_pGrid->GetCellRect(1, 2).width(), Pixels(700));
    EXPECT_EQ(m_pGrid->GetCellRect(1, 2).left(), m_pGrid->GetCellRect(1, 1).right() + 1);
}

// A column of width 0 has an empty rectangle and its neighbours touch; Right from column 29 lands
// on 31.
TEST_F(RosterGridTest, WidthZeroHidesAColumn) {
    m_pGrid->SetColumnWidth(30, 0);
    EXPECT_TRUE(m_pGrid->GetCellRect(5, 30).isEmpty());
    EXPECT_EQ(m_pGrid->GetCellRect(5, 31).left(), m_pGrid->GetCellRect(5, 29).right() + 1);
    Select(5, 29);
    Key(Qt::Key_Right);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 31) << "the hidden column is stepped over";

    m_pGrid->SetColumnWidth(30, 700);
    EXPECT_EQ(m_pGrid->GetCellRect(5, 30).width(), Pixels(700));
}

// Selecting column 32 scrolls across: the row number and name keep their place, day 1 scrolls out,
// and column 32 ends between the name column and the right edge. Selecting column 2 scrolls back
// to the first position.
TEST_F(RosterGridTest, FixedColumnsStayWhileScrollingAcross) {
    const QRect name = m_pGrid->GetCellRect(5, 1);
    const QRect firstDay = m_pGrid->GetCellRect(5, 2);
    Select(5, 32);
    EXPECT_EQ(m_pGrid->GetCellRect(5, 1), name);
    EXPECT_EQ(m_pGrid->GetCellRect(5, 0).left(), 0);
    EXPECT_TRUE(m_pGrid->GetCellRect(5, 2).isEmpty()) << "day 1 scrolled away";
    EXPECT_LE(m_pGrid->GetCellRect(5, 32).right(), m_pGrid->width());
    EXPECT_GE(m_pGrid->GetCellRect(5, 32).left(), name.right() + 1);

    Select(5, 2);
    EXPECT_EQ(m_pGrid->GetCellRect(5, 2), firstDay);
}

// Selecting row 80 scrolls down while the caption row stays. The marked caption is sampled two
// pixels inside its right edge, away from its text.
TEST_F(RosterGridTest, CaptionRowStaysWhileScrollingDown) {
    const QRect caption = m_pGrid->GetCellRect(0, 3);
    Select(80, 3);
    EXPECT_EQ(m_pGrid->GetCellRect(0, 3), caption);
    EXPECT_TRUE(m_pGrid->GetCellRect(1, 3).isEmpty());
    EXPECT_LE(m_pGrid->GetCellRect(80, 3).bottom(), m_pGrid->height());
    EXPECT_EQ(Pixel(caption.center() + QPoint(caption.width() / 2 - 2, 0)),
              Name(m_pGrid->palette().color(QPalette::Button).darker(115)))
        << "the caption of the selected column is marked";
}

// F2 on a locked name logs only KeyDown 113, F2's key code, with no EditStarting. The fixed count
// can be changed after set-up in either direction.
TEST_F(RosterGridTest, FixedColumnCountCanChangeAnyTime) {
    Select(3, 1);
    Key(Qt::Key_F2);
    EXPECT_FALSE(m_pGrid->IsEditing()) << "names are locked with two fixed columns";
    EXPECT_TRUE(TakeEvents() == std::vector<std::string>{"KeyDown 113 0"});

    m_pGrid->SetFixedColumnCount(1);
    Key(Qt::Key_F2);
    EXPECT_TRUE(m_pGrid->IsEditing());
    EditorKey(Qt::Key_Escape);

    m_pGrid->SetFixedColumnCount(2);
    Select(3, 32);
    EXPECT_FALSE(m_pGrid->GetCellRect(3, 1).isEmpty()) << "the name column is fixed again";
}

// The split at "|" steps over the second byte of a double-byte character, so the caption keeps
// both bytes and the next caption is "x".
TEST_F(RosterGridTest, CaptionsKeepDoubleByteCharactersWithABarTrailByte) {
    // "ポ" is 0x83 0x7C: its trail byte is the list separator.
    m_pGrid->SetHeaderCaptions("No.|\x83\x7C|x");
    EXPECT_EQ(m_pGrid->GetCellText(0, 1), "\x83\x7C");
    EXPECT_EQ(m_pGrid->GetCellText(0, 2), "x");
}

// --- Colours, lines, alignment -----------------------------------------------------------------

TEST_F(RosterGridTest, DayColumnsShowTheirColours) {
    // Property 6 over rows 1 to 80 colours a column's cells. COLORREF keeps red in the low byte,
    // so 0x00C0C0FF paints as #ffc0c0.
    m_pGrid->SetRangeProperty(6, 1, 2, 80, 2, 0x00C0C0FF);
    m_pGrid->SetRangeProperty(6, 1, 8, 80, 8, 0x00C0FFC0);
    EXPECT_EQ(Pixel(Center(5, 2)), Name(QColor(0xFF, 0xC0, 0xC0)));
    EXPECT_EQ(Pixel(Center(5, 8)), Name(QColor(0xC0, 0xFF, 0xC0)));
    EXPECT_EQ(Pixel(Center(5, 3)), Name(QColor(Qt::white)));
    // Sampled 20 pixels right of the caption's centre, off its text.
    EXPECT_EQ(Pixel(Center(0, 2) + QPoint(20, 0)), Name(m_pGrid->palette().color(QPalette::Button)))
        << "the caption keeps the header colour";

    // Setting white gives column 8 its own white, so the later back colour leaves it white while
    // column 3, with no colour of its own, turns grey.
    m_pGrid->SetRangeProperty(6, 1, 8, 80, 8, 0x00FFFFFF);
    EXPECT_EQ(Pixel(Center(5, 8)), Name(QColor(Qt::white)));
    m_pGrid->SetBackColor(0x00E0E0E0);
    EXPECT_EQ(Pixel(Center(5, 3)), Name(QColor(0xE0, 0xE0, 0xE0)));
    EXPECT_EQ(Pixel(Center(5, 8)), Name(QColor(Qt::white))) << "a cell's own colour wins";
}

// Tips belong to single cells: the caption of column 2 has one while row 5 of that column has
// none. Tips are given as Shift-JIS and read back as the window system's text through ToolTipOver.
TEST_F(RosterGridTest, ToolTipsBelongToTheirCells) {
    // "表" is 0x95 0x5C: the tip is Shift-JIS, converted for the window system.
    m_pGrid->SetCellToolTip(0, 2, Sjis("元日"));
    m_pGrid->SetCellToolTip(5, 3, Sjis("表示"));
    m_pGrid->SetCellToolTip(0, 30, Sjis("秋分の日"));
    EXPECT_EQ(ToolTipOver(*m_pGrid, 0, 2), "元日");
    EXPECT_EQ(ToolTipOver(*m_pGrid, 5, 3), "表示");
    EXPECT_EQ(ToolTipOver(*m_pGrid, 0, 3), "");
    EXPECT_EQ(ToolTipOver(*m_pGrid, 5, 2), "") << "the caption's tip is not its column's";

    Select(1, 30); // scrolls across: the tip moves with its cell
    EXPECT_EQ(ToolTipOver(*m_pGrid, 0, 30), "秋分の日");
    EXPECT_EQ(ToolTipOver(*m_pGrid, 0, 29), "");

    // An empty tip removes the cell's tip.
    m_pGrid->SetCellToolTip(0, 30, "");
    EXPECT_EQ(ToolTipOver(*m_pGrid, 0, 30), "");
}

// Lines are set row by row, so a later row drawn with width 0 must not paint over the line of the
// row above; rows 39 and 41 do the same around row 40's blue line.
TEST_F(RosterGridTest, BottomLinesOfRowsDoNotEraseEachOther) {
    ApplyRowUnderline(*m_pGrid, 5, 32, true);
    ApplyRowUnderline(*m_pGrid, 6, 32, false); // the row below is drawn after it
    ApplyRowUnderline(*m_pGrid, 39, 32, false);
    ApplyRowUnderline(*m_pGrid, 41, 32, false);
    for (const auto& [row, colour] : {std::pair{5L, QColor(Qt::black)}, {40L, QColor(Qt::blue)}}) {
        // Scrolling to ten rows above keeps the row inside the visible area before its pixels are
        // read.
        VerticalBar()->setValue(static_cast<int>(row) - 10); // scrolled, the row in view
        const QRect cell = m_pGrid->GetCellRect(row, 10);
        ASSERT_FALSE(cell.isEmpty());
        const int x = cell.center().x();
        // The line is the cell's two bottom pixels: the third pixel up and the pixel below stay
        // white.
        EXPECT_EQ(Pixel({x, cell.bottom()}), Name(colour)) << "row " << row;
        EXPECT_EQ(Pixel({x, cell.bottom() - 1}), Name(colour)) << "row " << row;
        EXPECT_EQ(Pixel({x, cell.bottom() - 2}), Name(QColor(Qt::white))) << "row " << row;
        EXPECT_EQ(Pixel({x, cell.bottom() + 1}), Name(QColor(Qt::white))) << "row " << row;
        EXPECT_EQ(Pixel({m_pGrid->GetCellRect(row, 0).center().x(), cell.bottom()}), Name(colour))
            << "the line runs through the fixed columns";
    }
}

// Removing a line brings back the grey 0x00808080 that switch 43 was given in the set-up.
TEST_F(RosterGridTest, WidthZeroRemovesALine) {
    ApplyRowUnderline(*m_pGrid, 5, 32, true);
    ApplyRowUnderline(*m_pGrid, 5, 32, false);
    const QRect cell = m_pGrid->GetCellRect(5, 10);
    EXPECT_EQ(Pixel({cell.center().x(), cell.bottom() - 1}), Name(QColor(Qt::white)));
    EXPECT_EQ(Pixel({cell.center().x(), cell.bottom()}), Name(QColor(0x80, 0x80, 0x80)))
        << "the grid line of switch 43 is back";
}

// Leftmost and rightmost columns of the text drawn in a cell.
std::pair<int, int> InkSpan(const QImage& image, const QRect& cell) {
    // Ink is any pixel darker than mid-grey, searched a pixel or two inside the cell so borders
    // and grid lines are not counted. With no ink, left stays at the cell's right and right at its
    // left.
    int left = cell.right();
    int right = cell.left();
    for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y) {
        for (int x = cell.left() + 1; x < cell.right() - 1; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// Column 3 keeps alignment 1 from the set-up while column 4 gets 7: the left text ends before the
// centre within 8 pixels of the left edge, the right text starts after the centre within 8 pixels
// of the right edge.
TEST_F(RosterGridTest, AlignmentCodesPlaceTextLeftOrRight) {
    m_pGrid->SetCellText(5, 3, "8");
    m_pGrid->SetCellText(5, 4, "8");
    m_pGrid->SetColumnAlignment(4, 7);
    const QImage image = m_pGrid->grab().toImage();
    const QRect left = m_pGrid->GetCellRect(5, 3);
    const QRect right = m_pGrid->GetCellRect(5, 4);
    const auto [leftStart, leftEnd] = InkSpan(image, left);
    const auto [rightStart, rightEnd] = InkSpan(image, right);
    EXPECT_LT(leftEnd, left.center().x());
    EXPECT_LT(leftStart - left.left(), 8);
    EXPECT_GT(rightStart, right.center().x());
    EXPECT_LT(right.right() - rightEnd, 8);
    // Row numbers are right-aligned (code 7).
    const QRect number = m_pGrid->GetCellRect(5, 0);
    EXPECT_GT(InkSpan(image, number).first, number.center().x());
}

// --- Selection -------------------------------------------------------------------------------

struct SelectionCase {
    // The end corner of a selection whose current cell is (5, 5); the four cases reach it in each
    // direction.
    const char* name;
    long endRow;
    long endColumn;
};
void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectionDirectionTest : public RosterGridTest,
                               public testing::WithParamInterface<SelectionCase> {};

// The current cell stays untinted while the end corner and the inside are tinted. For DownRight
// the inside sample is ((5 + 8) / 2, (5 + 8) / 2 + 1) = (6, 7); for DownLeft it is (6, 5). The
// cells one row beyond the start and beyond the end stay white.
TEST_P(SelectionDirectionTest, GettersAndHighlightFollowTheSelection) {
    const SelectionCase& c = GetParam();
    m_pGrid->SelectRange(5, 5, c.endRow, c.endColumn);
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 5);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 5);
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), c.endRow);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), c.endColumn);
    const QColor white(Qt::white);
    EXPECT_EQ(Pixel(Center(5, 5)), Name(white)) << "the current cell is not tinted";
    EXPECT_NE(Pixel(Center(c.endRow, c.endColumn)), Name(white));
    EXPECT_NE(Pixel(Center((5 + c.endRow) / 2, (5 + c.endColumn) / 2 + 1)), Name(white));
    EXPECT_EQ(Pixel(Center(5 + (c.endRow > 5 ? -1 : 1), 5)), Name(white)) << "outside";
    EXPECT_EQ(Pixel(Center(c.endRow + (c.endRow > 5 ? 1 : -1), c.endColumn)), Name(white))
        << "outside";
}

// Shift+arrows move only the end corner: DownRight takes three Shift+Down and three Shift+Right,
// and the current cell stays at (5, 5).
TEST_P(SelectionDirectionTest, ShiftArrowsMoveTheEndCorner) {
    const SelectionCase& c = GetParam();
    Select(5, 5);
    for (long i = 5; i != c.endRow; i += c.endRow > 5 ? 1 : -1)
        Key(c.endRow > 5 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
    for (long i = 5; i != c.endColumn; i += c.endColumn > 5 ? 1 : -1)
        Key(c.endColumn > 5 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 5);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 5);
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), c.endRow);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), c.endColumn);
}

// Press, move and release give the same corners as the keys.
TEST_P(SelectionDirectionTest, MouseDragMovesTheEndCorner) {
    const SelectionCase& c = GetParam();
    QTest::mousePress(m_pGrid, Qt::LeftButton, {}, Center(5, 5));
    QTest::mouseMove(m_pGrid, Center(c.endRow, c.endColumn));
    QTest::mouseRelease(m_pGrid, Qt::LeftButton, {}, Center(c.endRow, c.endColumn));
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 5);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 5);
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), c.endRow);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), c.endColumn);
}

INSTANTIATE_TEST_SUITE_P(Directions, SelectionDirectionTest,
                         testing::Values(SelectionCase{"DownRight", 8, 8},
                                         SelectionCase{"DownLeft", 8, 3},
                                         SelectionCase{"UpRight", 3, 8},
                                         SelectionCase{"UpLeft", 3, 3}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// SetCurrentRow moves the current cell to (4, 2) and collapses the selection onto it;
// SetCurrentColumn then moves along that row.
TEST_F(RosterGridTest, SettingTheCurrentCellCollapsesTheSelection) {
    m_pGrid->SelectRange(2, 2, 6, 6);
    m_pGrid->SetCurrentRow(4);
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), 4);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), 2);
    m_pGrid->SetCurrentColumn(3);
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 4);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), 3);
}

// Ends of 35 and 83 are clipped to the last column 32 and the last row 80, while the current cell
// stays at (78, 30).
TEST_F(RosterGridTest, PasteWideningPastTheEdgeIsClippedToTheGrid) {
    Select(78, 30);
    // The view's widening: current column, current row, then the ends.
    m_pGrid->SetCurrentColumn(30);
    m_pGrid->SetCurrentRow(78);
    m_pGrid->SetSelectionEndColumn(30 + 5);
    m_pGrid->SetSelectionEndRow(78 + 5);
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 78);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 30);
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), 80);
    EXPECT_EQ(m_pGrid->GetSelectionEndColumn(), 32);
}

// A day caption picks rows 1 to 80 of its column; a row number picks columns 2 to 32, starting
// after the two fixed columns, so the current cell is (7, 2).
TEST_F(RosterGridTest, HeadersSelectWholeColumnsAndRows) {
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(0, 4));
    EXPECT_EQ(std::vector<long>({m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn(),
                                 m_pGrid->GetSelectionEndRow(), m_pGrid->GetSelectionEndColumn()}),
              std::vector<long>({1, 4, 80, 4}));
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(7, 0));
    EXPECT_EQ(std::vector<long>({m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn(),
                                 m_pGrid->GetSelectionEndRow(), m_pGrid->GetSelectionEndColumn()}),
              std::vector<long>({7, 2, 7, 32}));
}

// The current cell stays and the end corner moves to the clicked cell, above and left of it.
TEST_F(RosterGridTest, ShiftClickExtendsFromTheCurrentCell) {
    Select(6, 6);
    QTest::mouseClick(m_pGrid, Qt::LeftButton, Qt::ShiftModifier, Center(2, 3));
    EXPECT_EQ(std::vector<long>({m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn(),
                                 m_pGrid->GetSelectionEndRow(), m_pGrid->GetSelectionEndColumn()}),
              std::vector<long>({6, 6, 2, 3}));
}

// --- Editing -----------------------------------------------------------------------------------

struct StartCase {
    // A way to start an edit and the editor text it must give: typing and input-method text
    // replace the old text, Backspace clears it, and F2, Enter and a double click keep it.
    const char* name;
    std::function<void(CellGridTest&)> start;
    QString expectedText;
};
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class EditStartTest : public RosterGridTest, public testing::WithParamInterface<StartCase> {
public:
    void DoubleClick(long row, long column) {
        QTest::mouseDClick(m_pGrid, Qt::LeftButton, {}, Center(row, column));
    }
};

// (3, 4) holds "old". EditStarting is raised exactly once and EditFinished never, and the editor
// is shown with the focus.
TEST_P(EditStartTest, OpensTheEditorAfterEditStarting) {
    m_pGrid->SetCellText(3, 4, "old");
    Select(3, 4);
    GetParam().start(*this);
    ASSERT_TRUE(m_pGrid->IsEditing());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Editor()->isVisible());
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Editor()->text(), GetParam().expectedText);
    const auto events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "EditStarting 3 4"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "EditFinished"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EditStartTest,
    testing::Values(
        StartCase{"Typing", [](CellGridTest& test) { test.Key(Qt::Key_A); }, "a"},
        StartCase{"F2", [](CellGridTest& test) { test.Key(Qt::Key_F2); }, "old"},
        StartCase{"Enter", [](CellGridTest& test) { test.Key(Qt::Key_Return); }, "old"},
        StartCase{"Backspace", [](CellGridTest& test) { test.Key(Qt::Key_Backspace); }, ""},
        StartCase{"DoubleClick",
                  [](CellGridTest& test) { static_cast<EditStartTest&>(test).DoubleClick(3, 4); },
                  "old"},
        StartCase{"InputMethod",
                  [](CellGridTest& test) { CommitText(test.m_pGrid, QStringLiteral("山田")); },
                  QStringLiteral("山田")}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The caption, a row number, a locked name and the corner cell. F2 and a letter open nothing
// there, and every event logged is a KeyDown.
TEST_F(RosterGridTest, FixedCellsAreNotEdited) {
    for (const auto& [row, column] : {std::pair{0L, 5L}, {5L, 0L}, {5L, 1L}, {0L, 0L}}) {
        Select(row, column);
        m_pGrid->setFocus();
        QTest::keyClick(m_pGrid, Qt::Key_F2);
        QTest::keyClick(m_pGrid, Qt::Key_B);
        EXPECT_FALSE(m_pGrid->IsEditing()) << row << "," << column;
    }
    for (const std::string& event : TakeEvents())
        EXPECT_EQ(event.rfind("KeyDown", 0), 0u) << event;
}

// A hook that sets cancel keeps the editor closed; the log stops at EditStarting.
TEST_F(RosterGridTest, EditStartingCanCancel) {
    onEditStarting = [](long, long, BOOL* cancel) { *cancel = TRUE; };
    Select(3, 4);
    Key(Qt::Key_F2);
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4"}));
}

// Events come as KeyDown 88 (X), EditStarting, EditCommitted, EditFinished. The commit hook
// already reads "xyz", so the text is stored before EditCommitted; the finish hook steps down to
// row 4, and the focus back in the grid lets Q start the next edit.
TEST_F(RosterGridTest, AcceptingRaisesCommittedThenFinished) {
    // The view reads the cell when it is committed and moves down when the editor closes.
    std::string committedText;
    QObject::connect(m_pGrid, &CCellGrid::EditCommitted, [&](long row, long column) {
        committedText = m_pGrid->GetCellText(row, column);
    });
    onEditFinished = [this] { Select(m_pGrid->GetCurrentRow() + 1, m_pGrid->GetCurrentColumn()); };
    Select(3, 4);
    Key(Qt::Key_X);
    QTest::keyClicks(Editor(), "yz");
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"KeyDown 88 0", "EditStarting 3 4",
                                                      "EditCommitted 3 4", "EditFinished"}));
    EXPECT_EQ(committedText, "xyz");
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 4);
    EXPECT_TRUE(m_pGrid->hasFocus()) << "typing goes on in the grid";
    Key(Qt::Key_Q);
    EXPECT_TRUE(m_pGrid->IsEditing());
}

// Escape raises EditFinished without EditCommitted and leaves "old".
TEST_F(RosterGridTest, EscapeCancelsWithoutCommit) {
    m_pGrid->SetCellText(3, 4, "old");
    Select(3, 4);
    Key(Qt::Key_F2);
    QTest::keyClicks(Editor(), "new");
    EditorKey(Qt::Key_Escape);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4", "EditFinished"}));
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "old");
    EXPECT_FALSE(m_pGrid->IsEditing());
}

// F2 opens with "old" and typing appends, so FinishEdit commits "oldnew" as Return would. With no
// editor open a second call raises nothing, the case CZelView::CommitPendingInput meets when it
// calls FinishEdit with no edit open.
TEST_F(RosterGridTest, FinishEditAcceptsWhatIsTyped) {
    m_pGrid->SetCellText(3, 4, "old");
    Select(3, 4);
    Key(Qt::Key_F2);
    QTest::keyClicks(Editor(), "new");
    TakeEvents();
    m_pGrid->FinishEdit();
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"EditCommitted 3 4", "EditFinished"}));
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "oldnew");
    EXPECT_FALSE(m_pGrid->IsEditing());
    m_pGrid->FinishEdit();
    EXPECT_TRUE(TakeEvents().empty()) << "nothing open, nothing raised";
}

// Accepting without a change keeps the original bytes and raises no EditCommitted, though the
// editor could show them only as U+FFFD.
TEST_F(RosterGridTest, AcceptingUnchangedTextCommitsNothing) {
    m_pGrid->SetCellText(3, 4, "\x85\x40"); // no character: shown as U+FFFD
    Select(3, 4);
    Key(Qt::Key_F2);
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4", "EditFinished"}));
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "\x85\x40");
}

// A click on another cell accepts the edit, commits "a" into (3, 4) and moves the current cell to
// (6, 6).
TEST_F(RosterGridTest, ClickingAnotherCellAcceptsTheEdit) {
    Select(3, 4);
    Key(Qt::Key_A);
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(6, 6));
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "a");
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 6);
    const auto events = TakeEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "EditCommitted 3 4"), events.end());
}

// In a dialog, Return and Escape end the edit without reaching the dialog: it is still visible
// after each.
TEST_F(RosterGridTest, ReturnAndEscapeInTheEditorStayInADialog) {
    QDialog dialog;
    auto* grid = new CCellGrid(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(grid);
    grid->SetRowCount(5);
    grid->SetColumnCount(3);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    grid->SelectRange(1, 1, 1, 1);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_TRUE(grid->IsEditing());
        QTest::keyClick(grid->findChild<QLineEdit*>(), key);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_TRUE(dialog.isVisible()) << "key " << key;
    }
}

// The limit is set from the EditStarting hook and counts Shift-JIS bytes, one for ASCII and two
// each for 山 and 田. Input that would pass 10 bytes is refused whole: "bcdefghijkl" stops at
// "abcdefghij".
TEST_F(RosterGridTest, EditLimitCountsShiftJisBytes) {
    onEditStarting = [this](long, long, BOOL*) { m_pGrid->SetEditLimit(10); };
    Select(3, 4);
    Key(Qt::Key_A);
    QTest::keyClicks(Editor(), "bcdefghijkl");
    EXPECT_EQ(Editor()->text(), "abcdefghij");
    EditorKey(Qt::Key_Backspace);
    CommitText(Editor(), QStringLiteral("山")); // 9 bytes + 2 do not fit: refused whole
    EXPECT_EQ(Editor()->text(), "abcdefghi");
    EditorKey(Qt::Key_Backspace);
    CommitText(Editor(), QStringLiteral("山田")); // 8 + 2 fit, the next 2 do not
    EXPECT_EQ(Editor()->text(), QStringLiteral("abcdefgh山"));
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "abcdefgh" + Sjis("山"));
}

// A text already longer than the limit is shown whole and may be shortened, but nothing is added
// while it stays over 10 bytes.
TEST_F(RosterGridTest, EditLimitLetsALongerTextBeShortened) {
    m_pGrid->SetCellText(3, 4, "123456789012");
    onEditStarting = [this](long, long, BOOL*) { m_pGrid->SetEditLimit(10); };
    Select(3, 4);
    Key(Qt::Key_F2);
    EXPECT_EQ(Editor()->text(), "123456789012");
    EditorKey(Qt::Key_Backspace);
    EXPECT_EQ(Editor()->text(), "12345678901");
    EditorKey(Qt::Key_X);
    EXPECT_EQ(Editor()->text(), "12345678901") << "nothing more while over the limit";
}

// The hook's 0 replaces the 4 set before the edit, and 0 lifts the limit: all sixteen letters are
// kept.
TEST_F(RosterGridTest, EditLimitZeroMeansNone) {
    onEditStarting = [this](long, long, BOOL*) { m_pGrid->SetEditLimit(0); };
    m_pGrid->SetEditLimit(4);
    Select(3, 4);
    Key(Qt::Key_A);
    QTest::keyClicks(Editor(), "bcdefghijklmnop");
    EXPECT_EQ(Editor()->text(), "abcdefghijklmnop");
}

// --- List editing ------------------------------------------------------------------------------

class ListGridTest : public RosterGridTest {
protected:
    // Column 4 is the list column and (3, 4) is current in every list test.
    void SetUp() override {
        RosterGridTest::SetUp();
        // The day columns' list: a space, then the duty abbreviations, unused ones empty.
        m_pGrid->SetColumnList(4, " |" + Sjis("日") + "|" + Sjis("夜") + "||\x83\x7C|||");
        Select(3, 4);
    }
    // The texts of the popup's items, in order.
    std::vector<QString> Offered() const {
        std::vector<QString> items;
        for (int i = 0; i < ListPopup()->count(); ++i)
            items.push_back(ListPopup()->item(i)->text());
        return items;
    }
};

// Empty entries are left out, and the popup opens instead of the editor.
TEST_F(ListGridTest, OffersTheNonEmptyEntries) {
    Key(Qt::Key_F2);
    ASSERT_TRUE(ListPopup()->isVisible());
    EXPECT_EQ(Offered(), (std::vector<QString>{" ", "日", "夜", "ポ"}));
    EXPECT_FALSE(Editor()->isVisible());
}

// A keyboard pick commits as a typed edit does, with the same four events.
TEST_F(ListGridTest, PickWithTheKeyboardBecomesTheText) {
    Key(Qt::Key_F2);
    QTest::keyClick(ListPopup(), Qt::Key_Down);
    QTest::keyClick(ListPopup(), Qt::Key_Down);
    QTest::keyClick(ListPopup(), Qt::Key_Return);
    EXPECT_FALSE(ListPopup()->isVisible());
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), Sjis("夜"));
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4",
                                                      "EditCommitted 3 4", "EditFinished"}));
}

// Item 3 is ポ, whose second byte is the separator; the click stores both bytes.
TEST_F(ListGridTest, PickWithTheMouseBecomesTheText) {
    Key(Qt::Key_F2);
    QListWidget* popup = ListPopup();
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                      popup->visualItemRect(popup->item(3)).center());
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), "\x83\x7C") << "the entry's bytes, whole";
}

// The popup opens on the entry equal to the cell's text; picking it again raises no EditCommitted.
TEST_F(ListGridTest, TheCellsTextIsPreselected) {
    m_pGrid->SetCellText(3, 4, Sjis("夜"));
    Key(Qt::Key_F2);
    EXPECT_EQ(ListPopup()->currentItem()->text(), "夜");
    QTest::keyClick(ListPopup(), Qt::Key_Return);
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4", "EditFinished"}))
        << "the same text is no change";
}

// Escape closes the popup after moving down, leaving 日 and raising no commit.
TEST_F(ListGridTest, EscapeClosesWithoutCommit) {
    m_pGrid->SetCellText(3, 4, Sjis("日"));
    Key(Qt::Key_F2);
    QTest::keyClick(ListPopup(), Qt::Key_Down);
    QTest::keyClick(ListPopup(), Qt::Key_Escape);
    EXPECT_FALSE(ListPopup()->isVisible());
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), Sjis("日"));
    EXPECT_EQ(TakeEvents(),
              (std::vector<std::string>{"KeyDown 113 0", "EditStarting 3 4", "EditFinished"}));
}

// A step that changes what the current cell is, and whether the grid should then take input-method
// text.
struct InputMethodCase {
    const char* name;
    std::function<void(CCellGrid&)> act; // column 4 has a list, (3, 4) is current
    bool enabled;
};
void PrintTo(const InputMethodCase& c, std::ostream* out) {
    *out << c.name;
}

class InputMethodTest : public ListGridTest, public testing::WithParamInterface<InputMethodCase> {};

// Japanese input reaches the grid only while it takes input methods: typed cells take them,
// list cells and cells that cannot be edited do not, whatever made them so.
TEST_P(InputMethodTest, FollowsWhetherTheCurrentCellIsTyped) {
    // Only the current cell's state after the step decides the attribute.
    GetParam().act(*m_pGrid);
    EXPECT_EQ(m_pGrid->testAttribute(Qt::WA_InputMethodEnabled), GetParam().enabled);
}

// Column 5 has no list and is typed; giving it a list, clearing column 4's list with an empty
// text, locking or unlocking names, hiding or showing the column and turning row 1 into a header
// each change the answer, whether the change comes before or after the selection.
INSTANTIATE_TEST_SUITE_P(
    Cells, InputMethodTest,
    testing::Values(
        InputMethodCase{"ListCell", [](CCellGrid&) {}, false},
        InputMethodCase{"TypedCell", [](CCellGrid& grid) { grid.SelectRange(3, 5, 3, 5); }, true},
        InputMethodCase{"ListGivenToTheCurrentColumn",
                        [](CCellGrid& grid) {
                            grid.SelectRange(3, 5, 3, 5);
                            grid.SetColumnList(5, "a|b");
                        },
                        false},
        InputMethodCase{"ListTakenFromTheCurrentColumn",
                        [](CCellGrid& grid) { grid.SetColumnList(4, ""); }, true},
        InputMethodCase{"LockedName", [](CCellGrid& grid) { grid.SelectRange(3, 1, 3, 1); }, false},
        InputMethodCase{"NamesMadeEditable",
                        [](CCellGrid& grid) {
                            grid.SelectRange(3, 1, 3, 1);
                            grid.SetFixedColumnCount(1); // the person column setting
                        },
                        true},
        InputMethodCase{"NamesLockedAgain",
                        [](CCellGrid& grid) {
                            grid.SetFixedColumnCount(1);
                            grid.SelectRange(3, 1, 3, 1);
                            grid.SetFixedColumnCount(2);
                        },
                        false},
        InputMethodCase{"CurrentColumnHidden",
                        [](CCellGrid& grid) {
                            grid.SelectRange(3, 5, 3, 5);
                            grid.SetColumnWidth(5, 0); // a day the month does not have
                        },
                        false},
        InputMethodCase{"CurrentColumnShownAgain",
                        [](CCellGrid& grid) {
                            grid.SetColumnWidth(5, 0);
                            grid.SelectRange(3, 5, 3, 5);
                            grid.SetColumnWidth(5, 700);
                        },
                        true},
        InputMethodCase{"CurrentRowMadeAHeader",
                        [](CCellGrid& grid) {
                            grid.SelectRange(1, 5, 1, 5);
                            grid.SetFixedRowCount(2);
                        },
                        false}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Six pixels inside the right edge is the list button, which opens the popup directly.
TEST_F(ListGridTest, ListButtonOpensTheList) {
    const QRect cell = m_pGrid->GetCellRect(3, 4);
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, QPoint(cell.right() - 6, cell.center().y()));
    EXPECT_TRUE(ListPopup()->isVisible());
}

// A click on a row number, a locked name or a day's caption picks whole lines. Their first cell
// is current, for the cell menu and paste, but nothing typed goes into it: a name typed on a
// locked name once opened the list of day 1.
TEST_F(ListGridTest, LinesPickedByAHeaderTakeNoTyping) {
    // Where a header is clicked and the cell that becomes current: the first typed column 2 for a
    // row, row 1 for a caption.
    struct Header {
        const char* name;
        long row;
        long column;
        CCellGrid::CellPos current; // in the typed column 2 or the list column 4
    };
    const Header headers[] = {
        {"row number", 3, 0, {3, 2}}, {"locked name", 3, 1, {3, 2}}, {"day caption", 0, 4, {1, 4}}};
    // Seven ways an edit could start, each tried after each header click.
    const std::pair<const char*, std::function<void(ListGridTest&)>> typing[] = {
        {"a letter", [](ListGridTest& t) { t.Key(Qt::Key_A); }},
        {"Backspace", [](ListGridTest& t) { t.Key(Qt::Key_Backspace); }},
        {"F2", [](ListGridTest& t) { t.Key(Qt::Key_F2); }},
        {"Return", [](ListGridTest& t) { t.Key(Qt::Key_Return); }},
        {"Alt+Down", [](ListGridTest& t) { t.Key(Qt::Key_Down, Qt::AltModifier); }},
        {"Japanese input", [](ListGridTest& t) { CommitText(t.m_pGrid, QStringLiteral("山田")); }},
        {"the list button",
         [](ListGridTest& t) {
             const QRect cell = t.m_pGrid->GetCellRect(1, 4);
             QTest::mouseClick(t.m_pGrid, Qt::LeftButton, {},
                               QPoint(cell.right() - 6, cell.center().y()));
         }},
    };
    for (const Header& header : headers) {
        SCOPED_TRACE(header.name);
        for (const auto& [name, type] : typing) {
            SCOPED_TRACE(name);
            // Each try clicks the header again, so every way starts from the header's picked
            // lines.
            QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(header.row, header.column));
            ASSERT_EQ(m_pGrid->GetCurrentRow(), header.current.row);
            ASSERT_EQ(m_pGrid->GetCurrentColumn(), header.current.column);
            // TakesTyping and the input-method attribute are both off, so neither keys nor
            // Japanese input reach a cell.
            EXPECT_FALSE(m_pGrid->TakesTyping());
            EXPECT_FALSE(m_pGrid->testAttribute(Qt::WA_InputMethodEnabled));
            TakeEvents();
            type(*this);
            EXPECT_FALSE(m_pGrid->IsEditing());
            EXPECT_FALSE(ListPopup()->isVisible());
            for (const std::string& event : TakeEvents())
                EXPECT_NE(event.rfind("EditStarting", 0), 0u) << event;
        }
    }
    // Nothing typed landed in the current cells.
    EXPECT_EQ(m_pGrid->GetCellText(3, 2), "");
    EXPECT_EQ(m_pGrid->GetCellText(1, 4), "");

    // A cell reached from there by the keyboard, or clicked, is a cell again.
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(3, 1));
    // A Right arrow from the picked line makes the current cell a cell again, and B starts an
    // edit; a click on a plain cell after a caption does the same for the list.
    Key(Qt::Key_Right);
    Key(Qt::Key_B);
    EXPECT_TRUE(m_pGrid->IsEditing());
    EXPECT_EQ(Editor()->text(), "b");
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(0, 4));
    QTest::mouseClick(m_pGrid, Qt::LeftButton, {}, Center(5, 4));
    Key(Qt::Key_F2);
    EXPECT_TRUE(ListPopup()->isVisible());
}

// --- Key and mouse events ----------------------------------------------------------------------

struct KeyCase {
    // The code is the virtual-key code the grid reports and shift its mask, 1 for Shift, 2 for
    // Ctrl and 4 for Alt, so Ctrl+Alt is 6.
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    short code;
    short shift;
};
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyDownTest : public RosterGridTest, public testing::WithParamInterface<KeyCase> {};

// The hook zeroes the key so the grid acts on nothing: no edit opens, the current cell stays and
// the window's shortcuts stay untriggered.
TEST_P(KeyDownTest, ReportsTheVirtualKeyAndShiftMask) {
    Select(3, 4);
    onKeyDown = [](short* key, short) { *key = 0; }; // nothing else happens
    Key(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"KeyDown " + std::to_string(GetParam().code) +
                                                     " " + std::to_string(GetParam().shift)});
    EXPECT_FALSE(m_pGrid->IsEditing());
    EXPECT_EQ(m_pGrid->GetCurrentRow(), 3);
    EXPECT_EQ(m_pGrid->GetCurrentColumn(), 4);
    EXPECT_EQ(m_nShortcutsTriggered, 0) << "the window's shortcut did not take the key";
}

// The shifted digit ! is reported as the key of 1, 0x31; keypad 5 as 0x65, apart from the digit
// key; and Backtab as Tab, 0x09, with Shift.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    testing::Values(KeyCase{"Delete", Qt::Key_Delete, Qt::NoModifier, 0x2E, 0},
                    KeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier, 0x2E, 1},
                    KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier, 0x43, 2},
                    KeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier, 0x56, 2},
                    KeyCase{"CtrlShiftC", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 0x43,
                            3},
                    KeyCase{"CtrlAltV", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier, 0x56, 6},
                    KeyCase{"Left", Qt::Key_Left, Qt::NoModifier, 0x25, 0},
                    KeyCase{"Up", Qt::Key_Up, Qt::NoModifier, 0x26, 0},
                    KeyCase{"Right", Qt::Key_Right, Qt::NoModifier, 0x27, 0},
                    KeyCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, 0x28, 1},
                    KeyCase{"Return", Qt::Key_Return, Qt::NoModifier, 0x0D, 0},
                    KeyCase{"F2", Qt::Key_F2, Qt::NoModifier, 0x71, 0},
                    KeyCase{"Tab", Qt::Key_Tab, Qt::NoModifier, 0x09, 0},
                    KeyCase{"ShiftTab", Qt::Key_Backtab, Qt::ShiftModifier, 0x09, 1},
                    KeyCase{"LetterA", Qt::Key_A, Qt::NoModifier, 0x41, 0},
                    KeyCase{"ShiftedDigit", Qt::Key_Exclam, Qt::ShiftModifier, 0x31, 1},
                    KeyCase{"Keypad5", Qt::Key_5, Qt::KeypadModifier, 0x65, 0}),
    [](const auto& testInfo) { return testInfo.param.name; });

// With no hook zeroing them, Ctrl+C and Ctrl+V arrive as 67 and 86 with mask 2, and the window's
// Copy and Paste actions still never fire.
TEST_F(RosterGridTest, CopyAndPasteKeysReachTheGridNotTheWindowShortcuts) {
    Select(3, 4);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"KeyDown 67 2", "KeyDown 86 2"}));
    EXPECT_EQ(m_nShortcutsTriggered, 0);
}

// While the editor is open its keys stay in it, so Delete and Ctrl+C raise no KeyDown.
TEST_F(RosterGridTest, KeysInTheEditorRaiseNoKeyDown) {
    Select(3, 4);
    Key(Qt::Key_F2);
    TakeEvents();
    QTest::keyClick(Editor(), Qt::Key_Delete);
    QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(TakeEvents().empty());
}

// Tab moves along the row as in a spreadsheet; the keyboard focus stays in the grid.
class TabGridTest : public RosterGridTest {
protected:
    // Column 32, day 31, is hidden as in a 30-day month, so column 31 is the last shown day. The
    // finish hook steps down a row as the view does; ExpectCurrent still wants row 3, so a Tab
    // move is taken from the edited cell, not from where the hook left the current cell.
    void SetUp() override {
        RosterGridTest::SetUp();
        m_pGrid->SetColumnWidth(32, 0); // a month of 30 days
        // Hiding the grid during the set-up sent the focus elsewhere.
        m_pGrid->setFocus();
        ASSERT_TRUE(m_pGrid->hasFocus());
        onEditFinished = [this] { // the view's step down after an edit
            Select(m_pGrid->GetCurrentRow() + 1, m_pGrid->GetCurrentColumn());
        };
    }
    // A one-cell selection at (row, column), no editor open, and the focus in the grid.
    void ExpectCurrent(long row, long column) {
        EXPECT_EQ(
            std::vector<long>({m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn(),
                               m_pGrid->GetSelectionEndRow(), m_pGrid->GetSelectionEndColumn()}),
            std::vector<long>({row, column, row, column}));
        EXPECT_FALSE(m_pGrid->IsEditing());
        EXPECT_TRUE(m_pGrid->hasFocus());
    }
};

// A set-up step, the starting column on row 3, the direction, and the column the Tab must reach.
struct TabCase {
    const char* name;
    std::function<void(CCellGrid&)> prepare;
    long from;
    bool backwards; // Shift+Tab
    long to;
};
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}

class TabMoveTest : public TabGridTest, public testing::WithParamInterface<TabCase> {
public:
    // Shift+Tab is sent as Key_Backtab with Shift, as Qt delivers it.
    void PressTab(QWidget* target) {
        if (GetParam().backwards)
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(target, Qt::Key_Tab);
    }
};

// On the grid itself a Tab logs one KeyDown 9, with mask 1 when backwards.
TEST_P(TabMoveTest, OnTheGridMovesAlongTheRow) {
    GetParam().prepare(*m_pGrid);
    Select(3, GetParam().from);
    PressTab(m_pGrid);
    EXPECT_EQ(TakeEvents(),
              std::vector<std::string>{GetParam().backwards ? "KeyDown 9 1" : "KeyDown 9 0"});
    ExpectCurrent(3, GetParam().to);
}

// Typing X opens the editor; Tab commits "x" into the starting cell, then moves.
TEST_P(TabMoveTest, InACellEditorAcceptsThenMovesOnFromTheEditedCell) {
    GetParam().prepare(*m_pGrid);
    Select(3, GetParam().from);
    Key(Qt::Key_X);
    ASSERT_TRUE(m_pGrid->IsEditing());
    TakeEvents();
    PressTab(Editor());
    const std::string cell = "3 " + std::to_string(GetParam().from);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"EditCommitted " + cell, "EditFinished"}));
    EXPECT_EQ(m_pGrid->GetCellText(3, GetParam().from), "x");
    ExpectCurrent(3, GetParam().to);
}

// The starting column gets a two-entry list; Down picks b, and Tab commits it and closes the popup
// before moving.
TEST_P(TabMoveTest, InAListPicksThenMovesOnFromTheEditedCell) {
    GetParam().prepare(*m_pGrid);
    m_pGrid->SetColumnList(GetParam().from, "a|b");
    Select(3, GetParam().from);
    Key(Qt::Key_F2);
    ASSERT_TRUE(ListPopup()->isVisible());
    QTest::keyClick(ListPopup(), Qt::Key_Down);
    TakeEvents();
    PressTab(ListPopup());
    const std::string cell = "3 " + std::to_string(GetParam().from);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"EditCommitted " + cell, "EditFinished"}));
    EXPECT_EQ(m_pGrid->GetCellText(3, GetParam().from), "b");
    EXPECT_FALSE(ListPopup()->isVisible());
    ExpectCurrent(3, GetParam().to);
}

// Leaves the roster set-up as it is, with the names locked.
const std::function<void(CCellGrid&)> kRosterAsSetUp = [](CCellGrid&) {};
// One fixed column, which makes the names a column Tab can reach.
const std::function<void(CCellGrid&)> kNamesEditable = [](CCellGrid& grid) {
    grid.SetFixedColumnCount(1);
};

// A hidden column is stepped over, 5 to 7; Tab stays at column 31 when 32 is hidden and at column
// 2 when the names are locked; with names editable Shift+Tab reaches column 1 and stays there,
// column 0 being fixed.
INSTANTIATE_TEST_SUITE_P(
    Moves, TabMoveTest,
    testing::Values(TabCase{"Right", kRosterAsSetUp, 4, false, 5},
                    TabCase{"Left", kRosterAsSetUp, 5, true, 4},
                    TabCase{"OverAHiddenColumn", [](CCellGrid& grid) { grid.SetColumnWidth(6, 0); },
                            5, false, 7},
                    TabCase{"StaysAtTheLastShownDay", kRosterAsSetUp, 31, false, 31},
                    TabCase{"StaysOutOfTheLockedNames", kRosterAsSetUp, 2, true, 2},
                    TabCase{"IntoEditableNames", kNamesEditable, 2, true, 1},
                    TabCase{"StaysAtTheRowStart", kNamesEditable, 1, true, 1}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Tab moves from column 1 to 2; A opens an edit, and Tab from the editor commits it and moves to
// column 3 with the focus still in the grid.
TEST_F(TabGridTest, TabInADialogStaysInTheGrid) {
    QDialog dialog;
    auto* grid = new CCellGrid(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new QLineEdit;
    layout->addWidget(grid);
    layout->addWidget(edit);
    grid->SetRowCount(5);
    grid->SetColumnCount(4);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    grid->SelectRange(1, 1, 1, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_A);
    QTest::keyClick(grid->findChild<QLineEdit*>(), Qt::Key_Tab);
    EXPECT_EQ(grid->GetCellText(1, 2), "a");
    EXPECT_EQ(grid->GetCurrentColumn(), 3);
    EXPECT_TRUE(grid->hasFocus());

    // Ctrl+Tab is the way out, to the dialog's other controls; Shift+Tab there comes back.
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->GetCurrentColumn(), 3);
}

// The code is 1 for left, 2 for right and 4 for middle; shift is the same mask as for keys.
struct ButtonCase {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    short code;
    short shift;
};
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class MouseUpTest : public RosterGridTest, public testing::WithParamInterface<ButtonCase> {};

// The position is the click point in grid coordinates, cut to whole pixels.
TEST_P(MouseUpTest, ReportsButtonShiftAndPosition) {
    const QPoint point = Center(6, 7);
    QTest::mouseClick(m_pGrid, GetParam().button, GetParam().modifiers, point);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"MouseUp " + std::to_string(GetParam().code) +
                                                     " " + std::to_string(GetParam().shift) + " " +
                                                     std::to_string(point.x()) + " " +
                                                     std::to_string(point.y())});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MouseUpTest,
    testing::Values(ButtonCase{"Left", Qt::LeftButton, Qt::NoModifier, 1, 0},
                    ButtonCase{"Right", Qt::RightButton, Qt::NoModifier, 2, 0},
                    ButtonCase{"Middle", Qt::MiddleButton, Qt::NoModifier, 4, 0},
                    ButtonCase{"CtrlRight", Qt::RightButton, Qt::ControlModifier, 2, 2}),
    [](const auto& testInfo) { return testInfo.param.name; });

// A right click inside the selection keeps it; outside it, the clicked cell becomes the whole
// selection.
TEST_F(RosterGridTest, RightClickKeepsASelectionItFallsIn) {
    m_pGrid->SelectRange(2, 2, 6, 6);
    QTest::mouseClick(m_pGrid, Qt::RightButton, {}, Center(4, 4));
    EXPECT_EQ(m_pGrid->GetSelectionEndRow(), 6);
    QTest::mouseClick(m_pGrid, Qt::RightButton, {}, Center(9, 9));
    EXPECT_EQ(std::vector<long>({m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn(),
                                 m_pGrid->GetSelectionEndRow(), m_pGrid->GetSelectionEndColumn()}),
              std::vector<long>({9, 9, 9, 9}));
}

// --- SetSelectionText --------------------------------------------------------------------------

struct PasteCase {
    const char* name;
    long row, column, endRow, endColumn; // the selection
    std::string text;
    std::vector<std::string> expected; // rows 0 to 5 of the grid, cells joined by ","
    long hiddenColumn = -1;            // a column of width 0, as the days a month lacks
};
void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.name;
}

// Built on CellGridTest, so none of the roster set-up applies and the fixed row and column are the
// grid's own.
class SelectionTextTest : public CellGridTest, public testing::WithParamInterface<PasteCase> {
protected:
    // 6 x 5 cells, one fixed row and column marked "h", the other cells ".".
    void SetUp() override {
        CellGridTest::SetUp();
        m_pGrid->SetRowCount(6);
        m_pGrid->SetColumnCount(5);
        for (long row = 0; row < 6; ++row) {
            for (long column = 0; column < 5; ++column)
                m_pGrid->SetCellText(row, column, row == 0 || column == 0 ? "h" : ".");
        }
    }
    // Rows 0 to 5 with cells joined by commas, the form the cases' expected rows take.
    std::vector<std::string> Dump() const {
        std::vector<std::string> rows;
        for (long row = 0; row < 6; ++row) {
            std::string line;
            for (long column = 0; column < 5; ++column)
                line += (column ? "," : "") + m_pGrid->GetCellText(row, column);
            rows.push_back(line);
        }
        return rows;
    }
};

// The hidden column first, then the selection, then the text; SetSelectionText writes cells
// directly and raises no edit signal.
TEST_P(SelectionTextTest, SpreadsTheBlockFromTheTopLeftCell) {
    const PasteCase& c = GetParam();
    if (c.hiddenColumn >= 0)
        m_pGrid->SetColumnWidth(c.hiddenColumn, 0);
    m_pGrid->SelectRange(c.row, c.column, c.endRow, c.endColumn);
    m_pGrid->SetSelectionText(c.text);
    EXPECT_EQ(Dump(), c.expected);
    EXPECT_TRUE(TakeEvents().empty()) << "no edit events";
}

// A row the paste did not reach.
const std::string kUntouched = "h,.,.,.,.";

// Tabs split cells and \r, \n or \r\n rows, and one trailing break is dropped. A block larger than
// the selection is written whole and clipped at the grid's edge; it repeats only when the
// selection is a whole multiple of it, as 4 × 2 over 2 × 1, and is written once otherwise. A value
// for a hidden or fixed cell is dropped, not moved on: b is lost with column 2. Quoted cells turn
// inner tabs and breaks into spaces and "" into ", and lose a break that ends them; an unclosed
// quote is plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionTextTest,
    testing::Values(
        PasteCase{"BlockIntoASingleCell",
                  2,
                  2,
                  2,
                  2,
                  "a\tb\rc\td",
                  {"h,h,h,h,h", kUntouched, "h,.,a,b,.", "h,.,c,d,.", kUntouched, kUntouched}},
        PasteCase{"RowBreaksOfAllKinds",
                  1,
                  1,
                  1,
                  1,
                  "a\r\nb\nc\rd",
                  {"h,h,h,h,h", "h,a,.,.,.", "h,b,.,.,.", "h,c,.,.,.", "h,d,.,.,.", kUntouched}},
        PasteCase{"OneTrailingBreakIgnored",
                  1,
                  1,
                  1,
                  1,
                  "a\tb\r\n",
                  {"h,h,h,h,h", "h,a,b,.,.", kUntouched, kUntouched, kUntouched, kUntouched}},
        PasteCase{"OnlyOneTrailingBreakIgnored",
                  1,
                  1,
                  1,
                  1,
                  "a\n\n",
                  {"h,h,h,h,h", "h,a,.,.,.", "h,,.,.,.", kUntouched, kUntouched, kUntouched}},
        PasteCase{"RaggedRowsLeaveTheRestAlone",
                  1,
                  1,
                  1,
                  1,
                  "a\tb\tc\rd\r\te",
                  {"h,h,h,h,h", "h,a,b,c,.", "h,d,.,.,.", "h,,e,.,.", kUntouched, kUntouched}},
        PasteCase{"ClippedAtTheLastRowAndColumn",
                  4,
                  3,
                  4,
                  3,
                  "a\tb\tc\rd\te\tf\rg\th\ti",
                  {"h,h,h,h,h", kUntouched, kUntouched, kUntouched, "h,.,.,a,b", "h,.,.,d,e"}},
        PasteCase{"LargerThanTheSelectionWrittenWhole",
                  1,
                  1,
                  2,
                  2,
                  "a\tb\tc\rd\te\tf\rg\th\ti",
                  {"h,h,h,h,h", "h,a,b,c,.", "h,d,e,f,.", "h,g,h,i,.", kUntouched, kUntouched}},
        PasteCase{"RepeatedOverAWholeMultiple",
                  1,
                  1,
                  4,
                  2,
                  "x\ry",
                  {"h,h,h,h,h", "h,x,x,.,.", "h,y,y,.,.", "h,x,x,.,.", "h,y,y,.,.", kUntouched}},
        PasteCase{"OneCellFillsTheSelection",
                  3,
                  3,
                  1,
                  1,
                  "z",
                  {"h,h,h,h,h", "h,z,z,z,.", "h,z,z,z,.", "h,z,z,z,.", kUntouched, kUntouched}},
        PasteCase{"NoWholeMultipleWrittenOnce",
                  1,
                  1,
                  3,
                  3,
                  "a\tb\rc\td",
                  {"h,h,h,h,h", "h,a,b,.,.", "h,c,d,.,.", kUntouched, kUntouched, kUntouched}},
        PasteCase{"BackwardSelectionFromItsTopLeft",
                  3,
                  4,
                  2,
                  2,
                  "a\tb",
                  {"h,h,h,h,h", kUntouched, "h,.,a,b,.", kUntouched, kUntouched, kUntouched}},
        PasteCase{"NeverIntoAHiddenColumn",
                  1,
                  1,
                  1,
                  1,
                  "a\tb\tc",
                  {"h,h,h,h,h", "h,a,.,c,.", kUntouched, kUntouched, kUntouched, kUntouched},
                  2},
        PasteCase{"NeverIntoFixedCells",
                  0,
                  0,
                  0,
                  0,
                  "p\tq\rr\ts",
                  {"h,h,h,h,h", "h,s,.,.,.", kUntouched, kUntouched, kUntouched, kUntouched}},
        PasteCase{"QuotedCellsAsSpreadsheetsWriteThemOnOneLine",
                  1,
                  1,
                  1,
                  1,
                  "\"a\tb\"\t\"say \"\"hi\"\"\"\r\"two\r\nlines\"\tx\"y\"",
                  {"h,h,h,h,h", "h,a b,say \"hi\",.,.", "h,two lines,x\"y\",.,.", kUntouched,
                   kUntouched, kUntouched}},
        PasteCase{"LineBreakEndingAQuotedCellIsDropped",
                  1,
                  1,
                  1,
                  1,
                  "\"x\n\"\t\"y\r\n\r\n\"\t\"a\nb\n\"",
                  {"h,h,h,h,h", "h,x,y,a b,.", kUntouched, kUntouched, kUntouched, kUntouched}},
        PasteCase{"UnclosedQuoteIsPlainText",
                  1,
                  1,
                  1,
                  1,
                  "\"ab\tc",
                  {"h,h,h,h,h", "h,\"ab,c,.,.", kUntouched, kUntouched, kUntouched, kUntouched}},
        PasteCase{"EmptyCellsClear",
                  1,
                  1,
                  1,
                  1,
                  "\tb",
                  {"h,h,h,h,h", "h,,b,.,.", kUntouched, kUntouched, kUntouched, kUntouched}},
        PasteCase{"BytesKeptAsGiven",
                  1,
                  1,
                  1,
                  1,
                  "\x85\x40\t\xED\x40\t\x82",
                  {"h,h,h,h,h", "h,\x85\x40,\xED\x40,\x82,.", kUntouched, kUntouched, kUntouched,
                   kUntouched}}),
    [](const auto& testInfo) { return testInfo.param.name; });

// --- Shift-JIS bytes ---------------------------------------------------------------------------

struct BytesCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const BytesCase& c, std::ostream* out) {
    *out << c.name;
}

class CellBytesTest : public RosterGridTest, public testing::WithParamInterface<BytesCase> {};

// The assertion first proves the bytes do not survive decoding and encoding, so a pass shows the
// grid kept the originals. Accepting unchanged keeps them too; a real edit stores the encoding of
// the decoded text plus x.
TEST_P(CellBytesTest, ComeBackAsGivenUntilTheUserEditsTheCell) {
    const std::string& bytes = GetParam().bytes;
    ASSERT_NE(QtToSjis(SjisToQt(bytes)), bytes) << "decoding and encoding changes these bytes";
    m_pGrid->SetCellText(3, 4, bytes);
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), bytes);

    Select(3, 4);
    Key(Qt::Key_F2); // opened and accepted without a change
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), bytes);

    Key(Qt::Key_F2);
    EditorKey(Qt::Key_X);
    EditorKey(Qt::Key_Return);
    EXPECT_EQ(m_pGrid->GetCellText(3, 4), QtToSjis(SjisToQt(bytes) + "x")) << "edited";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CellBytesTest,
    testing::Values(BytesCase{"UndefinedPair", "A\x85\x40"}, BytesCase{"LoneLeadByte", "ab\x82"},
                    BytesCase{"InvalidByte", "\xFF\xA0"},
                    BytesCase{"NecSelectedIbmRow", "\xED\x40"}, // comes back as 0xFA 0x5C
                    BytesCase{"NecDuplicate", "\x87\x90"}),     // comes back as 0x81 0xE0
    [](const auto& testInfo) { return testInfo.param.name; });

// --- The duty table's grid ----------------------------------------------------------------------

class DutyGridTest : public CellGridTest {
protected:
    // The duty table dialog's grid: six columns, three of them 2000 twips wide, a list for column
    // 5 whose first entry is a space, and the blue line under row 40, with no fixed column count
    // set.
    void SetUp() override {
        CellGridTest::SetUp();
        m_pGrid->SetFontName(Sjis("ＭＳ ゴシック"));
        m_pGrid->SetColumnCount(6);
        m_pGrid->SetRowCount(81);
        m_pGrid->SetHeaderCaptions(
            Sjis("No.|略称|勤務名称|所定勤務|備考|印刷時のｺﾒﾝﾄに表示するﾍﾟｰｼﾞ番号"));
        for (long column = 2; column <= 4; ++column)
            m_pGrid->SetColumnWidth(column, 2000);
        for (long row = 1; row <= 80; ++row)
            m_pGrid->SetCellText(row, 0, QString::asprintf("%2ld", row).toStdString());
        m_pGrid->SetColumnAlignment(0, 7);
        m_pGrid->SetColumnList(5, " |1|2|1-2");
        m_pGrid->SetFixedRowCount(1);
        m_pGrid->SelectRange(40, 0, 40, 5);
        m_pGrid->SetRangeBorder(0x00FF0000, 0, 0, 0, 2, 0, 0);
        m_pGrid->SelectRange(0, 0, 0, 0);
        TakeEvents();
    }
};

TEST_F(DutyGridTest, DefaultsFitTheDialog) {
    // With no count set, only the row-number column is fixed and column 1 can be edited.
    EXPECT_EQ(m_pGrid->GetFixedColumnCount(), 1) << "the dialog sets none: row numbers only";
    const QString caption = QStringLiteral("印刷時のｺﾒﾝﾄに表示するﾍﾟｰｼﾞ番号");
    // Column 5 has no width set and is still wider than its long caption.
    EXPECT_GT(m_pGrid->GetCellRect(0, 5).width(), m_pGrid->fontMetrics().horizontalAdvance(caption))
        << "a column without a width fits its caption";
    m_pGrid->SelectRange(2, 1, 2, 1);
    Key(Qt::Key_F2);
    EXPECT_TRUE(m_pGrid->IsEditing()) << "abbreviations are typed";
}

// Up from 1 reaches the first entry, a space, which is stored as the space itself rather than as
// an empty text.
TEST_F(DutyGridTest, TheBlankEntryStoresASpace) {
    m_pGrid->SetCellText(2, 5, "1");
    m_pGrid->SelectRange(2, 5, 2, 5);
    Key(Qt::Key_F2);
    QTest::keyClick(ListPopup(), Qt::Key_Up);
    QTest::keyClick(ListPopup(), Qt::Key_Return);
    EXPECT_EQ(m_pGrid->GetCellText(2, 5), " ");
}

// --- Speed -------------------------------------------------------------------------------------

// Counts the grid's paint events.
class PaintCounter : public QObject {
public:
    // Paint events counted while the filter is installed.
    int paints = 0;
    // Returning false lets every Paint event still reach the grid.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// processEvents first delivers paints already pending. Every load call runs without returning to
// the event loop, so zero paints shows none of them paints at once; repaint() then paints exactly
// once. Each stage must stay under 50 ms.
TEST_F(RosterGridTest, LoadingARosterIsInstantAndPaintsOnceAfterwards) {
    PaintCounter counter;
    QCoreApplication::processEvents();
    m_pGrid->installEventFilter(&counter);
    QElapsedTimer timer;
    timer.start();
    const std::string code = Sjis("日勤");
    for (long row = 1; row <= 80; ++row) {
        m_pGrid->SetCellText(row, 1, Sjis("山田太郎"));
        for (long column = 2; column <= 32; ++column)
            m_pGrid->SetCellText(row, column, code);
    }
    for (long column = 2; column <= 32; ++column) {
        m_pGrid->SetCellText(0, column, Sjis(QString::asprintf("%ld(日)", column - 1).toUtf8()));
        // Columns 7, 14, 21 and 28, where column % 7 is 0, get the Sunday colour.
        m_pGrid->SetRangeProperty(6, 1, column, 80, column, column % 7 ? 0x00FFFFFF : 0x00C0C0FF);
    }
    m_pGrid->hide();
    // Columns 30 and 31 shown and 32 hidden, between hide and show as the set-up does.
    for (long column = 30; column <= 32; ++column)
        m_pGrid->SetColumnWidth(column, column == 32 ? 0 : 700);
    m_pGrid->show();
    for (long row = 1; row <= 80; ++row)
        ApplyRowUnderline(*m_pGrid, row, 32, row % 5 == 0);
    // Nanoseconds divided by 1000 give microseconds.
    const qint64 loadMicros = timer.nsecsElapsed() / 1000;
    EXPECT_EQ(counter.paints, 0) << "nothing painted while loading";

    timer.restart();
    m_pGrid->repaint();
    const qint64 paintMicros = timer.nsecsElapsed() / 1000;
    EXPECT_EQ(counter.paints, 1);
    m_pGrid->removeEventFilter(&counter);
    std::cout << "[ timing ] load 81x33 cells, colours, widths, underlines: " << loadMicros
              << " us; one full paint: " << paintMicros << " us\n";
    EXPECT_LT(loadMicros, 50000);
    EXPECT_LT(paintMicros, 50000);
}

} // namespace
