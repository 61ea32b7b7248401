/*
 * Drives the duty attributes dialog against a roster record and a plan, reading and setting cells
 * of its table by the dialog's column constants and picking from its day-off combo box. Each
 * duty's defaults come from its working time, and a plan override shows in their place. Accept
 * writes into the plan only what differs from those defaults, plus the auto-fill boxes the user
 * changed and the duty written on days off. A time that does not read leaves the plan untouched,
 * shows one message and keeps the dialog open, while through the view OK is one undoable step.
 */
#include "dialogs/CDutyAttributesDlg.h"

#include "doc/CZelDoc.h"
#include "plan/DutyAttributes.h"
#include "platform/SjisText.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Rows follow the order of the record's duties, so row 0 is 日, row 1 is 夜 and row 2 is 休.
class DutyAttributes : public testing::Test {
protected:
    void SetUp() override {
        SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("16:30～翌9:00"), "", ""});
        SetDuty(record, 3, {Sjis("休"), Sjis("公休"), "", "", ""});
    }
    // Tests call these only after building a dialog, and the row and column must exist because
    // item() is dereferenced directly.
    QString Text(CDutyAttributesDlg& dialog, int line, int column) {
        return dialog.Table().item(line, column)->text();
    }
    bool Checked(CDutyAttributesDlg& dialog, int line, int column) {
        return dialog.Table().item(line, column)->checkState() == Qt::Checked;
    }
    void Set(CDutyAttributesDlg& dialog, int line, int column, bool on) {
        dialog.Table().item(line, column)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // Value-initialised so that only the duties set in SetUp exist; the dialog lists exactly
    // these, which makes three rows.
    RosterRecord record{};
    RosterPlan plan;
    // Collects the messages the dialog shows; the bad-time test clears it before each case so that
    // each case counts exactly one message.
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
    // 8:30 to 17:15 is 525 minutes, shown as 8:45, and 16:30 to 9:00 the next day is 990 minutes,
    // shown as 16:30; a duty with no time shows 0:00.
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
    // Differs from what the dialog would show by default, which is a ticked box for 休 as the first
    // test expects.
    plan.duties[Sjis("休")].dayOff = false; // set before, now back to the default
    CDutyAttributesDlg dialog(plan, record.duty);
    EXPECT_FALSE(Checked(dialog, 2, CDutyAttributesDlg::kDayOff)) << "the plan's setting shows";
    // The full-width digits and colon still read: 7:45 is 465 minutes, which is not the 525
    // default, so it is kept.
    dialog.Table().item(0, CDutyAttributesDlg::kMinutes)->setText(QStringLiteral("７：４５"));
    Set(dialog, 1, CDutyAttributesDlg::kNight, true); // unchanged
    Set(dialog, 2, CDutyAttributesDlg::kDayOff, true);
    dialog.accept();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 休 drops out because its day-off box is back to the default, and 夜's night box was already
    // the default, so only 日 is left.
    ASSERT_EQ(plan.duties.size(), 1u);
    const DutyAttributeOverride& day = plan.duties.at(Sjis("日"));
    EXPECT_EQ(day.workedMinutes, 465);
    EXPECT_EQ(day.dayOff, std::nullopt);
    EXPECT_EQ(day.night, std::nullopt);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DutyAttributes, ATimeThatDoesNotReadKeepsTheDialogOpenAndThePlanUntouched) {
    // These are a dot instead of a colon, 60 minutes, more than the 48:00 limit, empty text, and
    // words in place of a time.
    for (const char* bad : {"8.45", "8:60", "49:00", "", "８時間"}) {
        SCOPED_TRACE(bad);
        messages.Clear();
        CDutyAttributesDlg dialog(plan, record.duty);
        // A valid change on another row is refused along with the bad one, so the plan stays equal
        // to a default plan.
        Set(dialog, 0, CDutyAttributesDlg::kNight, true);
        dialog.Table().item(1, CDutyAttributesDlg::kMinutes)->setText(QString::fromUtf8(bad));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(plan, RosterPlan{});
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  "夜 の時間は 8:45 のように 時:分 で、48:00 までを入力してください。");
        // The dialog moves the current row to the line whose time failed, which is 夜 in row 1.
        EXPECT_EQ(dialog.Table().currentRow(), 1);
    }
}

// A ward's table: 日 and 夜 have cover, 明 must follow 夜, 休 is the plain day off, 有 leave and
// 研 a duty the plan already keeps from auto-fill.
class AutoFillAttributes : public DutyAttributes {
protected:
    // The constructor and the base SetUp also run, so record starts with the base table's three
    // duties before these six rows replace them.
    void SetUp() override {
        SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
        SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), Sjis("16:30～翌9:00"), "", ""});
        SetDuty(record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", ""});
        SetDuty(record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
        SetDuty(record, 5, {Sjis("有"), Sjis("有休"), "", "", ""});
        SetDuty(record, 6, {Sjis("研"), Sjis("研修"), "9:00-17:00", "", ""});
        plan = WardPlan();
    }
    // Cover is required only for day type 0, and 研 is kept out by the plan rather than by any box.
    static RosterPlan WardPlan() {
        RosterPlan ward;
        ward.cover[Sjis("日")].byDayType[0].required.value = 7;
        ward.cover[Sjis("夜")].byDayType[0].required.value = 3;
        ward.successions.push_back(
            {Sjis("夜"), Sjis("明"), SuccessionKind::Required, {true, 1}, {}});
        ward.duties[Sjis("研")].autoFill = false;
        return ward;
    }
    // The auto-fill boxes ticked, in the table's order: "日夜明休" for those four.
    std::string Ticked(CDutyAttributesDlg& dialog) {
        // Builds the string from the table's code column, so a row with its box ticked shows its
        // code.
        std::string ticked;
        for (int line = 0; line < dialog.Table().rowCount(); ++line)
            if (Checked(dialog, line, CDutyAttributesDlg::kAutoFill))
                ticked += Text(dialog, line, CDutyAttributesDlg::kCode).toStdString();
        return ticked;
    }
    // What auto-fill uses by the plan, in the table's order.
    std::string Used() {
        // Walks a fixed order because the set is ordered by DutyCode bytes, so the result can be
        // compared with Ticked.
        const std::set<DutyCode> used = AutoFillDuties(plan, record.duty);
        std::string codes;
        for (const char* code : {"日", "夜", "明", "休", "有", "研"})
            if (used.contains(Sjis(code)))
                codes += code;
        return codes;
    }
    // The plan's autoFill settings, "研-" for a 研 left out, "明+" for a 明 used.
    std::string AutoFillSettings() {
        std::string settings;
        // Duties whose autoFill is not set are skipped; only duties the user or the plan decided
        // appear.
        for (const auto& [code, duty] : plan.duties)
            if (duty.autoFill)
                settings += sjis::ToUtf8(code) + (*duty.autoFill ? "+" : "-");
        return settings;
    }
};

TEST_F(AutoFillAttributes, ShowWhatAutoFillUsesAndTheDayOffDutyItWrites) {
    // Copied so that an accept with no edits can be checked to leave every field as it was.
    const RosterPlan before = plan;
    CDutyAttributesDlg dialog(plan, record.duty);
    EXPECT_EQ(dialog.Table().horizontalHeaderItem(CDutyAttributesDlg::kAutoFill)->text(),
              "自動作成で使う");
    EXPECT_EQ(Ticked(dialog), "日夜明休");
    QComboBox& dayOff = dialog.DayOffDuty();
    // Only 休 and 有 are offered; 明 and 研 are not day-off duties.
    ASSERT_EQ(dayOff.count(), 2) << "the day-off duties";
    EXPECT_EQ(dayOff.itemText(0), "休 (公休)");
    EXPECT_EQ(dayOff.itemText(1), "有 (有休)");
    EXPECT_EQ(dayOff.currentText(), "休 (公休)");
    auto* label = qobject_cast<QLabel*>(dialog.findChild<QFormLayout*>()->labelForField(&dayOff));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "公休として書く勤務");

    dialog.accept();
    EXPECT_EQ(plan, before) << "nothing changed, nothing written";
}

TEST_F(AutoFillAttributes, OkWritesOnlyWhatTheUserChanged) {
    using Line = std::pair<int, bool>; // an auto-fill box set by the user
    struct Case {
        const char* name;
        std::vector<Line> boxes;
        // Set on the combo box only when not -1, so the other cases keep the choice shown.
        int dayOffChoice; // -1: as shown
        int dayOffLine;   // a day-off box cleared; -1: none
        const char* ticked;
        const char* settings;
        std::optional<DutyCode> dayOffDuty = std::nullopt;
    };
    // The settings come in the plan's order of Shift-JIS bytes: 研, 日, 明, 夜.
    const Case cases[] = {
        {"研 used after all", {{5, true}}, -1, -1, "日夜明休研", "研+"},
        {"日 left out", {{0, false}}, -1, -1, "夜明休", "研-日-"},
        {"夜 left out takes 明 along", {{1, false}}, -1, -1, "日休", "研-夜-"},
        {"明 kept without 夜", {{1, false}, {2, true}}, -1, -1, "日明休", "研-明+夜-"},
        {"ticked and cleared again", {{5, true}, {5, false}}, -1, -1, "日夜明休", "研-"},
        {"有 written on days off", {}, 1, -1, "日夜明有", "研-", Sjis("有")},
        {"休 no day off: no duty for days off", {}, -1, 3, "日夜明", "研-"},
    };
    // For example, clearing 夜 also clears 明 in the table, which shows 日休, yet only 夜- is written,
    // because 明 falls out through its succession with 夜 and Used agrees.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case so that the settings written by one case do not carry into the next.
        plan = WardPlan();
        CDutyAttributesDlg dialog(plan, record.duty);
        for (const auto& [line, on] : c.boxes)
            Set(dialog, line, CDutyAttributesDlg::kAutoFill, on);
        if (c.dayOffChoice >= 0)
            dialog.DayOffDuty().setCurrentIndex(c.dayOffChoice);
        if (c.dayOffLine >= 0)
            Set(dialog, c.dayOffLine, CDutyAttributesDlg::kDayOff, false);
        EXPECT_EQ(Ticked(dialog), c.ticked);
        dialog.accept();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(AutoFillSettings(), c.settings);
        EXPECT_EQ(plan.dayOffDuty, c.dayOffDuty);
        EXPECT_EQ(Used(), c.ticked) << "the plan uses what the boxes showed";
    }
}

TEST(DutyAttributesInTheView, OkIsOneStepAndCancelChangesNothing) {
    CZelDoc doc;
    SetDuty(doc.m_record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
    SetDuty(doc.m_record, 2, {Sjis("休"), Sjis("公休"), "", "", ""});
    SetDuty(doc.m_record, 3, {Sjis("代"), Sjis("代休"), "", "", ""});
    CZelView view(&doc);
    view.OnInitialUpdate();
    for (bool ok : {false, true}) {
        // The zero-delay timer is queued before OnCommand opens the modal dialog, so it runs
        // inside the dialog's event loop; a failed ASSERT there only leaves the lambda.
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<CDutyAttributesDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Table().item(0, CDutyAttributesDlg::kMinutes)->setText(QStringLiteral("8:00"));
            dialog->Table().item(0, CDutyAttributesDlg::kAutoFill)->setCheckState(Qt::Checked);
            // Index 1 is 代, the second day-off duty after 休.
            dialog->DayOffDuty().setCurrentIndex(1);
            ok ? dialog->accept() : dialog->reject();
        });
        view.OnCommand(ID_DUTY_ATTRIBUTES);
    }
    // 8:00 is 480 minutes, written by the second pass only, because the first pass cancels.
    EXPECT_EQ(doc.m_plan.duties.at(Sjis("日")).workedMinutes, 480);
    EXPECT_EQ(doc.m_plan.duties.at(Sjis("日")).autoFill, true);
    EXPECT_EQ(doc.m_plan.dayOffDuty, Sjis("代"));
    // The cancelled pass left no step, and the one step from OK carries the command's label.
    EXPECT_EQ(doc.History().StepCount(), 1u);
    EXPECT_EQ(doc.History().UndoLabel(), ID_DUTY_ATTRIBUTES);
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(doc.m_plan.duties.empty());
    EXPECT_EQ(doc.m_plan.dayOffDuty, std::nullopt);
    // Undoing the only step brings the document back to its unmodified state.
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
