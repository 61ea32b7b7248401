/*
 * Drives CDutyNameDlg over a filled RosterRecord. Its grid shows captions on row 0 and entries 1
 * to 80 on the rows below. Cell commands change only the grid, while a save, accept or row command
 * writes to the record. DutyDialog checks the dialog on its own against a byte copy taken at
 * setup. ViewDutyDialog opens the dialog through the view's command and acts on it from a
 * zero-delay timer while it runs modally. MessageRecorder captures each message box so its text
 * and button type can be checked.
 */
#include "dialogs/CDutyNameDlg.h"
#include "res/Resource.h"
#include "controls/CCaptionCombo.h"
#include "doc/CZelDoc.h"
#include "platform/qt/PostedMessage.h"
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "GridToolTip.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A yes/no question is asked before an underline is added or removed, and an OK-only notice is
// shown when a row command has no usable row.
constexpr UINT kQuestion = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kRefusal = MB_OK | MB_ICONINFORMATION;

// Every entry distinct in all six columns, with bytes after some terminators.
void FillDutyTable(RosterRecord& record) {
    // Entry n gets a<n>, a name ending in n, w<n>, r<n> and a print page of 1 for odd n or 2 for
    // even n. Every third entry starts underlined.
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const std::string n = std::to_string(entry);
        SetDuty(record, entry,
                {"a" + n, Sjis("勤務") + n, "w" + n, "r" + n, entry % 2 ? "1" : "2"});
        record.duty.underline[entry - 1] = entry % 3 == 0 ? 1 : 0;
    }
    // A byte after entry 6's name terminator, which any save that rewrote whole fields would
    // disturb.
    record.duty.name[5][18] = 'j';
    record.duty.underline[39] = 1; // moved there by row commands: kept, not drawn
}

// The six columns of one entry as bytes.
std::string EntryBytes(const DutyTable& duty, int entry) {
    // Takes whole fields, bytes after terminators included, plus the underline flag as one byte.
    // The result has the same length as the zero string in the row command test, so any stray byte
    // shows in a comparison.
    const std::size_t i = static_cast<std::size_t>(entry - 1);
    std::string bytes(duty.abbrev[i], sizeof duty.abbrev[i]);
    bytes.append(duty.name[i], sizeof duty.name[i]);
    bytes.append(duty.work[i], sizeof duty.work[i]);
    bytes.append(duty.remarks[i], sizeof duty.remarks[i]);
    bytes.append(duty.printPage[i], sizeof duty.printPage[i]);
    bytes += static_cast<char>(duty.underline[i]);
    return bytes;
}

class DutyDialog : public testing::Test {
protected:
    void SetUp() override {
        // As at the program's start: no walk yet.
        g_nCopyRowSpan = -1;
        g_nCopyColSpan = -1;
        // before is copied ahead of the dialog's construction, so RecordUnchanged shows whether
        // the dialog wrote anything at all.
        FillDutyTable(record);
        before = record;
        dialog = std::make_unique<CDutyNameDlg>(&record);
    }

    void Menu(UINT id) { TriggerCellMenu(dialog->CellMenu(), id); }
    CCellGrid& Grid() { return dialog->Grid(); }
    // A memcmp over the whole record, so it also sees stray bytes after terminators and the staff
    // data.
    bool RecordUnchanged() const { return std::memcmp(&record, &before, sizeof record) == 0; }

    // record is declared before dialog, so the dialog, which holds record's address, is destroyed
    // first.
    RosterRecord record{};
    RosterRecord before{};
    MessageRecorder messages;
    std::unique_ptr<CDutyNameDlg> dialog;
};

TEST_F(DutyDialog, SetUpShowsTheTableWithNoRowSelected) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("勤務名称定義"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("1")->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->findChild<QPushButton*>("2")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    ASSERT_EQ(Grid().GetRowCount(), 81);
    ASSERT_EQ(Grid().GetColumnCount(), 6);
    const char* captions[] = {"No.",      "略称", "勤務名称",
                              "所定勤務", "備考", "印刷時のｺﾒﾝﾄに表示するﾍﾟｰｼﾞ番号"};
    for (long column = 0; column < 6; ++column)
        EXPECT_EQ(CellUtf8(Grid(), 0, column), captions[column]);
    // Row numbers are padded to two characters, so entry 1 shows " 1" and entry 80 shows "80".
    EXPECT_EQ(Grid().GetCellText(1, 0), " 1");
    EXPECT_EQ(Grid().GetCellText(80, 0), "80");
    EXPECT_EQ(Grid().GetCellText(7, 1), "a7");
    EXPECT_EQ(CellUtf8(Grid(), 7, 2), "勤務7");
    EXPECT_EQ(Grid().GetCellText(7, 5), "1");
    // A selection at 0,0 is what the row commands later treat as no row chosen.
    EXPECT_EQ(SelectionOf(Grid()), (Selection{0, 0, 0, 0}));
    EXPECT_TRUE(dialog->IsUnderlined(3));
    EXPECT_FALSE(dialog->IsUnderlined(4));
}

TEST_F(DutyDialog, TheLastCaptionCutAtTheDialogsSizeIsReadableAsItsTip) {
    dialog->show();
    const QRect last = Grid().GetCellRect(0, 5);
    ASSERT_FALSE(last.isEmpty());
    // The last caption is cut at the grid's shown width, so its full text has to come from the
    // tooltip. A caption that fits also shows its own text as the tip.
    EXPECT_GT(last.right(), Grid().width()) << "the caption runs past the dialog";
    EXPECT_EQ(ToolTipOver(Grid(), 0, 5), "印刷時のｺﾒﾝﾄに表示するﾍﾟｰｼﾞ番号");
    EXPECT_EQ(ToolTipOver(Grid(), 0, 2), "勤務名称");
}

TEST_F(DutyDialog, UnderlinesAndTheBlueLineUnderRow40) {
    dialog->show();
    // Entries 3, 6 ... 39 are underlined in the record, and entry 40 carries a flag of 1.
    EXPECT_EQ(LinesUnder(Grid(), 2, {3, 4, 39, 40, 41}), "3:black 4:none 39:black 40:blue 41:none");

    // The blue line belongs to grid row 40, not to the entry that moves past it.
    const auto lines = [this] { return LinesUnder(Grid(), 2, {3, 4, 40, 41}); };
    Grid().SelectRange(1, 1, 1, 1);
    Menu(ID_INSERT_ROW);
    // After the insert, old entry 3 sits on row 4. Old entry 40, whose flag was hidden under the
    // blue line, moves to row 41 and draws black. Row 40 stays blue.
    EXPECT_EQ(lines(), "3:none 4:black 40:blue 41:black");
    Grid().SelectRange(1, 1, 1, 1);
    Menu(ID_DELETE_ROW);
    // Deleting row 1 pulls every entry back up, so each line returns to its first place.
    EXPECT_EQ(lines(), "3:black 4:none 40:blue 41:none");
}

TEST_F(DutyDialog, UnderlineThatPassesRow40ComesBackAfterIt) {
    // Clears entry 40's flag and rebuilds the dialog, so the record it reads has no flag on row
    // 40.
    record.duty.underline[39] = 0;
    dialog = std::make_unique<CDutyNameDlg>(&record);
    dialog->show();
    // Entry 39 is underlined; an insert at row 1 moves it onto row 40, a delete moves it back.
    Grid().SelectRange(1, 1, 1, 1);
    Menu(ID_INSERT_ROW);
    // Entry 39 now sits on row 40, where only the blue line is drawn.
    EXPECT_EQ(LinesUnder(Grid(), 2, {39, 40}), "39:none 40:blue");
    Grid().SelectRange(1, 1, 1, 1);
    Menu(ID_DELETE_ROW);
    EXPECT_EQ(LinesUnder(Grid(), 2, {39, 40}), "39:black 40:blue");
    dialog->accept();
    // The flag kept its value while on row 40, and accept writes it back for entry 39, at index
    // 38.
    EXPECT_EQ(record.duty.underline[38], 1);
}

TEST_F(DutyDialog, PrintPageListOffersTheBlankAndTheBlankStoresASpace) {
    dialog->show();
    Grid().SelectRange(9, 5, 9, 5); // "1"
    QTest::keyClick(&Grid(), Qt::Key_F2);
    auto* list = Grid().findChild<QListWidget*>();
    ASSERT_TRUE(list != nullptr && list->isVisible());
    std::vector<std::string> offered;
    for (int i = 0; i < list->count(); ++i)
        offered.push_back(list->item(i)->text().toStdString());
    // A single space is offered as the blank choice ahead of the page numbers.
    EXPECT_EQ(offered, (std::vector<std::string>{" ", "1", "2", "1-2"}));

    // Up from the current "1" moves to the space, and Return commits it to the cell.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Grid().GetCellText(9, 5), " ");
    dialog->accept();
    // The field stores the space followed by zero bytes, not an empty field.
    EXPECT_EQ(std::string(record.duty.printPage[8], 5), std::string(" \0\0\0\0", 5));
}

TEST_F(DutyDialog, OkWithoutChangesKeepsEveryEntry) {
    // Accept with no edits leaves every byte, entry 6's stray name byte included.
    dialog->accept();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(RecordUnchanged());
}

TEST_F(DutyDialog, OkRewritesOnlyTheEditedFieldOfATableWithoutTerminators) {
    // The fields are filled to their full width, leaving no terminators.
    FillWithoutTerminators(record);
    before = record;
    dialog = std::make_unique<CDutyNameDlg>(&record);
    Grid().SetCellText(7, 3, "edited");
    dialog->accept();

    RosterRecord expected = before;
    StoreFieldText(expected.duty.work[6], "edited");
    // The expected record differs from before only in entry 7's work field (column 3, index 6). A
    // result of -1 means no other byte changed.
    EXPECT_EQ(FirstDifference(expected, record), -1);
}

TEST_F(DutyDialog, SaveCutsEachCellToItsFieldOnAWholeCharacter) {
    struct Case {
        long column;
        const char* typed;
        std::string stored;
    };
    // Each case types into entry 2 and saves, then reads the field up to its terminator. A
    // two-byte character is kept or dropped whole. For example, "abc" plus one two-byte character
    // needs 5 bytes, so the 4-byte abbreviation keeps only "abc". Longer text is cut at 20 bytes
    // for name, work and remarks and at 4 for the print page. The emoji is stored as '?'.
    const Case cases[] = {
        {1, "日勤夜勤", Sjis("日勤")},
        {1, "ab日", "ab" + Sjis("日")},
        {1, "abc日", "abc"},
        {2, "123456789012345678901234", "12345678901234567890"},
        {3, "ああああああああああい", Sjis("ああああああああああ")},
        {4, "😀", "?"},
        {5, "1-2-3", "1-2-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Grid().SetCellText(2, c.column, Sjis(c.typed));
        dialog->SaveToRecord();
        const DutyTable& duty = record.duty;
        const char* field = c.column == 1   ? duty.abbrev[1]
                            : c.column == 2 ? duty.name[1]
                            : c.column == 3 ? duty.work[1]
                            : c.column == 4 ? duty.remarks[1]
                                            : duty.printPage[1];
        EXPECT_EQ(std::string(field), c.stored);
    }
    // Repeated saves of entry 2 leave entry 3's abbreviation as it was.
    EXPECT_EQ(FieldText(record.duty.abbrev[2]), "a3");
}

TEST_F(DutyDialog, CellCommandsChangeOnlyTheGridUntilASave) {
    Grid().SelectRange(1, 1, 2, 2);
    Menu(ID_COPY_CELLS);
    // Copying rows 1 to 2 and columns 1 to 2 puts tabs between columns and newlines between rows.
    // Each span records the block size minus one: 2 rows give 1.
    EXPECT_EQ(ClipboardText(), QStringLiteral("a1\t勤務1\na2\t勤務2"));
    EXPECT_EQ(g_nCopyRowSpan, 1);
    EXPECT_EQ(g_nCopyColSpan, 1);

    Grid().SelectRange(10, 3, 10, 3);
    Menu(ID_PASTE_CELLS);
    // A paste at one cell widens the selection to the copied 2 by 2 block, starting at that cell.
    EXPECT_EQ(SelectionOf(Grid()), (Selection{10, 3, 11, 4}));
    EXPECT_EQ(Grid().GetCellText(11, 3), "a2");
    Grid().SelectRange(20, 1, 20, 5);
    Menu(ID_DELETE_CELLS);
    Grid().SelectRange(30, 1, 30, 1);
    Menu(ID_CUT_CELLS);
    EXPECT_EQ(ClipboardText(), QStringLiteral("a30"));
    EXPECT_EQ(Grid().GetCellText(30, 1), "");
    // Copy, paste, delete and cut have all stayed in the grid so far.
    EXPECT_TRUE(RecordUnchanged());

    // The save carries the grid into the record. Grid column 3 is the work field and column 4 the
    // remarks, and grid row 10 is index 9. The deleted row 20 and the cut cell are saved empty.
    dialog->SaveToRecord();
    EXPECT_EQ(FieldText(record.duty.work[9]), "a1");
    EXPECT_EQ(FieldText(record.duty.remarks[10]), Sjis("勤務2"));
    EXPECT_EQ(FieldText(record.duty.printPage[19]), "");
    EXPECT_EQ(FieldText(record.duty.abbrev[29]), "");
}

TEST_F(DutyDialog, PasteWideningStopsAtTheLastColumn) {
    Grid().SelectRange(1, 1, 1, 3);
    Menu(ID_COPY_CELLS);
    Grid().SelectRange(80, 4, 80, 4);
    Menu(ID_PASTE_CELLS);
    // The 1 by 3 block has room for only two columns from column 4, so both the selection and the
    // pasted text stop at column 5.
    EXPECT_EQ(SelectionOf(Grid()), (Selection{80, 4, 80, 5}));
    EXPECT_EQ(Grid().GetCellText(80, 4), "a1");
    EXPECT_EQ(CellUtf8(Grid(), 80, 5), "勤務1");
}

TEST_F(DutyDialog, UnderlineAsksToRemoveWhatWasAddedBeforeAndAfterASave) {
    const char* add = "No.4に下線をつけます。よろしいですか？";
    const char* remove = "No.4の下線を削除します。よろしいですか？";
    Grid().SelectRange(4, 2, 4, 2);
    // The add question was answered so the row is underlined, but only in the dialog. The
    // selection is cleared and the record is untouched.
    Menu(ID_UNDERLINE);
    EXPECT_TRUE(dialog->IsUnderlined(4));
    EXPECT_EQ(SelectionOf(Grid()), (Selection{0, 0, 0, 0}));
    EXPECT_TRUE(RecordUnchanged());

    Grid().SelectRange(4, 2, 4, 2);
    // Answering No to the remove question keeps the line, so the save writes flag 1 for entry 4.
    messages.Answer(IDNO);
    Menu(ID_UNDERLINE);
    dialog->SaveToRecord();
    EXPECT_EQ(record.duty.underline[3], 1);
    // The No answer covered one question only. After the save, the same row asks again and loses
    // its line, even with column 1 selected.
    Grid().SelectRange(4, 1, 4, 1);
    Menu(ID_UNDERLINE);
    EXPECT_FALSE(dialog->IsUnderlined(4));

    // Three questions in all: one to add the line and two to remove it.
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text, add);
    EXPECT_EQ(messages.Messages()[1].text, remove);
    EXPECT_EQ(messages.Messages()[2].text, remove);
    EXPECT_EQ(messages.Messages()[2].type, kQuestion);
}

TEST_F(DutyDialog, RowCommandsRightAfterOpeningAskForARowAndRow40TakesNoUnderline) {
    const std::pair<UINT, const char*> cases[] = {
        {ID_UNDERLINE, "設定する行を選択してください。"},
        {ID_DELETE_ROW, "削除する行を選択してください。"},
        {ID_INSERT_ROW, "挿入する行を選択してください。"},
    };
    for (const auto& [id, text] : cases) {
        messages.Clear();
        // Just after opening, the selection is still at 0,0, so each row command only shows a
        // notice.
        Menu(id);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, text);
        EXPECT_EQ(messages.Messages()[0].type, kRefusal);
    }
    messages.Clear();
    // Row 40 refuses an underline. IsUnderlined still reports true because it reads entry 40's
    // flag, not the drawn line.
    Grid().SelectRange(40, 1, 40, 1);
    Menu(ID_UNDERLINE);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "No.40には下線は設定できません。");
    EXPECT_TRUE(dialog->IsUnderlined(40)); // the flag of the record, untouched
    EXPECT_TRUE(RecordUnchanged());
}

// A row command and the grid row it acts on.
struct DutyRowCase {
    UINT id;
    int entry;
};

class DutyDialogRowCommand : public DutyDialog, public testing::WithParamInterface<DutyRowCase> {};

TEST_P(DutyDialogRowCommand, SavesFirstThenMovesAllSixColumns) {
    const DutyRowCase& c = GetParam();
    // An edit still in the grid is saved before the move and moves with its entry.
    Grid().SetCellText(c.entry, 4, "edited");
    RosterRecord saved = record;
    StoreFieldText(saved.duty.remarks[c.entry - 1], "edited");

    Grid().SelectRange(c.entry, 2, c.entry, 2);
    Menu(c.id);

    // All six fields of an entry as zero bytes. An insert puts this on the inserted row, and a
    // delete puts it on entry 80.
    const std::string zero(5 + 21 + 21 + 21 + 5 + 1, '\0');
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        SCOPED_TRACE(entry);
        // A delete at e pulls each later entry up one and zeroes entry 80. An insert at e zeroes
        // e, pushes each later entry down and drops the old entry 80. For example, a delete at 1
        // gives entry 1 the saved entry 2.
        int source = entry;
        if (c.id == ID_DELETE_ROW && entry >= c.entry)
            source = entry == kDutyEntries ? 0 : entry + 1;
        if (c.id == ID_INSERT_ROW && entry >= c.entry)
            source = entry == c.entry ? 0 : entry - 1;
        const std::string expected = source == 0 ? zero : EntryBytes(saved.duty, source);
        EXPECT_EQ(EntryBytes(record.duty, entry), expected);
        // The grid text and the underline state are rebuilt from the moved record.
        EXPECT_EQ(Grid().GetCellText(entry, 1), FieldText(record.duty.abbrev[entry - 1]));
        EXPECT_EQ(dialog->IsUnderlined(entry), record.duty.underline[entry - 1] == 1);
    }
    // The staff data beside the duty table must stay byte for byte as it was.
    EXPECT_EQ(std::memcmp(&record.staff, &before.staff, sizeof record.staff), 0);
    EXPECT_EQ(SelectionOf(Grid()), (Selection{0, 0, 0, 0}));
}

// The first and last rows are the edges for both commands, named Delete1, Delete80, Insert1 and
// Insert80.
INSTANTIATE_TEST_SUITE_P(Entries, DutyDialogRowCommand,
                         testing::Values(DutyRowCase{ID_DELETE_ROW, 1},
                                         DutyRowCase{ID_DELETE_ROW, 80},
                                         DutyRowCase{ID_INSERT_ROW, 1},
                                         DutyRowCase{ID_INSERT_ROW, 80}),
                         [](const testing::TestParamInfo<DutyRowCase>& param) {
                             return (param.param.id == ID_DELETE_ROW ? "Delete" : "Insert") +
                                    std::to_string(param.param.entry);
                         });

TEST_F(DutyDialog, KeysActOnTheSelectedCellInTheGridAlone) {
    short deleteKey = 0x2E;
    Grid().SelectRange(1, 0, 1, 0); // a row number
    // Delete on a row-number cell changes nothing.
    dialog->KeyDown(&deleteKey, 0);
    EXPECT_EQ(Grid().GetCellText(1, 0), " 1");

    BOOL cancel = FALSE;
    dialog->EditStarting(7, 3, &cancel); // an edit elsewhere does not matter
    Grid().SelectRange(5, 3, 5, 3);
    short c = 'C';
    // Flag 2 is Ctrl and 1 is Shift. Ctrl+C copies the selected cell, not the one being edited.
    dialog->KeyDown(&c, 2);
    EXPECT_EQ(ClipboardText(), QStringLiteral("w5"));
    // Shift+Delete still clears the selected cell, and the cell under edit keeps its text.
    dialog->KeyDown(&deleteKey, 1);
    EXPECT_EQ(Grid().GetCellText(5, 3), "");
    EXPECT_EQ(Grid().GetCellText(7, 3), "w7");
    // The trailing newline only ends the single row, so just "pasted" lands in the cell.
    PutOnClipboard(QStringLiteral("pasted\n"));
    short v = 'V';
    dialog->KeyDown(&v, 2 | 1); // Ctrl+Shift+V is not a paste
    EXPECT_EQ(Grid().GetCellText(5, 3), "");
    dialog->KeyDown(&v, 2);
    EXPECT_EQ(Grid().GetCellText(5, 3), "pasted");
    EXPECT_TRUE(RecordUnchanged());
}

TEST_F(DutyDialog, PasteWithNothingOnTheClipboardChangesNothing) {
    Grid().SelectRange(1, 1, 2, 3);
    Menu(ID_COPY_CELLS); // spans 1, 2
    const std::vector<std::string> cells = AllCellTexts(Grid());
    // Each case leaves every cell and the selection as they were, for both the menu paste and
    // Ctrl+V. A refused clipboard shows one notice per attempt, which makes two messages.
    for (const NothingToPaste& clipboard : NothingToPasteCases()) {
        SCOPED_TRACE(clipboard.name);
        clipboard.put();
        messages.Clear();
        Grid().SelectRange(10, 2, 10, 2);
        Menu(ID_PASTE_CELLS);
        EXPECT_EQ(SelectionOf(Grid()), (Selection{10, 2, 10, 2}));
        short v = 'V';
        dialog->KeyDown(&v, 2);
        EXPECT_EQ(AllCellTexts(Grid()), cells);
        ASSERT_EQ(messages.Messages().size(), clipboard.refused ? 2u : 0u);
        if (clipboard.refused) {
            EXPECT_EQ(messages.Messages()[0].text, kClipboardTooLarge);
        }
    }
    dialog->accept();
    EXPECT_TRUE(RecordUnchanged());
}

TEST_F(DutyDialog, TypingStopsAtEachColumnsLimit) {
    dialog->show();
    const std::string typed = "1234567890123456789012345";
    // Byte limits per column: 4 for the abbreviation and 20 for the name, work and remarks. These
    // are each field's size less its terminator.
    const std::pair<long, std::size_t> limits[] = {{1, 4}, {2, 20}, {3, 20}, {4, 20}};
    for (const auto& [column, limit] : limits) {
        SCOPED_TRACE(column);
        Grid().SetCellText(9, column, "");
        Grid().SelectRange(9, column, 9, column);
        QTest::keyClick(&Grid(), Qt::Key_F2);
        auto* editor = Grid().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromStdString(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor's commit after Return is queued.
        const std::string kept = typed.substr(0, limit);
        // qWaitFor runs the event loop until the queued commit arrives; if it times out, the check
        // fails.
        EXPECT_TRUE(QTest::qWaitFor([&] { return Grid().GetCellText(9, column) == kept; }));
        EXPECT_EQ(Grid().GetCellText(9, column), kept);
    }
}

TEST_F(DutyDialog, RightClickOpensTheCellMenu) {
    dialog->show();
    // A right click at the center of a cell must open the menu. Hiding the menu afterwards keeps
    // it from staying open into later tests.
    QTest::mouseClick(&Grid(), Qt::RightButton, {}, Grid().GetCellRect(3, 2).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->CellMenu()->isVisible(); }));
    dialog->CellMenu()->hide();
}

// The dialog run by the view's command, answered by the test once it is open.
class ViewDutyDialog : public testing::Test {
protected:
    void SetUp() override {
        // Sets two day codes, x and y, for the block copy test.
        FillDutyTable(doc.m_record);
        SetDayCode(doc.m_record, 1, 1, "x");
        SetDayCode(doc.m_record, 2, 1, "y");
        view.OnInitialUpdate();
        // Posted messages from the first update are delivered and the modified flag is cleared, so
        // only the dialog can set it again. before is taken after that.
        DeliverPostedMessages();
        doc.SetModifiedFlag(FALSE);
        before = doc.m_record;
    }

    void RunDialog(std::function<void(CDutyNameDlg&)> act) {
        // OnCommand runs the dialog modally and returns only once it closes, so the action is
        // queued on a zero timer that fires inside the dialog's loop. If the duty dialog is not
        // the active modal widget, the test fails and whatever is modal is closed so OnCommand can
        // return.
        QTimer::singleShot(0, [act] {
            auto* open = qobject_cast<CDutyNameDlg*>(QApplication::activeModalWidget());
            if (open == nullptr) {
                ADD_FAILURE() << "the duty dialog did not open";
                if (QApplication::activeModalWidget() != nullptr)
                    QApplication::activeModalWidget()->close();
                return;
            }
            act(*open);
        });
        TriggerCellMenu(view.CellMenu(), ID_COPY_CELLS); // any walk, so that paste works
        view.OnCommand(ID_DUTY_NAME_DEFINITION);
    }

    // Delete, insert and underline each write to the record before any cancel, since row commands
    // save first. The edit to row 6 is left in the grid.
    static void MoveRows(CDutyNameDlg& dialog) {
        dialog.Grid().SelectRange(2, 2, 2, 2);
        dialog.OnCommand(ID_DELETE_ROW);
        dialog.Grid().SelectRange(79, 1, 79, 1);
        dialog.OnCommand(ID_INSERT_ROW);
        dialog.Grid().SelectRange(5, 1, 5, 1);
        dialog.OnCommand(ID_UNDERLINE);
        dialog.Grid().SetCellText(6, 1, "new");
    }

    // A byte compare against the record copied at the end of SetUp.
    bool RecordUnchanged() const { return std::memcmp(&doc.m_record, &before, sizeof before) == 0; }

    CZelDoc doc;
    // doc is declared first, so the view that holds its address is destroyed before it.
    CZelView view{&doc};
    RosterRecord before{};
    MessageRecorder messages;
};

TEST_F(ViewDutyDialog, CancelAfterRowCommandsRestoresTheRecordByteForByte) {
    const std::pair<const char*, std::function<void(CDutyNameDlg&)>> cancels[] = {
        {"button", [](CDutyNameDlg& d) { d.findChild<QPushButton*>("2")->click(); }},
        {"Escape", [](CDutyNameDlg& d) { QTest::keyClick(&d.Grid(), Qt::Key_Escape); }},
        {"close box", [](CDutyNameDlg& d) { d.close(); }},
    };
    // Each way of cancelling must undo the writes the row commands made while the dialog was open.
    // The bytes and the modified flag must be as they were at setup.
    for (const auto& [how, cancel] : cancels) {
        SCOPED_TRACE(how);
        RunDialog([cancel = cancel](CDutyNameDlg& d) {
            MoveRows(d);
            cancel(d);
        });
        EXPECT_TRUE(RecordUnchanged());
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST_F(ViewDutyDialog, CancelKeepsACommentAndDateChangedJustBefore) {
    view.CommentBox().setText(QStringLiteral("new comment"));
    view.DateSelector().SetDateText("07D90201");
    PostMessage(&view, WM_USER_SELCHANGE, CDateTimeCtl::kNoticeId, 1); // not delivered yet
    RunDialog([this](CDutyNameDlg& d) {
        // The comment box's 200 ms watch and the posted date notice run inside the dialog.
        view.CommentBox().CheckForChange();
        DeliverPostedMessages();
        d.reject();
    });
    // Cancel restores only what the dialog wrote. The comment and date that arrived while it was
    // open stay, and the comment keeps the document modified.
    EXPECT_EQ(FieldText(doc.m_record.comment), "new comment");
    EXPECT_EQ(FieldText(doc.m_record.dateText), "07D90201");
    EXPECT_TRUE(doc.IsModified()) << "the comment change";
}

TEST_F(ViewDutyDialog, CancelKeepsAMonthTypedJustBefore) {
    view.DateSelector().SetDateText("07D90201");
    auto* month = view.DateSelector().findChildren<CCaptionCombo*>().at(1);
    QTest::keyClick(month, '5'); // its 500 ms pause would end inside the dialog
    RunDialog([month](CDutyNameDlg& d) {
        // Ends the typing pause by hand, inside the dialog, as the combo's own timer would.
        month->OnTypingPause();
        DeliverPostedMessages();
        d.reject();
    });
    // The month typed before the dialog opened reaches the record's date text despite the cancel.
    EXPECT_EQ(FieldText(doc.m_record.dateText), "07D90501");
}

TEST_F(ViewDutyDialog, EscapeInTheCellEditorCancelsTheEditNotTheDialog) {
    bool stillOpen = false;
    RunDialog([&stillOpen](CDutyNameDlg& d) {
        d.Grid().SelectRange(3, 2, 3, 2);
        QTest::keyClick(&d.Grid(), Qt::Key_F2);
        auto* editor = d.Grid().findChild<QLineEdit*>();
        // With no editor, the dialog is still closed so OnCommand can return, and stillOpen stays
        // false so the test fails.
        if (editor == nullptr)
            return d.accept();
        QTest::keyClicks(editor, QStringLiteral("zz"));
        QTest::keyClick(editor, Qt::Key_Escape);
        // Escape ended the edit but left the dialog open.
        stillOpen = d.isVisible() && !d.Grid().IsEditing();
        d.accept();
    });
    EXPECT_TRUE(stillOpen);
    // The typed "zz" was dropped, so entry 3's name keeps its filled value.
    EXPECT_EQ(FieldText(doc.m_record.duty.name[2]), Sjis("勤務3"));
}

TEST_F(ViewDutyDialog, TextStillInTheCellEditorReachesTheRecordOnOk) {
    const std::pair<const char*, std::function<void(CDutyNameDlg&)>> oks[] = {
        {"a click on OK", [](CDutyNameDlg& d) { QTest::mouseClick(d.findChild<QPushButton*>("1"), Qt::LeftButton); }},
        {"OK from the keyboard", [](CDutyNameDlg& d) { d.accept(); }},
    };
    for (const auto& [how, ok] : oks) {
        SCOPED_TRACE(how);
        RunDialog([&ok](CDutyNameDlg& d) {
            d.Grid().SelectRange(3, 2, 3, 2);
            QTest::keyClick(&d.Grid(), Qt::Key_F2);
            auto* editor = d.Grid().findChild<QLineEdit*>();
            if (editor == nullptr)
                return d.reject();
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("new"));
            ok(d); // no Return first
        });
        // The editor's text was committed before the save and became one undoable step. Undo then
        // restores the record for the next case.
        EXPECT_EQ(FieldText(doc.m_record.duty.name[2]), "new");
        EXPECT_TRUE(doc.History().CanUndo());
        view.OnCommand(ID_EDIT_UNDO);
    }
}

TEST_F(ViewDutyDialog, OkWithoutChangesLeavesTheRosterUnmodified) {
    // OK with no edits records no step and leaves the document unmodified.
    RunDialog([](CDutyNameDlg& d) { d.findChild<QPushButton*>("1")->click(); });
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_TRUE(RecordUnchanged());
}

TEST_F(ViewDutyDialog, BlockCopiedInTheViewPastesInTheDialogAndOkRebuildsTheLegend) {
    view.Grid()->SelectRange(1, 2, 2, 2);
    TriggerCellMenu(view.CellMenu(), ID_COPY_CELLS);
    // Copying a 2 by 1 block of view cells gives x and y separated by a newline.
    EXPECT_EQ(ClipboardText(), QStringLiteral("x\ny"));

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<CDutyNameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Grid().SelectRange(1, 1, 1, 1);
        // A paste at entry 1's abbreviation fills entries 1 and 2.
        TriggerCellMenu(d->CellMenu(), ID_PASTE_CELLS);
        d->accept();
    });
    view.OnCommand(ID_DUTY_NAME_DEFINITION);

    EXPECT_EQ(FieldText(doc.m_record.duty.abbrev[0]), "x");
    EXPECT_EQ(FieldText(doc.m_record.duty.abbrev[1]), "y");
    // Accept rebuilds the view's legend from the new abbreviations, each paired with its entry's
    // name. Only the start of the legend is compared.
    const std::string legendStart = "x:" + Sjis("勤務1") + " y:" + Sjis("勤務2") + " ";
    EXPECT_EQ(view.Legend().Text().substr(0, legendStart.size()), legendStart);
    EXPECT_TRUE(doc.IsModified());
}

} // namespace
