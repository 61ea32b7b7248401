// The staff's requests in the roster grid: set and removed from the cell menu and Ctrl+K, shown
// in their cells, undone as steps, kept whatever code the cell holds.
#include "dialogs/CRequestDlg.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/qt/VirtualKey.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "CellMenuFixture.h"
#include "GridToolTip.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Requests are marked in a cell's top-left corner; the rule check marks the top-right one, as a
// later test shows.
constexpr auto kRequestCorner = CCellGrid::Corner::kTopLeft;

class ViewRequests : public testing::Test {
protected:
    void SetUp() override {
        // 9 bytes: the 8 date characters and the terminator.
        std::memcpy(doc.m_record.dateText, "07EB0101", 9);
        SetDuty(doc.m_record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(doc.m_record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
        // Only row 2 is named, and every request test works on row 2.
        SetStaffName(doc.m_record, 2, "n2");
        view.resize(1600, 900);
        view.show();
        view.OnInitialUpdate();
        // Delivers the messages posted by the initial update, so the grid is filled before a test.
        DeliverPostedMessages();
    }
    CCellGrid& Grid() { return *view.Grid(); }
    // Grid rows count from 1, while staff are indexed from 0.
    const std::vector<Request>& RequestsOf(int row) { return doc.m_plan.staff[row - 1].requests; }
    void Menu(UINT id) { TriggerCellMenu(view.CellMenu(), id); }
    void CtrlK() {
        short key = 'K';
        // Ctrl+K is simulated by emitting the grid's key signal with the control mask, the same
        // path a key press takes to the view.
        emit Grid().KeyDown(&key, CTRL_MASK);
    }

    MessageRecorder messages;
    CZelDoc doc;
    CZelView view{&doc};
};

TEST_F(ViewRequests, DayOffRequestsComeAndGoWithTheMenuAndCtrlK) {
    Grid().SelectRange(2, 4, 2, 6); // days 3 to 5
    Menu(ID_REQUEST_DAY_OFF);
    ASSERT_EQ(RequestsOf(2).size(), 3u);
    EXPECT_EQ(RequestsOf(2)[0].day, 3);
    EXPECT_EQ(RequestsOf(2)[0].kind, RequestKind::DayOff);
    EXPECT_TRUE(RequestsOf(2)[0].strength.hard);
    EXPECT_TRUE(Grid().GetCellMark(2, 5, kRequestCorner).has_value());
    EXPECT_EQ(ToolTipOver(Grid(), 2, 5), "希望休 (必須)");
    // The whole menu action is one undo step, labelled with its command.
    EXPECT_EQ(doc.History().UndoLabel(), ID_REQUEST_DAY_OFF);

    CtrlK(); // all set: removed
    EXPECT_TRUE(RequestsOf(2).empty());
    EXPECT_FALSE(Grid().GetCellMark(2, 5, kRequestCorner).has_value());
    EXPECT_EQ(ToolTipOver(Grid(), 2, 5), "");

    // The first undo restores the three requests removed by Ctrl+K, and the second removes those
    // the menu added, leaving the document unmodified.
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(RequestsOf(2).size(), 3u);
    EXPECT_TRUE(Grid().GetCellMark(2, 5, kRequestCorner).has_value());
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(RequestsOf(2).empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewRequests, ARequestStaysWhenTheCodeChangesAndItsRuleIsChecked) {
    CheckResult checked;
    // checked keeps the last CheckResult the view emitted.
    QObject::connect(&view, &CZelView::CheckUpdated, [&checked](const CheckResult& r) { checked = r; });
    Grid().SelectRange(2, 3, 2, 3); // day 2
    CtrlK();
    BOOL cancel = FALSE;
    // Simulates an edit through the grid's signals in order: starting, text set, committed,
    // finished.
    emit Grid().EditStarting(2, 3, &cancel);
    Grid().SetCellText(2, 3, Sjis("日"));
    emit Grid().EditCommitted(2, 3);
    emit Grid().EditFinished();
    EXPECT_EQ(RequestsOf(2).size(), 1u);
    EXPECT_TRUE(Grid().GetCellMark(2, 3, kRequestCorner).has_value());
    // The request for a day off on a day now coded 日 gives one violation, marked in the top-right
    // corner.
    ASSERT_EQ(checked.violations.size(), 1u);
    EXPECT_EQ(checked.violations[0].kind, ViolationKind::RequestDayOff);
    EXPECT_TRUE(Grid().GetCellMark(2, 3, CCellGrid::Corner::kTopRight).has_value());
}

TEST_F(ViewRequests, WantedAndUnwantedDutiesTakeTheirCodeAndWeight) {
    struct Case {
        UINT id;
        RequestKind kind;
        const char* tip;
    };
    const Case cases[] = {{ID_REQUEST_WANTED, RequestKind::Wanted, "希望: 夜 (重み 3)"},
                          {ID_REQUEST_UNWANTED, RequestKind::Unwanted, "希望: 夜 (重み 3)\n不可: 夜 (重み 3)"}};
    Grid().SelectRange(2, 8, 2, 8); // day 7
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Queued before the menu command, because the command opens the request dialog modally;
        // the callback picks the second code and weight 3, then accepts.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CRequestDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Codes().setCurrentIndex(1); // 夜
            dialog->Weight().setValue(3);
            dialog->accept();
        });
        Menu(c.id);
        // back() is the newest request; the unwanted one is added beside the wanted one, as the
        // two-line tooltip shows.
        const Request& request = RequestsOf(2).back();
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.day, 7);
        EXPECT_EQ(request.duty, Sjis("夜"));
        EXPECT_EQ(request.strength, (Strength{false, 3}));
        EXPECT_EQ(ToolTipOver(Grid(), 2, 8), c.tip);
    }
    // Remove takes off both requests on the selected day.
    Menu(ID_REQUEST_REMOVE);
    EXPECT_TRUE(RequestsOf(2).empty());
    EXPECT_EQ(ToolTipOver(Grid(), 2, 8), "");
}

TEST_F(ViewRequests, CaptionsAndNamesTakeNoRequest) {
    Grid().SelectRange(0, 0, 3, 1); // captions, row numbers, names
    Menu(ID_REQUEST_DAY_OFF);
    EXPECT_TRUE(RequestsOf(2).empty());
    // A selection with no day cells adds no undo step.
    EXPECT_FALSE(doc.History().CanUndo()) << "nothing changed, no step";
}

} // namespace
