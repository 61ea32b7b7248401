#include "dialogs/CDutyAttributesDlg.h"

#include "doc/CZelDoc.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class DutyAttributes : public testing::Test {
protected:
    void SetUp() override {
        SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("16:30～翌9:00"), "", ""});
        SetDuty(record, 3, {Sjis("休"), Sjis("公休"), "", "", ""});
    }
    QString Text(CDutyAttributesDlg& dialog, int line, int column) {
        return dialog.Table().item(line, column)->text();
    }
    bool Checked(CDutyAttributesDlg& dialog, int line, int column) {
        return dialog.Table().item(line, column)->checkState() == Qt::Checked;
    }
    void Set(CDutyAttributesDlg& dialog, int line, int column, bool on) {
        dialog.Table().item(line, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    RosterRecord record{};
    RosterPlan plan;
    MessageRecorder messages;
};

TEST_F(DutyAttributes, ShowsTheDefaultsOfTheWorkingTimes) {
    CDutyAttributesDlg dialog(plan, record.duty);
    ASSERT_EQ(dialog.Table().rowCount(), 3);
    struct Line {
        const char* code;
        const char* minutes;
        bool dayOff;
        bool night;
    };
    const Line lines[] = {{"日", "8:45", false, false}, {"夜", "16:30", false, true}, {"休", "0:00", true, false}};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Text(dialog, line, CDutyAttributesDlg::kCode), lines[line].code);
        EXPECT_EQ(Text(dialog, line, CDutyAttributesDlg::kMinutes), lines[line].minutes);
        EXPECT_EQ(Checked(dialog, line, CDutyAttributesDlg::kDayOff), lines[line].dayOff);
        EXPECT_EQ(Checked(dialog, line, CDutyAttributesDlg::kNight), lines[line].night);
    }
}

TEST_F(DutyAttributes, OkKeepsOnlyWhatDiffersFromTheDefaults) {
    plan.duties[Sjis("休")].dayOff = false; // set before, now back to the default
    CDutyAttributesDlg dialog(plan, record.duty);
    EXPECT_FALSE(Checked(dialog, 2, CDutyAttributesDlg::kDayOff)) << "the plan's setting shows";
    dialog.Table().item(0, CDutyAttributesDlg::kMinutes)->setText(QStringLiteral("７：４５"));
    Set(dialog, 1, CDutyAttributesDlg::kNight, true); // unchanged
    Set(dialog, 2, CDutyAttributesDlg::kDayOff, true);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(plan.duties.size(), 1u);
    const DutyAttributeOverride& day = plan.duties.at(Sjis("日"));
    EXPECT_EQ(day.workedMinutes, 465);
    EXPECT_EQ(day.dayOff, std::nullopt);
    EXPECT_EQ(day.night, std::nullopt);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DutyAttributes, ATimeThatDoesNotReadKeepsTheDialogOpenAndThePlanUntouched) {
    for (const char* bad : {"8.45", "8:60", "49:00", "", "８時間"}) {
        SCOPED_TRACE(bad);
        messages.Clear();
        CDutyAttributesDlg dialog(plan, record.duty);
        Set(dialog, 0, CDutyAttributesDlg::kNight, true);
        dialog.Table().item(1, CDutyAttributesDlg::kMinutes)->setText(QString::fromUtf8(bad));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(plan, RosterPlan{});
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  "夜 の時間は 8:45 のように 時:分 で、48:00 までを入力してください。");
        EXPECT_EQ(dialog.Table().currentRow(), 1);
    }
}

TEST(DutyAttributesInTheView, OkIsOneStepAndCancelChangesNothing) {
    CZelDoc doc;
    SetDuty(doc.m_record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
    CZelView view(&doc);
    view.OnInitialUpdate();
    for (bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<CDutyAttributesDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Table().item(0, CDutyAttributesDlg::kMinutes)->setText(QStringLiteral("8:00"));
            ok ? dialog->accept() : dialog->reject();
        });
        view.OnCommand(ID_DUTY_ATTRIBUTES);
    }
    EXPECT_EQ(doc.m_plan.duties.at(Sjis("日")).workedMinutes, 480);
    EXPECT_EQ(doc.History().StepCount(), 1u);
    EXPECT_EQ(doc.History().UndoLabel(), ID_DUTY_ATTRIBUTES);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(doc.m_plan.duties.empty());
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
