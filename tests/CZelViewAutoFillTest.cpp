// Auto-fill from the editor: the search behind its progress dialog, its roster as one step,
// and a run that the closing window ends.
#include "app/CCommandLineInfo.h"
#include "app/CMainFrame.h"
#include "app/CZelApp.h"
#include "controls/CPenaltyCurve.h"
#include "dialogs/CAutoFillDlg.h"
#include "dialogs/CAutoFillProgressDlg.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/CZelView.h"

#include "FillFixture.h"
#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ProgressAction = std::function<void(CAutoFillProgressDlg&)>;

// Acts on the progress dialog once the search has reported its first roster.
void OnFirstProgress(const ProgressAction& act) {
    // Looks up the progress dialog as the active modal widget when the zero timer fires; ASSERT_NE
    // ends only this lambda.
    QTimer::singleShot(0, [act] {
        auto* progress = qobject_cast<CAutoFillProgressDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(progress, nullptr);
        // Parented to the dialog, the poll timer is deleted with it; every 10 ms it checks whether
        // the curve has a step, and on the first one it stops and acts exactly once.
        auto* poll = new QTimer(progress);
        QObject::connect(poll, &QTimer::timeout, progress, [progress, poll, act] {
            if (progress->Curve().Steps(QRectF(0, 0, 1, 1)).isEmpty())
                return;
            poll->stop();
            act(*progress);
        });
        poll->start(10);
    });
}

// Answers the choice of cells and time; then, if given, acts on the progress dialog.
void AnswerAutoFill(CAutoFillDlg::Cells choice, int seconds = CAutoFillDlg::kDefaultSeconds,
                    const ProgressAction& act = nullptr) {
    // Runs once OnCommand has opened the choice dialog modally: it checks the chosen cells, sets
    // the seconds and accepts, then starts the wait for the progress dialog.
    QTimer::singleShot(0, [choice, seconds, act] {
        auto* dialog = qobject_cast<CAutoFillDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Choice(choice).setChecked(true);
        dialog->SecondsBox().setValue(seconds);
        dialog->accept();
        if (act)
            OnFirstProgress(act);
    });
}

// Two on 日 each day, but B, on 日 on day 1 already, must have it off: one hard rule stays
// broken whatever the search does, so it runs until it is stopped.
void NeverMet(CZelDoc& doc) {
    SetDayCode(doc.m_record, 2, 1, Sjis("日"));
    doc.m_plan = DayCoverPlan(2, 2);
    doc.m_plan.staff[1].requests.push_back({1, RequestKind::DayOff, "", {}, {}});
}

std::string RecordBytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class ViewAutoFill : public testing::Test {
protected:
    // The ward is filled, shown at 1600 by 900 and its posted messages delivered before the
    // snapshot, so before is the record the user starts from; each later CheckUpdated overwrites
    // checked with the latest result.
    void Open(const RosterPlan& plan) {
        FillTwoStaffWard(doc.m_record);
        doc.m_plan = plan;
        view.resize(1600, 900);
        view.show();
        view.OnInitialUpdate();
        DeliverPostedMessages();
        before = RecordBytes(doc.m_record);
        QObject::connect(&view, &CZelView::CheckUpdated,
                         [this](const CheckResult& result) { checked = result; });
    }

    MessageRecorder messages;
    CZelDoc doc;
    CZelView view{&doc};
    std::string before;
    CheckResult checked;
};

TEST_F(ViewAutoFill, AFillThatMeetsEveryRuleIsOneStepAndUndoRestoresTheRecord) {
    Open(DayCoverPlan(2, 2));
    AnswerAutoFill(CAutoFillDlg::Cells::Empty);
    // OnCommand returns only after both dialogs have closed, so the checks below see the roster as
    // applied.
    view.OnCommand(ID_AUTO_FILL);

    const std::string everyDay = [] {
        std::string codes;
        for (int day = 1; day <= kFillWardDays; ++day)
            codes += Sjis("日") + "|";
        return codes;
    }();
    EXPECT_EQ(RowCodes(doc.m_record, 1), everyDay);
    EXPECT_EQ(RowCodes(doc.m_record, 2), everyDay);
    EXPECT_EQ(view.Grid()->GetCellText(2, 32), Sjis("日"));
    EXPECT_EQ(checked.hardViolations, 0);
    EXPECT_TRUE(messages.Messages().empty());
    // The whole fill is one history step, labelled with the command's own ID.
    EXPECT_EQ(doc.History().StepCount(), 1u);
    EXPECT_EQ(doc.History().UndoLabel(), ID_AUTO_FILL);
    EXPECT_EQ(StepName(ID_AUTO_FILL), "自動作成");

    // Undo restores the snapshot byte for byte and clears the modified flag.
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(RecordBytes(doc.m_record) == before) << "the record as it was";
    EXPECT_EQ(view.Grid()->GetCellText(2, 32), "");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ViewAutoFill, StopKeepsTheBestRosterAndSaysWhichHardRulesStayBroken) {
    Open(DayCoverPlan(2, 2));
    NeverMet(doc);
    view.LoadStaffRows();
    // The manual changes form step one, so the fill becomes step two.
    doc.CommitStep(IDS_STEP_CELL_INPUT);
    before = RecordBytes(doc.m_record);
    AnswerAutoFill(CAutoFillDlg::Cells::Empty, CAutoFillDlg::kDefaultSeconds,
                   [](CAutoFillProgressDlg& progress) { progress.StopButton().click(); });
    QElapsedTimer clock;
    clock.start();
    view.OnCommand(ID_AUTO_FILL);

    // 10 seconds is a third of the 30-second default search.
    EXPECT_LT(clock.elapsed(), 10000) << "the 30 seconds' search ended on 停止";
    EXPECT_EQ(checked.hardViolations, 1);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "必須のルールが 1 件守られていません。違反一覧で確認してください。");
    EXPECT_TRUE(RecordBytes(doc.m_record) != before) << "the best roster applied";
    EXPECT_EQ(doc.History().StepCount(), 2u);
    EXPECT_EQ(doc.History().UndoLabel(), ID_AUTO_FILL);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(RecordBytes(doc.m_record) == before) << "undone";
}

TEST_F(ViewAutoFill, OnlyTheChosenCellsChange) {
    // Both hold X on day 3 and wish for 日 on day 4; the days left as they are stay short of
    // 日, so each case searches its second, and every other cell has one best code. A blank day
    // with a wish is filled as it asks, whatever the choice.
    RosterPlan plan = DayCoverPlan(2, 2);
    for (int row : {0, 1})
        plan.staff[row].requests.push_back({4, RequestKind::Wanted, Sjis("日"), {false, 5}, {}});
    Open(plan);
    SetDayCode(doc.m_record, 1, 3, "X");
    SetDayCode(doc.m_record, 2, 3, "X");
    view.LoadStaffRows();
    doc.CommitStep(IDS_STEP_CELL_INPUT);

    struct Case {
        CAutoFillDlg::Cells choice;
        const char* days; // 1 to 5 of both rows
    };
    const Case cases[] = {
        {CAutoFillDlg::Cells::Selection, "日|日|X||"}, // days 1 and 2 selected
        {CAutoFillDlg::Cells::Empty, "日|日|X|日|日"},
        {CAutoFillDlg::Cells::WithoutRequest, "日|日|日|日|日"},
    };
    for (const Case& c : cases) {
        view.Grid()->SelectRange(1, 2, 2, 3);
        // One second per search keeps the three cases short.
        AnswerAutoFill(c.choice, 1);
        view.OnCommand(ID_AUTO_FILL);
        const std::string days = Sjis(c.days) + "|";
        for (int row : {1, 2})
            EXPECT_EQ(RowCodes(doc.m_record, row).substr(0, days.size()), days)
                << "row " << row << ", choice " << static_cast<int>(c.choice);
        // Undo returns to the record with X on day 3, so every case starts from the same cells.
        view.OnCommand(ID_EDIT_UNDO);
    }
}

TEST_F(ViewAutoFill, NoCellToFillIsSaidAndChangesNothing) {
    Open(DayCoverPlan(2, 2));
    for (int day = 1; day <= kFillWardDays; ++day)
        for (int row : {1, 2})
            SetDayCode(doc.m_record, row, day, Sjis("日"));
    view.LoadStaffRows();
    doc.CommitStep(IDS_STEP_CELL_INPUT);
    AnswerAutoFill(CAutoFillDlg::Cells::Empty);
    view.OnCommand(ID_AUTO_FILL);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "自動作成で埋めるセルがありません。");
    // Still one step: the refused fill adds none.
    EXPECT_EQ(doc.History().StepCount(), 1u);
}

TEST(AppAutoFill, ClosingTheWindowEndsTheSearchWithoutItsRoster) {
    const MessageRecorder messages;
    // Clearing the stored user settings keeps values from an earlier run out of this app's start.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt").clear();
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    CZelDoc& doc = app.Document();
    FillTwoStaffWard(doc.m_record);
    NeverMet(doc);
    app.View()->OnInitialUpdate();
    app.MainFrame()->show();
    DeliverPostedMessages();
    const std::string before = RecordBytes(doc.m_record);

    AnswerAutoFill(CAutoFillDlg::Cells::Empty, CAutoFillDlg::kDefaultSeconds,
                   [&app](CAutoFillProgressDlg&) { app.MainFrame()->close(); });
    QElapsedTimer clock;
    clock.start();
    app.MainFrame()->RouteCommand(ID_AUTO_FILL);

    EXPECT_LT(clock.elapsed(), 10000) << "the 30 seconds' search ended with the window";
    EXPECT_FALSE(app.MainFrame()->isVisible());
    EXPECT_TRUE(RecordBytes(doc.m_record) == before) << "the record as it was";
    // No step at all: the loaded roster was never committed, and the fill's roster was dropped.
    EXPECT_EQ(doc.History().StepCount(), 0u);
    // No progress dialog is left among the top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<CAutoFillProgressDlg*>(window), nullptr);
}

} // namespace
