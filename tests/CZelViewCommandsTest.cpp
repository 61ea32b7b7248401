/*
 * Drives the roster view's cell and row commands through its cell menu, key and edit signals, and
 * checks the grid and the document record behind it. Each fixture lets a subclass prepare the
 * record, then runs the view's initial update, delivers posted messages and accepts the loaded
 * changes, so the modified-flag checks start from that point. The global copy spans, the clipboard
 * and a message recorder carry state from one command to the next within a test. The recorder also
 * answers the message boxes, so questions and refusals are checked by their text and box type.
 */
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/qt/VirtualKey.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class ViewCommands : public testing::Test {
protected:
    // The order matters. The record is prepared before OnInitialUpdate so the view loads it into
    // the grid. Posted messages are delivered so deferred work ends before the changes are
    // accepted.
    void SetUp() override {
        PrepareRecord(doc.m_record);
        view.OnInitialUpdate();
        DeliverPostedMessages();
        doc.AcceptLoadedChanges();
    }

    // Every row distinct down to its reserved bytes, so that a move shows in each of them; each
    // row's code in the duty table, so that it pastes.
    virtual void PrepareRecord(RosterRecord& record) {
        // Rows run from 1 to kStaffRows, while the record's array is 0-based, hence every row - 1.
        for (int row = 1; row <= kStaffRows; ++row) {
            SetStaffName(record, row, "n" + std::to_string(row));
            SetDayCode(record, row, 1, "d" + std::to_string(row));
            SetDuty(record, row, {"d" + std::to_string(row), "", "", "", ""});
            // Reserved byte 0 holds the row number. A row that moves carries bytes the grid never
            // shows, and the memcmp checks of the row tests catch that.
            record.staff[row - 1].reserved[0] = static_cast<std::uint8_t>(row);
        }
        // Row 5 gets the underline flag, so the row moves must carry that flag too.
        record.staff[4].underline = 1;
    }

    // Fires the cell menu's item by command id, as a user choosing it would.
    void Menu(UINT id) { TriggerCellMenu(view.CellMenu(), id); }
    CCellGrid& Grid() { return *view.Grid(); }
    RosterRecord& Record() { return doc.m_record; }
    // Takes 1-based row and day and indexes the 0-based arrays, so Day(10, 4) reads
    // staff[9].dayCode[3].
    std::string Day(int row, int day) {
        return FieldText(Record().staff[row - 1].dayCode[day - 1]);
    }

    // doc is declared before view because members are built in declaration order and the view is
    // handed doc's address.
    CZelDoc doc;
    CZelView view{&doc};
    MessageRecorder messages;
};

// No names and no codes, which come from the test alone; the duties a to z, 0 to 9 and 日, so
// that they paste.
class EmptyViewCommands : public ViewCommands {
protected:
    // Duty entries count from 1: a to z take entries 1 to 26, 0 to 9 take 27 to 36, and 日 takes
    // 37.
    void PrepareRecord(RosterRecord& record) override {
        int entry = 0;
        for (char code = 'a'; code <= 'z'; ++code)
            SetDuty(record, ++entry, {std::string(1, code), "", "", "", ""});
        for (char code = '0'; code <= '9'; ++code)
            SetDuty(record, ++entry, {std::string(1, code), "", "", "", ""});
        SetDuty(record, ++entry, {Sjis("日"), "", "", "", ""});
    }
};

TEST_F(EmptyViewCommands, CopyOfABlockGoesOutAsTabAndLfTextAndPastesFromASingleCell) {
    FillCells(Grid(), 3, 2, {{"a", "b", "c"}, {"d", "e", "日"}});
    Grid().SelectRange(3, 2, 4, 4);
    Menu(ID_COPY_CELLS);

    EXPECT_EQ(ClipboardText(), QStringLiteral("a\tb\tc\nd\te\t日"));
    // The spans are end minus start. Rows 3 to 4 give 1 and columns 2 to 4 give 2, and a copy
    // leaves the document unmodified.
    EXPECT_EQ(g_nCopyRowSpan, 1);
    EXPECT_EQ(g_nCopyColSpan, 2);
    EXPECT_FALSE(doc.IsModified());

    // A one-cell target widens to the copied spans, from (10, 5) to (11, 7).
    Grid().SelectRange(10, 5, 10, 5);
    Menu(ID_PASTE_CELLS);
    EXPECT_EQ(SelectionOf(Grid()), (Selection{10, 5, 11, 7}));
    EXPECT_EQ(CellUtf8(Grid(), 11, 7), "日");
    // Grid column 1 holds the name, so grid column c shows day c - 1. Column 5 is day 4.
    EXPECT_EQ(Day(10, 4), "a");
    EXPECT_EQ(Day(10, 6), "c");
    EXPECT_EQ(Day(11, 5), "e");
    // The grid shows UTF-8, but the record stores the Shift-JIS bytes of the same code.
    EXPECT_EQ(Day(11, 6), Sjis("日"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EmptyViewCommands, PasteIntoABlockKeepsTheBlock) {
    FillCells(Grid(), 1, 2, {{"a", "b"}});
    Grid().SelectRange(1, 2, 1, 3);
    Menu(ID_COPY_CELLS); // spans 0, 1
    struct Case {
        Selection selection;
        std::vector<std::vector<const char*>> days; // days 10 to 13 of rows 10 to 12
    };
    // Case one is 2 rows by 4 columns, the 1-by-2 block twice each way. Case two has 3 columns,
    // which is no multiple of 2, so only the top-left block lands. In both cases the selection
    // stays as chosen.
    const Case cases[] = {
        // Whole multiples of the block: repeated over the selection.
        {{10, 11, 11, 14}, {{"a", "b", "a", "b"}, {"a", "b", "a", "b"}, {"", "", "", ""}}},
        // Otherwise the block once, from the top-left cell.
        {{10, 11, 12, 13}, {{"a", "b", "", ""}, {"", "", "", ""}, {"", "", "", ""}}},
    };
    for (const Case& c : cases) {
        // The end column, 14 or 13, tells the two cases apart.
        SCOPED_TRACE(c.selection.endColumn);
        Grid().SelectRange(10, 11, 12, 14);
        // The area is cleared so the first case's paste cannot show in the second. A delete also
        // sets the spans to its own block.
        Menu(ID_DELETE_CELLS);
        Grid().SelectRange(1, 2, 1, 3);
        // This copy restores the 0, 1 spans that the delete just replaced.
        Menu(ID_COPY_CELLS);
        const Selection& s = c.selection;
        Grid().SelectRange(s.row, s.column, s.endRow, s.endColumn);
        Menu(ID_PASTE_CELLS);
        EXPECT_EQ(SelectionOf(Grid()), s);
        for (int row = 10; row <= 12; ++row) {
            for (int day = 10; day <= 13; ++day)
                EXPECT_EQ(Day(row, day), c.days[row - 10][day - 10]) << row << "/" << day;
        }
    }
}

TEST_F(EmptyViewCommands, BlockFromAnotherProgramPastesBeforeAnyCopy) {
    // Spans of -1 mean no copy has happened yet, so the paste must go by the clipboard's own
    // shape.
    ASSERT_EQ(g_nCopyRowSpan, -1);
    // The trailing line break ends the second row without starting a third. The single cell at (1,
    // 2) therefore grows to 2 rows by 2 columns.
    PutOnClipboard(QStringLiteral("x\ty\nz\tw\n"));
    Grid().SelectRange(1, 2, 1, 2);
    Menu(ID_PASTE_CELLS);
    EXPECT_EQ(SelectionOf(Grid()), (Selection{1, 2, 2, 3}));
    EXPECT_EQ(Day(1, 1), "x");
    EXPECT_EQ(Day(1, 2), "y");
    EXPECT_EQ(Day(2, 1), "z");
    EXPECT_EQ(Day(2, 2), "w");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EmptyViewCommands, ASelectionIsTheSameBlockFromEachCorner) {
    const Selection corners[] = {
        {3, 2, 4, 4}, // from the top left
        {4, 4, 3, 2}, // from the bottom right
        {4, 2, 3, 4}, // from the bottom left
        {3, 4, 4, 2}, // from the top right
    };
    for (const Selection& s : corners) {
        SCOPED_TRACE(testing::Message() << s.row << "," << s.column);
        FillCells(Grid(), 3, 2, {{"a", "b", "c"}, {"d", "e", "f"}});
        // The record is brought in step with the filled grid, so the delete and cut below have
        // record bytes to clear.
        view.StoreAllCells();
        Grid().SelectRange(s.row, s.column, s.endRow, s.endColumn);
        // Whichever corner the selection began at, the copy reads the block top-left first.
        Menu(ID_COPY_CELLS);
        EXPECT_EQ(ClipboardText(), QStringLiteral("a\tb\tc\nd\te\tf"));
        EXPECT_EQ(g_nCopyRowSpan, 1);
        EXPECT_EQ(g_nCopyColSpan, 2);

        Menu(ID_DELETE_CELLS);
        EXPECT_EQ(Day(3, 1), "");
        EXPECT_EQ(Day(4, 3), "");

        FillCells(Grid(), 3, 2, {{"a", "b", "c"}, {"d", "e", "f"}});
        view.StoreAllCells();
        // Something else goes on the clipboard first, so the cut must replace it.
        PutOnClipboard(QStringLiteral("before"));
        Menu(ID_CUT_CELLS);
        EXPECT_EQ(ClipboardText(), QStringLiteral("a\tb\tc\nd\te\tf"));
        EXPECT_EQ(Day(3, 2), "");
        EXPECT_EQ(Day(4, 2), "");

        // The block's top-left cell takes a paste, whichever corner the selection began at.
        PutOnClipboard(QStringLiteral("p\tq\nr\ts\tt"));
        // The cut leaves the 2-by-3 block selected. The t, third cell of the second line, lands at
        // grid column 4, which is day 3 of row 4.
        Menu(ID_PASTE_CELLS);
        EXPECT_EQ(Day(3, 1), "p");
        EXPECT_EQ(Day(3, 2), "q");
        EXPECT_EQ(Day(4, 3), "t");
    }
}

TEST_F(EmptyViewCommands, DeleteAndCutClearTheBlockAndSetTheSpans) {
    for (UINT id : {ID_DELETE_CELLS, ID_CUT_CELLS}) {
        SCOPED_TRACE(id);
        FillCells(Grid(), 2, 3, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
        view.StoreAllCells();
        doc.AcceptLoadedChanges();
        PutOnClipboard(QStringLiteral("before"));

        Grid().SelectRange(2, 3, 4, 4);
        Menu(id);
        // Delete and cut set the spans as a copy would: rows 2 to 4 give 2, and columns 3 to 4
        // give 1.
        EXPECT_EQ(g_nCopyRowSpan, 2);
        EXPECT_EQ(g_nCopyColSpan, 1);
        // Only the cut writes the clipboard. The delete leaves "before" there.
        EXPECT_EQ(ClipboardText(), id == ID_CUT_CELLS ? QStringLiteral("a\tb\nc\td\ne\tf")
                                                      : QStringLiteral("before"));
        for (long row = 2; row <= 4; ++row) {
            // Grid column 4 is day 3, so the grid and the record are both checked for the same
            // cell.
            EXPECT_EQ(Grid().GetCellText(row, 4), "");
            EXPECT_EQ(Day(static_cast<int>(row), 3), "");
        }
        EXPECT_TRUE(doc.IsModified());

        // A later paste into one cell takes the size of the clipboard's block.
        PutOnClipboard(QStringLiteral("1\t2\r3\t4\r5\t6"));
        Grid().SelectRange(20, 10, 20, 10);
        Menu(ID_PASTE_CELLS);
        EXPECT_EQ(SelectionOf(Grid()), (Selection{20, 10, 22, 11}));
        EXPECT_EQ(Day(22, 10), "6");
    }
}

TEST_F(ViewCommands, DeleteAndCutLeaveCaptionsRowNumbersAndLockedNames) {
    // The header texts are read from the grid as set-up left them, so the check does not depend on
    // their wording.
    const std::string corner = Grid().GetCellText(0, 0);
    const std::string caption = Grid().GetCellText(0, 2);
    for (UINT id : {ID_DELETE_CELLS, ID_CUT_CELLS}) {
        SCOPED_TRACE(id);
        Grid().SelectRange(0, 0, 0, 0); // where set-up and the row commands leave it
        // A command on the corner cell alone is run first.
        Menu(id);
        // This block covers the caption row, the row-number column and the name column, and
        // reaches day 1 of rows 1 and 2.
        Grid().SelectRange(0, 0, 2, 2);
        Menu(id);
        EXPECT_EQ(Grid().GetCellText(0, 0), corner);
        EXPECT_EQ(Grid().GetCellText(0, 2), caption);
        EXPECT_EQ(Grid().GetCellText(2, 0), " 2");
        // The name column was never opened with OnPersonColumnSetting here, so the name stays in
        // the grid and in the record.
        EXPECT_EQ(Grid().GetCellText(2, 1), "n2");
        EXPECT_EQ(FieldText(Record().staff[1].name), "n2");
        // Day 1 of row 2 is grid column 2, inside the block, so it is cleared while its neighbours
        // to the left stay.
        EXPECT_EQ(Day(2, 1), "");
    }
}

TEST_F(ViewCommands, PasteWithNothingOnTheClipboardChangesNothing) {
    Grid().SelectRange(1, 1, 2, 3);
    // Spans of 1, 2 are left from this copy, so a target that widened would show it.
    Menu(ID_COPY_CELLS); // spans 1, 2
    const RosterRecord before = Record();
    const std::vector<std::string> cells = AllCellTexts(Grid());
    for (const NothingToPaste& clipboard : NothingToPasteCases()) {
        // Both a single cell and a 2-by-2 block are tried as targets.
        for (const Selection& selection : {Selection{3, 1, 3, 1}, Selection{3, 1, 4, 2}}) {
            SCOPED_TRACE(std::string(clipboard.name) + " into " +
                         std::to_string(selection.endRow - selection.row + 1) + " rows");
            clipboard.put();
            messages.Clear();
            Grid().SelectRange(selection.row, selection.column, selection.endRow,
                               selection.endColumn);
            Menu(ID_PASTE_CELLS);
            // No widening happens either: the selection stays exactly as chosen.
            EXPECT_EQ(SelectionOf(Grid()), selection);
            EXPECT_EQ(AllCellTexts(Grid()), cells);
            // FirstDifference returns -1 when the two records match byte for byte.
            EXPECT_EQ(FirstDifference(before, Record()), -1);
            EXPECT_FALSE(doc.IsModified());
            // Only the cases the helper marks as refused show a message, one exclamation box with
            // OK. The other cases stay silent.
            ASSERT_EQ(messages.Messages().size(), clipboard.refused ? 1u : 0u);
            if (clipboard.refused) {
                EXPECT_EQ(messages.Messages()[0].text, kClipboardTooLarge);
                EXPECT_EQ(messages.Messages()[0].type, UINT{MB_OK | MB_ICONEXCLAMATION});
            }
        }
    }
}

TEST_F(EmptyViewCommands, PasteWideningStopsAtTheGridsEdge) {
    FillCells(Grid(), 1, 2, {{"a", "b", "c"}, {"d", "e", "f"}});
    Grid().SelectRange(1, 2, 2, 4);
    Menu(ID_COPY_CELLS);

    // Row 80 is the last row and column 32 the last column. Of the 2-by-3 block, only a and b
    // land, at days 30 and 31.
    Grid().SelectRange(80, 31, 80, 31);
    Menu(ID_PASTE_CELLS);
    EXPECT_EQ(SelectionOf(Grid()), (Selection{80, 31, 80, 32}));
    EXPECT_EQ(Day(80, 30), "a");
    EXPECT_EQ(Day(80, 31), "b");
    // Nothing spills onto the row above to make room.
    EXPECT_EQ(Day(79, 30), "");
}

// Once the user has agreed to the cut (see CheckedPaste).
TEST_F(EmptyViewCommands, PastedNameIsCutToItsFieldOnAWholeCharacter) {
    // Opens the name column to pastes.
    view.OnPersonColumnSetting();
    Grid().SelectRange(1, 1, 1, 1);
    // The 0, 0 spans leave the clipboard's shape to decide the block.
    Menu(ID_COPY_CELLS); // spans 0, 0

    // 11 bytes of name: the fifth double-byte character would end past byte 10.
    PutOnClipboard(QStringLiteral("山田花子様x\t日\r😀"));
    Menu(ID_PASTE_CELLS);
    EXPECT_EQ(FieldText(Record().staff[0].name), Sjis("山田花子様"));
    // The grid shows the cut name, not the text that was pasted.
    EXPECT_EQ(CellUtf8(Grid(), 1, 1), "山田花子様");
    EXPECT_EQ(FieldText(Record().staff[0].dayCode[0]), Sjis("日"));
    // No Shift-JIS form: a question mark.
    EXPECT_EQ(FieldText(Record().staff[1].name), "?");
}

// The texts cover line-feed rows, carriage-return-line-feed rows and quoted cells, and all three
// paste the same 2-by-2 block.
TEST_F(EmptyViewCommands, SpreadsheetTextPastesCellForCell) {
    const QString texts[] = {
        QStringLiteral("a\tb\nc\td\n"),
        QStringLiteral("a\tb\r\nc\td\r\n"),
        QStringLiteral("\"a\"\tb\nc\t\"d\"\n"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Grid().SelectRange(5, 5, 5, 5);
        // Clearing the cell before each text also leaves a single cell selected for the paste.
        Menu(ID_DELETE_CELLS);
        PutOnClipboard(text);
        Menu(ID_PASTE_CELLS);
        EXPECT_EQ(Day(5, 4), "a");
        EXPECT_EQ(Day(5, 5), "b");
        EXPECT_EQ(Day(6, 4), "c");
        EXPECT_EQ(Day(6, 5), "d");
        // The trailing row break adds no third row.
        EXPECT_EQ(Day(7, 4), "");
    }
}

TEST_F(EmptyViewCommands, NoFieldTakesATabOrRowBreakFromTheClipboard) {
    view.OnPersonColumnSetting();
    // A tab inside quotes becomes a space. A CR-LF pair inside quotes becomes one space, and a
    // lone LF or a lone CR each becomes a space.
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("\"x\ty\"\tz\n"), "x y"},
        {QStringLiteral("\"x\r\ny\"\tz\n"), "x y"},
        {QStringLiteral("\"x\ny\rw\"\tz"), "x y w"},
    };
    for (const auto& [text, name] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Clears the name and day 1 of row 5 before each case, then pastes from the name cell.
        Grid().SelectRange(5, 1, 5, 2);
        Menu(ID_DELETE_CELLS);
        PutOnClipboard(text);
        Grid().SelectRange(5, 1, 5, 1);
        Menu(ID_PASTE_CELLS);
        // staff[4] is row 5.
        EXPECT_EQ(FieldText(Record().staff[4].name), name);
        EXPECT_EQ(Day(5, 1), "z");
    }
}

// February 2027 with the duties 日 and 夜, names unlocked: what a block from a spreadsheet meets.
class CheckedPaste : public ViewCommands {
protected:
    void PrepareRecord(RosterRecord& record) override {
        StoreFieldText(record.dateText, "07EB0201");
        // Duty entry 1 holds the code 日 and entry 2 holds 夜. These are the only codes a paste in
        // this fixture accepts.
        SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
    }
    void SetUp() override {
        ViewCommands::SetUp();
        // The base set-up runs first, so the name column is opened only after the record is loaded
        // and accepted.
        view.OnPersonColumnSetting();
    }

    std::string Bytes() const {
        // Compares the raw record, so a No answer must leave every byte, padding included, as it
        // was.
        return std::string(reinterpret_cast<const char*>(&doc.m_record), sizeof doc.m_record);
    }
};

// Everything that cannot go in as it is, in one message before anything changes: いいえ keeps
// the roster, はい pastes what fits (names cut, known codes) and leaves the rest as it was.
TEST_F(CheckedPaste, ListsEveryProblemFirstAndPastesWhatFitsOnYes) {
    struct Case {
        const char* what;
        Selection at;
        QString block;
        std::vector<std::string> lines; // of the message, between its first and last part
        std::vector<std::pair<std::pair<int, int>, std::string>> pasted; // (row, day): code
    };
    // In case one, X and 夜勤明け are no duty codes, so their cells stay empty, and the quoted 夜 loses
    // its line break. Case two's five rows from 77 leave one cell below row 80. Case three starts
    // at grid column 28, which is day 27, so days 29 and 30 fall outside the 28 days of the month
    // and make two cells.
    const Case cases[] = {
        {"codes and a long name",
         {1, 1, 1, 1},
         QStringLiteral("山田花子様x\t日\tX\n佐藤\t夜勤明け\t\"夜\n\""),
         {"1行目: 担当者名「山田花子様x」は11バイトです。「山田花子様」に切り詰めます。",
          "1行目 2日: 勤務名称にない記号「X」は貼り付けません。",
          "2行目 1日: 勤務名称にない記号「夜勤明け」は貼り付けません。"},
         {{{1, 1}, "日"}, {{1, 2}, ""}, {{2, 1}, ""}, {{2, 2}, "夜"}}},
        {"rows past 80",
         {77, 2, 77, 2},
         QStringLiteral("日\n日\n日\n日\n夜"),
         {"1個のセルは表の外にはみ出すため貼り付けません。"},
         {{{77, 1}, "日"}, {{80, 1}, "日"}}},
        {"days past the month",
         {5, 28, 5, 28},
         QStringLiteral("日\t夜\t日\t夜"),
         {"2個のセルは表の外にはみ出すため貼り付けません。"},
         {{{5, 27}, "日"}, {{5, 28}, "夜"}, {{5, 29}, ""}}},
    };
    for (const Case& c : cases) {
        // No runs before Yes for each case, so the No check sees the record before that case's
        // paste.
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(testing::Message() << c.what << (answer == IDYES ? ", yes" : ", no"));
            const std::string before = Bytes();
            messages.Clear();
            // The recorder gives this answer to the question box.
            messages.Answer(answer);
            PutOnClipboard(c.block);
            Grid().SelectRange(c.at.row, c.at.column, c.at.endRow, c.at.endColumn);
            Menu(ID_PASTE_CELLS);
            ASSERT_EQ(messages.Messages().size(), 1u);
            std::string listed;
            for (const std::string& line : c.lines)
                listed += line + "\n";
            const std::string& text = messages.Messages()[0].text;
            // The listed lines must stand together with a blank line before them and a line break
            // plus blank line after them.
            EXPECT_NE(text.find("\n\n" + listed + "\n"), std::string::npos) << text;
            EXPECT_EQ(messages.Messages()[0].type, UINT{MB_YESNO | MB_ICONQUESTION});
            if (answer == IDNO) {
                EXPECT_EQ(Bytes(), before);
                continue;
            }
            for (const auto& [cell, code] : c.pasted)
                EXPECT_EQ(Day(cell.first, cell.second), Sjis(code))
                    << cell.first << "/" << cell.second;
        }
    }
    // Case one's Yes wrote these names, and the later cases never touch the name cells of rows 1
    // and 2.
    EXPECT_EQ(FieldText(Record().staff[0].name), Sjis("山田花子様"));
    EXPECT_EQ(FieldText(Record().staff[1].name), Sjis("佐藤"));
}

TEST_F(CheckedPaste, ABlockThatFitsPastesWithoutAWord) {
    PutOnClipboard(QStringLiteral("日\t\"夜\r\n\"\t \n"));
    Grid().SelectRange(3, 2, 3, 2);
    short key = 'V';
    // Ctrl+V through the grid's key signal pastes just as the menu item does.
    emit Grid().KeyDown(&key, CTRL_MASK);
    // Every cell fits, so no question is asked.
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Day(3, 1), Sjis("日"));
    EXPECT_EQ(Day(3, 2), Sjis("夜")) << "the line break ending the quoted cell is dropped";
    EXPECT_EQ(Day(3, 3), "") << "a space is no code";
    EXPECT_TRUE(doc.IsModified());
}

// A row named gets its staff id with the name, in the same step; a rename keeps it.
TEST_F(EmptyViewCommands, ANamedRowGetsAStaffIdThatARenameKeeps) {
    view.OnPersonColumnSetting();
    // The lambda repeats a user's edit in order: start, new text, commit, finish.
    const auto typeName = [this](const char* name) {
        BOOL cancel = FALSE;
        emit Grid().EditStarting(2, 1, &cancel);
        Grid().SetCellText(2, 1, name);
        emit Grid().EditCommitted(2, 1);
        emit Grid().EditFinished();
    };
    // staff[1] is row 2, the row the lambda types into.
    EXPECT_TRUE(doc.m_plan.staff[1].id.empty());
    typeName("Yamada");
    const std::string id = doc.m_plan.staff[1].id;
    EXPECT_FALSE(id.empty());
    typeName("Yamada H");
    EXPECT_EQ(doc.m_plan.staff[1].id, id);
    view.OnEditUndo();
    // The first undo takes back the rename and the second takes back the naming.
    view.OnEditUndo();
    EXPECT_TRUE(doc.m_plan.staff[1].id.empty()) << "undone with the name";
    // Both undone, the document is back at its loaded, unmodified state.
    EXPECT_FALSE(doc.IsModified());
}

// Names of 11 bytes and codes of 5, without terminators, as older files hold them.
class UnterminatedViewCommands : public ViewCommands {
protected:
    void PrepareRecord(RosterRecord& record) override {
        FillWithoutTerminators(record);
        // Entry 1's code P gives the paste a code it accepts.
        SetDuty(record, 1, {"P", "", "", "", ""}); // a code to paste
    }
};

TEST_F(UnterminatedViewCommands, OneCellCommandRewritesOnlyThatCell) {
    const RosterRecord before = Record();
    const std::pair<UINT, const char*> cases[] = {
        {ID_PASTE_CELLS, "P"}, {ID_CUT_CELLS, ""}, {ID_DELETE_CELLS, ""}};
    for (const auto& [id, stored] : cases) {
        SCOPED_TRACE(id);
        // Each case starts from the same record, and the grid is reloaded to match it.
        Record() = before;
        view.LoadStaffRows();
        // Row 5, grid column 10, is day 9, which is dayCode[8].
        Grid().SelectRange(5, 10, 5, 10);
        Menu(ID_COPY_CELLS); // spans 0, 0
        // The clipboard holds the text that cell should end up with.
        PutOnClipboard(QString::fromLatin1(stored));
        Menu(id);

        RosterRecord expected = before;
        // Only that one day code may change. The unterminated neighbours on either side must keep
        // every byte.
        StoreFieldText(expected.staff[4].dayCode[8], stored);
        EXPECT_EQ(FirstDifference(expected, Record()), -1);
        EXPECT_EQ(Grid().GetCellText(5, 2), FieldText(before.staff[4].dayCode[0]));
        // The name cell is checked against the whole unterminated field.
        EXPECT_EQ(Grid().GetCellText(5, 1), FieldText(before.staff[4].name))
            << "the grid keeps all 11 bytes";
    }
}

struct UnderlineCase {
    const char* name;
    long row;
    std::uint8_t flagBefore;
    int answer;
    const char* message;
    UINT type;
    std::uint8_t flagAfter;
};

class ViewUnderline : public ViewCommands, public testing::WithParamInterface<UnderlineCase> {};

TEST_P(ViewUnderline, AsksRefusesAndToggles) {
    const UnderlineCase& c = GetParam();
    // Row 0 is the caption row. No staff row exists there, so no flag is set.
    if (c.row >= 1)
        Record().staff[c.row - 1].underline = c.flagBefore;
    doc.AcceptLoadedChanges();
    Grid().SelectRange(c.row, 3, c.row, 3);
    messages.Answer(c.answer);
    Menu(ID_UNDERLINE);

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.message);
    EXPECT_EQ(messages.Messages()[0].type, c.type);
    // The flag changes only on a Yes answer, and only then is the document modified.
    const bool changed = c.flagAfter != c.flagBefore;
    if (c.row >= 1) {
        EXPECT_EQ(Record().staff[c.row - 1].underline, c.flagAfter);
    }
    EXPECT_EQ(doc.IsModified(), changed);
    if (changed) {
        // After a change the selection goes back to the corner cell, (0, 0).
        EXPECT_EQ(SelectionOf(Grid()), (Selection{0, 0, 0, 0}));
    }
}

constexpr UINT kRefusal = MB_OK | MB_ICONINFORMATION;
constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;

// Row 40 is refused. Row 7 gains the flag only on Yes, and row 80 loses it only on Yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewUnderline,
    testing::Values(
        UnderlineCase{"NoRow", 0, 0, IDOK, "設定する行を選択してください。", kRefusal, 0},
        UnderlineCase{"Row40", 40, 0, IDOK, "No.40には下線は設定できません。", kRefusal, 0},
        UnderlineCase{"AddYes", 7, 0, IDYES, "No.7に下線をつけます。よろしいですか？", kQuestion,
                      1},
        UnderlineCase{"AddNo", 7, 0, IDNO, "No.7に下線をつけます。よろしいですか？", kQuestion, 0},
        UnderlineCase{"RemoveYes", 80, 1, IDYES, "No.80の下線を削除します。よろしいですか？",
                      kQuestion, 0},
        UnderlineCase{"RemoveNo", 80, 1, IDNO, "No.80の下線を削除します。よろしいですか？",
                      kQuestion, 1}),
    [](const testing::TestParamInfo<UnderlineCase>& param) {
        return std::string(param.param.name);
    });

// Set-up leaves the corner cell selected, which is no staff row, so each row command refuses.
TEST_F(ViewCommands, RowCommandsRightAfterSetUpAskForARow) {
    const std::pair<UINT, const char*> cases[] = {
        {ID_UNDERLINE, "設定する行を選択してください。"},
        {ID_DELETE_ROW, "削除する行を選択してください。"},
        {ID_INSERT_ROW, "挿入する行を選択してください。"},
    };
    const RosterRecord before = Record();
    for (const auto& [id, text] : cases) {
        messages.Clear();
        Menu(id);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, text);
        EXPECT_EQ(messages.Messages()[0].type, kRefusal);
    }
    // Refusals leave the whole record untouched.
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
}

struct RowCase {
    UINT id;
    int row;
    const char* question;
};

class ViewRowCommand : public ViewCommands, public testing::WithParamInterface<RowCase> {};

// Where each old row ends up: the row number it came from, 0 for a cleared row.
int SourceRow(const RowCase& c, int row) {
    if (c.id == ID_DELETE_ROW)
        return row < c.row ? row : row == kStaffRows ? 0 : row + 1;
    return row < c.row ? row : row == c.row ? 0 : row - 1;
}

TEST_P(ViewRowCommand, MovesWholeRowsAndReloadsTheGrid) {
    const RowCase& c = GetParam();
    const RosterRecord before = Record();
    const RosterPlan planBefore = doc.m_plan;
    Grid().SelectRange(c.row, 4, c.row, 4);
    Menu(c.id);

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, c.question);
    EXPECT_EQ(messages.Messages()[0].type, kQuestion);
    // A zeroed row is what every cleared row must match byte for byte.
    const StaffRow zero{};
    for (int row = 1; row <= kStaffRows; ++row) {
        SCOPED_TRACE(row);
        const int source = SourceRow(c, row);
        const StaffRow& expected = source == 0 ? zero : before.staff[source - 1];
        // The memcmp covers the reserved bytes and the underline flag too, so a partial move fails
        // here.
        EXPECT_EQ(std::memcmp(&Record().staff[row - 1], &expected, sizeof expected), 0);
        // The grid is reloaded, so it shows each moved name.
        EXPECT_EQ(Grid().GetCellText(row, 1), FieldText(expected.name));
        EXPECT_EQ(doc.m_plan.staff[row - 1].id, source == 0 ? "" : planBefore.staff[source - 1].id)
            << "the staff id moves too";
    }
    // Row commands must not touch the duty table.
    EXPECT_EQ(std::memcmp(&before.duty, &Record().duty, sizeof before.duty), 0);
    // After a row command the selection goes back to the corner cell.
    EXPECT_EQ(SelectionOf(Grid()), (Selection{0, 0, 0, 0}));
    EXPECT_TRUE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ViewRowCommand,
    testing::Values(RowCase{ID_DELETE_ROW, 1, "No.1行を削除します。よろしいですか？"},
                    RowCase{ID_DELETE_ROW, 40, "No.40行を削除します。よろしいですか？"},
                    RowCase{ID_DELETE_ROW, 80, "No.80行を削除します。よろしいですか？"},
                    RowCase{ID_INSERT_ROW, 1,
                            "No.1に行を挿入します。最終行は削除されます。\nよろしいですか？"},
                    RowCase{ID_INSERT_ROW, 40,
                            "No.40に行を挿入します。最終行は削除されます。\nよろしいですか？"},
                    RowCase{ID_INSERT_ROW, 80,
                            "No.80に行を挿入します。最終行は削除されます。\nよろしいですか？"}),
    [](const testing::TestParamInfo<RowCase>& param) {
        return (param.param.id == ID_DELETE_ROW ? "Delete" : "Insert") +
               std::to_string(param.param.row);
    });

TEST_F(ViewCommands, DeclinedRowCommandChangesNothing) {
    const RosterRecord before = Record();
    for (UINT id : {ID_DELETE_ROW, ID_INSERT_ROW}) {
        Grid().SelectRange(3, 2, 3, 2);
        // The answer is set before each command, so both questions are declined.
        messages.Answer(IDNO);
        Menu(id);
    }
    EXPECT_EQ(std::memcmp(&before, &Record(), sizeof before), 0);
    // Nothing happened, so the selection stays where it was chosen.
    EXPECT_EQ(SelectionOf(Grid()), (Selection{3, 2, 3, 2}));
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
