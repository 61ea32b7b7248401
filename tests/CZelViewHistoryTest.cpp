// Undo and redo of every kind of change, on the real view and duty dialog.
#include "res/Resource.h"
#include "dialogs/CDutyNameDlg.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/qt/VirtualKey.h"
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// What the user sees of the roster: every cell, the legend, the comment and the date.
struct Shown {
    std::vector<std::string> cells;
    std::string legend;
    std::string comment;
    std::string date;
    // The defaulted equality compares all four parts, so any visible difference fails a check.
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Public: the table of steps below drives it from outside.
class ViewHistory : public testing::Test {
public:
    void SetUp() override {
        // Names and codes without terminators and bytes in reserved places the user never
        // sees: an undo must bring them back too.
        FillWithoutTerminators(doc.m_record);
        // Duty entries 1 to 3 get the codes d1 to d3, which the paste steps below use.
        for (int entry = 1; entry <= 3; ++entry)
            SetDuty(doc.m_record, entry, {"d" + std::to_string(entry), "name", "", "", ""});
        doc.m_record.reserved[100] = 0x5A;
        view.OnInitialUpdate();
        DeliverPostedMessages();
    }

    CCellGrid& Grid() { return *view.Grid(); }
    // Captures the cells, the legend, the comment and the date, so undo and redo can be checked
    // against what the user sees.
    Shown ShownNow() {
        return {AllCellTexts(Grid()), view.Legend().Text(), view.CommentBox().GetText(),
                view.DateSelector().GetDateText()};
    }
    void Menu(UINT id) { TriggerCellMenu(view.CellMenu(), id); }
    void Key(short code, short shift) { emit Grid().KeyDown(&code, shift); }
    // Repeats a user's cell edit: start, new text, commit, finish.
    void Type(long row, long column, const std::string& text) {
        BOOL cancel = FALSE;
        emit Grid().EditStarting(row, column, &cancel);
        Grid().SetCellText(row, column, text);
        emit Grid().EditCommitted(row, column);
        emit Grid().EditFinished();
    }
    void TypeComment(const QString& text) {
        view.CommentBox().setText(text);
        // The comment change is reported through posted messages, which are delivered before
        // returning.
        view.CommentBox().CheckForChange();
        DeliverPostedMessages();
    }
    void RunDutyDialog(std::function<void(CDutyNameDlg&)> act) {
        // The dialog runs inside OnCommand, so the action is queued on a zero-delay timer. The
        // timer then finds the dialog as the active modal widget.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<CDutyNameDlg*>(QApplication::activeModalWidget());
            // An ASSERT here returns from the timer's lambda only, not from the test.
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
        view.OnCommand(ID_DUTY_NAME_DEFINITION);
    }

    MessageRecorder messages;
    CZelDoc doc;
    CZelView view{&doc};
};

struct StepCase {
    const char* name;
    UINT label;
    std::function<void(ViewHistory&)> act;
    // The cells the undo selects; none for a change outside the staff rows.
    std::optional<Selection> selected;
};

// Lets gtest print a case by its name.
void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class ViewHistorySteps : public ViewHistory, public testing::WithParamInterface<StepCase> {};

TEST_P(ViewHistorySteps, UndoAndRedoRestoreTheRecordByteForByte) {
    const StepCase& c = GetParam();
    const RosterRecord before = doc.m_record;
    const Shown shownBefore = ShownNow();
    // Every question any step asks is answered Yes.
    messages.Answer(IDYES);
    c.act(*this);
    const RosterRecord after = doc.m_record;
    const Shown shownAfter = ShownNow();
    ASSERT_NE(FirstDifference(before, after), -1) << "the step changed nothing";
    EXPECT_TRUE(doc.IsModified());
    // A step built from several changes, such as the dialog's row command and edit, must still
    // make one history step.
    EXPECT_EQ(doc.History().StepCount(), 1u) << "one step, whatever it took";
    EXPECT_EQ(doc.History().UndoLabel(), c.label);

    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(FirstDifference(before, doc.m_record), -1);
    EXPECT_EQ(ShownNow(), shownBefore);
    // Undo must also clear the modified flag, since this is the state as opened.
    EXPECT_FALSE(doc.IsModified()) << "back at the state opened";
    if (c.selected) {
        EXPECT_EQ(SelectionOf(Grid()), *c.selected);
    }

    view.OnCommand(ID_EDIT_REDO);
    EXPECT_EQ(FirstDifference(after, doc.m_record), -1);
    EXPECT_EQ(ShownNow(), shownAfter);
    EXPECT_TRUE(doc.IsModified());
}

const StepCase kSteps[] = {
    {"TypedCode", IDS_STEP_CELL_INPUT, [](ViewHistory& t) { t.Type(3, 5, Sjis("日")); },
     Selection{3, 5, 3, 5}},
    {"TypedName", IDS_STEP_CELL_INPUT,
     [](ViewHistory& t) {
         // Opens the name column for the typing and closes it again after.
         t.view.OnPersonColumnSetting();
         t.Type(4, 1, Sjis("山田"));
         t.view.OnPersonColumnSetting();
     },
     Selection{4, 1, 4, 1}},
    {"DeleteKey", ID_DELETE_CELLS,
     [](ViewHistory& t) {
         t.Grid().SelectRange(6, 7, 6, 7);
         t.Key(VK_DELETE, 0);
     },
     Selection{6, 7, 6, 7}},
    {"CtrlVOfABlock", ID_PASTE_CELLS,
     [](ViewHistory& t) {
         PutOnClipboard(QStringLiteral("d1\td2\nd3\td1\n"));
         t.Grid().SelectRange(8, 3, 8, 3);
         t.Key('V', CTRL_MASK);
     },
     Selection{8, 3, 9, 4}},
    {"PasteOverTheWholeRoster", ID_PASTE_CELLS,
     [](ViewHistory& t) {
         PutOnClipboard(QStringLiteral("d2"));
         // One cell on the clipboard fills the whole roster, from (1, 2) to (80, 32).
         t.Grid().SelectRange(1, 2, 80, 32);
         t.Menu(ID_PASTE_CELLS);
     },
     Selection{1, 2, 80, 32}},
    {"Cut", ID_CUT_CELLS,
     [](ViewHistory& t) {
         // The cut is selected from its bottom-right corner, and the undo selects the block from
         // its top-left.
         t.Grid().SelectRange(12, 10, 10, 8);
         t.Menu(ID_CUT_CELLS);
     },
     Selection{10, 8, 12, 10}},
    {"DeleteBlock", ID_DELETE_CELLS,
     [](ViewHistory& t) {
         t.Grid().SelectRange(20, 2, 21, 3);
         t.Menu(ID_DELETE_CELLS);
     },
     Selection{20, 2, 21, 3}},
    {"Underline", ID_UNDERLINE,
     [](ViewHistory& t) {
         t.Grid().SelectRange(7, 3, 7, 3);
         t.Menu(ID_UNDERLINE);
     },
     Selection{7, 1, 7, 1}},
    {"RowDelete", ID_DELETE_ROW,
     [](ViewHistory& t) {
         // Undoing a row delete selects every row from the deleted one to the last.
         t.Grid().SelectRange(30, 3, 30, 3);
         t.Menu(ID_DELETE_ROW);
     },
     Selection{30, 1, 80, 32}},
    {"RowInsert", ID_INSERT_ROW,
     [](ViewHistory& t) {
         t.Grid().SelectRange(2, 3, 2, 3);
         t.Menu(ID_INSERT_ROW);
     },
     Selection{2, 1, 80, 32}},
    {"DutyDialogOkWithARowCommandAndAnEdit", ID_DUTY_NAME_DEFINITION,
     [](ViewHistory& t) {
         // Inside the dialog, a row delete and a cell edit are accepted together as a single step.
         t.RunDutyDialog([](CDutyNameDlg& dialog) {
             dialog.Grid().SelectRange(1, 1, 1, 1);
             dialog.OnCommand(ID_DELETE_ROW);
             dialog.Grid().SetCellText(3, 2, Sjis("新しい勤務"));
             dialog.accept();
         });
     },
     std::nullopt},
    {"Date", IDS_STEP_DATE,
     [](ViewHistory& t) {
         t.view.DateSelector().SetDateText("07EB0301");
         t.view.OnDateChanged(CDateTimeCtl::kNoticeId, 0);
     },
     std::nullopt},
    {"Comment", IDS_STEP_COMMENT,
     [](ViewHistory& t) { t.TypeComment(QStringLiteral("夜勤明けは休み")); }, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ViewHistorySteps, testing::ValuesIn(kSteps),
                         [](const testing::TestParamInfo<StepCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ViewHistory, RowCommandsMoveThePlansRowsAndUndoBringsThemBack) {
    // Row 5 gets one request for day 3.
    doc.m_plan.staff[4].requests.emplace_back().day = 3;
    doc.AcceptLoadedChanges();
    const RosterPlan opened = doc.m_plan;
    messages.Answer(IDYES);
    Grid().SelectRange(2, 3, 2, 3);
    Menu(ID_DELETE_ROW);
    EXPECT_TRUE(doc.m_plan.staff[4].requests.empty());
    // Deleting row 2 shifts row 5's request up into staff[3].
    ASSERT_EQ(doc.m_plan.staff[3].requests.size(), 1u) << "row 5's request is row 4's now";
    Grid().SelectRange(1, 3, 1, 3);
    // Inserting at row 1 shifts the request back down into staff[4].
    Menu(ID_INSERT_ROW);
    EXPECT_EQ(doc.m_plan.staff[4].requests.size(), 1u);
    view.OnCommand(ID_EDIT_UNDO);
    view.OnCommand(ID_EDIT_UNDO);
    // Two undos bring the whole plan back, requests included.
    EXPECT_EQ(doc.m_plan, opened);
    EXPECT_FALSE(doc.IsModified());
}

// The day only chooses the day print's day: kept in the record, but no step and no change to
// save for; the month is an edit.
TEST_F(ViewHistory, PickingOnlyADayIsNoStep) {
    ASSERT_FALSE(doc.IsModified());
    const std::string opened = FieldText(doc.m_record.dateText); // year, month, day in hex
    // The day flips between 0E and 0F, so it always differs from the day opened.
    const std::string dayPicked = opened.substr(0, 6) + (opened.substr(6) == "0E" ? "0F" : "0E");
    view.DateSelector().SetDateText(dayPicked);
    view.OnDateChanged(CDateTimeCtl::kNoticeId, 0);
    EXPECT_EQ(FieldText(doc.m_record.dateText), dayPicked);
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_FALSE(doc.IsModified());

    const std::string monthChanged =
        opened.substr(0, 4) + (opened.substr(4, 2) == "03" ? "04" : "03") + dayPicked.substr(6);
    view.DateSelector().SetDateText(monthChanged);
    view.OnDateChanged(CDateTimeCtl::kNoticeId, 0);
    EXPECT_EQ(doc.History().UndoLabel(), IDS_STEP_DATE);
    EXPECT_TRUE(doc.IsModified());
    view.OnEditUndo();
    EXPECT_EQ(FieldText(doc.m_record.dateText), dayPicked) << "the day picked stays";
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewHistory, ABurstOfCommentTypingIsUndoneInOneStep) {
    const std::string before = view.CommentBox().GetText();
    QString typed;
    for (const QChar c : QStringLiteral("交代で出勤"))
        TypeComment(typed += c);
    EXPECT_EQ(doc.History().StepCount(), 1u);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(view.CommentBox().GetText(), before);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewHistory, StepsUndoInTurnAndANewStepEndsRedo) {
    const RosterRecord opened = doc.m_record;
    Type(3, 5, Sjis("日"));
    const RosterRecord first = doc.m_record;
    Type(4, 5, Sjis("夜"));
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(FirstDifference(first, doc.m_record), -1);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(FirstDifference(opened, doc.m_record), -1);
    EXPECT_FALSE(doc.History().CanUndo());
    view.OnCommand(ID_EDIT_UNDO); // nothing left: nothing happens
    EXPECT_EQ(FirstDifference(opened, doc.m_record), -1);

    view.OnCommand(ID_EDIT_REDO);
    // A new step after a redo must end redo. Day 4 of row 4 was undone and not redone, so it keeps
    // the opened bytes.
    Type(5, 5, Sjis("明"));
    EXPECT_FALSE(doc.History().CanRedo());
    EXPECT_EQ(FieldText(doc.m_record.staff[3].dayCode[3]), FieldText(opened.staff[3].dayCode[3]));
}

TEST_F(ViewHistory, TextStillTypedIsAStepOfItsOwnBeforeTheUndo) {
    const RosterRecord opened = doc.m_record;
    Type(3, 5, Sjis("日"));
    // The text is set without CheckForChange, so the change goes unreported until the undo.
    view.CommentBox().setText(QStringLiteral("not yet reported"));
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(view.CommentBox().GetText(), FieldText(opened.comment));
    // Before undoing, the undo records the unreported comment as a step and takes that step back,
    // so the typed cell keeps its code.
    EXPECT_EQ(doc.History().RedoLabel(), IDS_STEP_COMMENT);
    EXPECT_EQ(Grid().GetCellText(3, 5), Sjis("日"));
}

TEST_F(ViewHistory, CommandsAreEnabledAndNamedByTheHistory) {
    CCmdUI undo;
    CCmdUI redo;
    auto update = [&] {
        // The update starts from fresh CCmdUI objects, so no earlier state carries over.
        undo = CCmdUI();
        redo = CCmdUI();
        ASSERT_TRUE(view.OnUpdateCommand(ID_EDIT_UNDO, undo));
        ASSERT_TRUE(view.OnUpdateCommand(ID_EDIT_REDO, redo));
    };
    update();
    EXPECT_FALSE(undo.IsEnabled());
    EXPECT_FALSE(redo.IsEnabled());
    // With nothing to undo, the prompt names no step.
    EXPECT_EQ(undo.Prompt(), "直前の操作を元に戻す");

    PutOnClipboard(QStringLiteral("d2"));
    Grid().SelectRange(2, 2, 2, 2);
    Menu(ID_PASTE_CELLS);
    update();
    EXPECT_TRUE(undo.IsEnabled());
    // Once a step is recorded, the prompt ends with its label.
    EXPECT_EQ(undo.Prompt(), "元に戻す: 貼り付け");
    EXPECT_FALSE(redo.IsEnabled());

    view.OnCommand(ID_EDIT_UNDO);
    update();
    EXPECT_FALSE(undo.IsEnabled());
    EXPECT_TRUE(redo.IsEnabled());
    EXPECT_EQ(redo.Prompt(), "やり直し: 貼り付け");
}

} // namespace
