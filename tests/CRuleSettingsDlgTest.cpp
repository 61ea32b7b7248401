// The rule editor: each tab writes its part of the plan on OK, Cancel keeps the plan, a wrong
// value is reported with the dialog left open, and OK in the view is one undo step that the
// live checks follow.
#include "dialogs/CRuleSettingsDlg.h"

#include "dialogs/CContractTab.h"
#include "dialogs/CCoverTab.h"
#include "dialogs/CPreviousMonthTab.h"
#include "dialogs/CSuccessionTab.h"
#include "doc/CZelDoc.h"
#include "plan/RosterChecker.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "MessageSink.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The order must follow the dialog's tab pages, because the wrong-value test compares these values
// with Tabs().currentIndex().
enum Tab { kCoverTab, kSuccessionTab, kContractTab, kPreviousMonthTab };

// Every test builds on this record: four duties in duty rows 1 to 4 and staff rows 1 to 3 named n1
// to n3. The counts matter elsewhere: five cover entries once a fifth duty is added, three
// previous-month lines, and "No.2 n2" in a message.
void SetUpRecord(RosterRecord& record) {
    std::memcpy(record.dateText, "07EB0101", 9); // January 2027
    SetDuty(record, 1, {Sjis("日"), Sjis("日勤"), "8:30-17:15", "", ""});
    SetDuty(record, 2, {Sjis("夜"), Sjis("夜勤"), "16:30-9:00", "", ""});
    SetDuty(record, 3, {Sjis("明"), Sjis("夜勤明け"), "", "", ""});
    SetDuty(record, 4, {Sjis("休"), Sjis("公休"), "", "", ""});
    for (int row = 1; row <= 3; ++row)
        SetStaffName(record, row, "n" + std::to_string(row));
}

// qobject_cast yields null both when the cell has no widget and when it holds another type.
// EXPECT_NE reports the row and column in either case.
template <typename Widget> Widget& Cell(QTableWidget& table, int row, int column) {
    auto* widget = qobject_cast<Widget*>(table.cellWidget(row, column));
    EXPECT_NE(widget, nullptr) << row << ", " << column;
    return *widget;
}

// Looks the entry up by its shown text, so tests do not depend on item order. ASSERT_GE returns
// only from this helper, not from the calling test.
void Choose(QTableWidget& table, int row, int column, const char* text) {
    auto& combo = Cell<QComboBox>(table, row, column);
    const int index = combo.findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << text;
    combo.setCurrentIndex(index);
}

QString Chosen(QTableWidget& table, int row, int column) {
    return Cell<QComboBox>(table, row, column).currentText();
}

void SetNumber(QTableWidget& table, int row, int column, int value) {
    Cell<QSpinBox>(table, row, column).setValue(value);
}

void SetCheck(QTableWidget& table, int row, int column, bool on) {
    Cell<QCheckBox>(table, row, column).setChecked(on);
}

// Items carry staff row numbers as data. Row 2 shows plan.staff[1], and row 0 is the choice whose
// lines are written to plan.contract. If findData finds nothing, the index becomes -1 and the
// selection is cleared.
void ChoosePerson(CContractTab& tab, int row) {
    tab.Person().setCurrentIndex(tab.Person().findData(row));
}

// The last member is the unknown-field text. It is left empty so the result compares equal to what
// the dialog writes.
Limit SoftLimit(int value, int weight) {
    return {value, {false, weight}, {}};
}

// Weight 1 with the hard flag set is the form the tests expect the dialog to write for a hard
// line.
Limit HardLimit(int value) {
    return {value, {true, 1}, {}};
}

class RuleSettings : public testing::Test {
protected:
    void SetUp() override { SetUpRecord(record); }
    // Lets test bodies name duty codes as UTF-8 literals through Sjis.
    DutyCode Code(const char* utf8) { return Sjis(utf8); }
    // OK on a dialog over plan; true when it closed.
    bool Ok(CRuleSettingsDlg& dialog) {
        // The tests call this without show(). accept() sets the result either way, so a refused
        // accept leaves result() at QDialog's initial Rejected.
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    }

    // Value-initialised, so dateText and every unset field hold zero bytes before SetUpRecord
    // fills them.
    RosterRecord record{};
    RosterPlan plan;
    // Collects every message the dialog reports. Passing tests expect it to stay empty.
    MessageRecorder messages;
};

// A plan that sets every kind of rule, with fields of a later version here and there.
RosterPlan FullPlan() {
    RosterPlan plan;
    DutyCover& day = plan.cover[Sjis("日")];
    // Soft with weight 5. The cover table shows it as an unchecked hard box and a weight spin of
    // 5.
    day.byDayType[0].required = SoftLimit(3, 5);
    day.byDayType[0].maximum = HardLimit(4);
    // The unknown texts are carried along untouched. The first test only passes if OK writes them
    // back unchanged.
    day.byDayType[0].required.unknown = R"({"later":1})";
    day.byDay[15].required = HardLimit(1);
    day.unknown = R"({"later":2})";
    plan.cover[Sjis("夜")].byDayType[2].required = HardLimit(1);
    plan.successions.push_back(
        {Sjis("夜"), Sjis("明"), SuccessionKind::Required, {true, 1}, R"({"later":3})"});
    plan.successions.push_back({Sjis("明"), Sjis("日"), SuccessionKind::Forbidden, {false, 7}, {}});
    plan.contract.maxConsecutiveWorkDays = HardLimit(5);
    plan.contract.minWorkedMinutes = SoftLimit(9600, 2);
    plan.contract.maxCount[Sjis("夜")] = SoftLimit(8, 3);
    plan.contract.unknown = R"({"later":4})";
    // staff[1] appears under person row 2 in the contract tab.
    plan.staff[1].contract.takesNights = Rule<bool>{false, {true, 1}, {}};
    plan.staff[1].contract.maxConsecutiveWorkDays = SoftLimit(4, 2);
    // The two codes end on the day before the first, so they fill the last two previous-month
    // columns.
    plan.staff[0].previousMonth = {Sjis("夜"), Sjis("明")};
    return plan;
}

TEST_F(RuleSettings, ShowsEveryKindOfRuleAndOkWithoutEditsKeepsThePlan) {
    plan = FullPlan();
    CRuleSettingsDlg dialog(plan, record);

    QTableWidget& cover = dialog.Cover().Table();
    // Lines run duty by duty, with day types first and then single days. So 日 takes rows 0 to 3
    // and 夜 rows 4 to 6.
    ASSERT_EQ(cover.rowCount(), 7) << "three day types and a day for 日, three day types for 夜";
    EXPECT_EQ(Chosen(cover, 0, CCoverTab::kDuty), "日");
    EXPECT_EQ(Chosen(cover, 0, CCoverTab::kDay), "平日");
    EXPECT_EQ(Cell<QSpinBox>(cover, 0, CCoverTab::kRequired).value(), 3);
    EXPECT_FALSE(Cell<QCheckBox>(cover, 0, CCoverTab::kRequiredHard).isChecked());
    EXPECT_EQ(Cell<QSpinBox>(cover, 0, CCoverTab::kRequiredWeight).value(), 5);
    EXPECT_EQ(Cell<QSpinBox>(cover, 0, CCoverTab::kMaximum).value(), 4);
    // An unset maximum shows the spin box's special text instead of a number.
    EXPECT_EQ(Cell<QSpinBox>(cover, 1, CCoverTab::kMaximum).text(), "なし");
    EXPECT_EQ(Chosen(cover, 3, CCoverTab::kDay), "15日");
    EXPECT_EQ(Chosen(cover, 6, CCoverTab::kDay), "日曜・祝日");

    QTableWidget& successions = dialog.Successions().Table();
    ASSERT_EQ(successions.rowCount(), 2);
    EXPECT_EQ(Chosen(successions, 0, CSuccessionTab::kKind), "必ず続ける");
    EXPECT_EQ(Chosen(successions, 1, CSuccessionTab::kNext), "日");

    QTableWidget& contract = dialog.Contracts().Table();
    // 9600 minutes is 160 hours, shown as hours:minutes.
    EXPECT_EQ(
        Cell<QSpinBox>(contract, CContractTab::kMinWorkedMinutes, CContractTab::kValue).text(),
        "160:00");
    EXPECT_TRUE(Cell<QCheckBox>(contract, CContractTab::kMaxConsecutiveWorkDays, CContractTab::kSet)
                    .isChecked());
    EXPECT_FALSE(
        Cell<QCheckBox>(contract, CContractTab::kMinDaysOff, CContractTab::kSet).isChecked());
    // Switching person reloads the same table rows with that person's rules.
    ChoosePerson(dialog.Contracts(), 2);
    EXPECT_EQ(Cell<QSpinBox>(contract, CContractTab::kMaxConsecutiveWorkDays, CContractTab::kValue)
                  .value(),
              4);
    EXPECT_FALSE(
        Cell<QCheckBox>(contract, CContractTab::kTakesNights, CContractTab::kValue).isChecked());
    EXPECT_FALSE(
        Cell<QCheckBox>(contract, CContractTab::kMinWorkedMinutes, CContractTab::kSet).isChecked());
    EXPECT_EQ(
        Cell<QSpinBox>(contract, CContractTab::kMinWorkedMinutes, CContractTab::kValue).text(),
        "160:00")
        << "a line the person does not set shows everyone's";
    EXPECT_FALSE(Cell<QSpinBox>(contract, CContractTab::kMinWorkedMinutes, CContractTab::kValue)
                     .isEnabled());

    QTableWidget& tail = dialog.PreviousMonth().Table();
    ASSERT_EQ(tail.rowCount(), 3);
    // Codes are right-aligned, so the last code sits in the last column (the day before the first)
    // and earlier columns stay blank.
    EXPECT_EQ(Chosen(tail, 0, CPreviousMonthTab::kColumns - 2), "夜");
    EXPECT_EQ(Chosen(tail, 0, CPreviousMonthTab::kColumns - 1), "明");
    EXPECT_EQ(Chosen(tail, 0, CPreviousMonthTab::kFirstDay), "");

    // OK with no edits must reproduce the plan exactly, unknown texts included, and report
    // nothing.
    EXPECT_TRUE(Ok(dialog));
    EXPECT_EQ(plan, FullPlan());
    EXPECT_TRUE(messages.Messages().empty());
}

// Looked at as a person does: every cell's widget as wide as it asks, in lines the plan had and
// in lines added with 追加 after the dialog showed (the table had measured its columns by their
// headers then), every check box saying what it is, no table to scroll sideways.
TEST_F(RuleSettings, ShowsEveryCellWholeAndEveryTableWithoutScrollingSideways) {
    struct Case {
        const char* name;
        RosterPlan plan;
        bool addLines;
    };
    // The second case starts from an empty plan, so every line it measures comes from the add
    // button.
    const Case cases[] = {{"the plan's lines", FullPlan(), false},
                          {"lines added when shown", RosterPlan{}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plan = c.plan;
        CRuleSettingsDlg dialog(plan, record);
        // Real widths and a real viewport exist only once the dialog is shown and exposed.
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        for (int tab = 0; tab < dialog.Tabs().count(); ++tab) {
            dialog.Tabs().setCurrentIndex(tab);
            // The button is found by its object name. Tabs without one are checked with their
            // existing lines only.
            if (auto* add = dialog.Tabs().widget(tab)->findChild<QPushButton*>("ADD_LINE");
                add && c.addLines)
                QTest::mouseClick(add, Qt::LeftButton);
            // On the contract tab, person 2 is chosen so that person-specific cells are the ones
            // measured.
            if (tab == kContractTab)
                ChoosePerson(dialog.Contracts(), 2);
            // Lets pending layout and column resizing run before anything is measured.
            QCoreApplication::processEvents();
            auto* table = dialog.Tabs().widget(tab)->findChild<QTableWidget*>();
            SCOPED_TRACE(table->objectName().toStdString());
            ASSERT_GT(table->rowCount(), 0);
            // A header no longer than the viewport means there is no horizontal scroll bar.
            EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
            for (int row = 0; row < table->rowCount(); ++row) {
                for (int column = 0; column < table->columnCount(); ++column) {
                    const QWidget* cell = table->cellWidget(row, column);
                    // Cells holding plain items instead of widgets have no size hint to check.
                    if (!cell)
                        continue;
                    SCOPED_TRACE(testing::Message() << row << ", " << column);
                    EXPECT_GE(table->columnWidth(column), cell->sizeHint().width());
                    if (const auto* box = qobject_cast<const QCheckBox*>(cell))
                        EXPECT_FALSE(box->text().isEmpty());
                }
            }
        }
    }
}

// The test also shows that two lines of one duty merge into a single DutyCover, and that day types
// nobody set stay empty.
TEST_F(RuleSettings, CoverLinesBecomeTheDutysCoverPerDayTypeAndDay) {
    CRuleSettingsDlg dialog(plan, record);
    CCoverTab& tab = dialog.Cover();
    QTableWidget& table = tab.Table();
    tab.AddLine();
    Choose(table, 0, CCoverTab::kDuty, "夜");
    Choose(table, 0, CCoverTab::kDay, "土曜");
    SetNumber(table, 0, CCoverTab::kRequired, 2);
    // Unchecking hard makes the line soft, so the weight of 4 is kept: SoftLimit(2, 4).
    SetCheck(table, 0, CCoverTab::kRequiredHard, false);
    SetNumber(table, 0, CCoverTab::kRequiredWeight, 4);
    // The maximum has no hard column of its own, and it is expected back as HardLimit(3).
    SetNumber(table, 0, CCoverTab::kMaximum, 3);
    tab.AddLine();
    Choose(table, 1, CCoverTab::kDuty, "夜");
    Choose(table, 1, CCoverTab::kDay, "10日");
    // A required count of 0 is still written, as HardLimit(0). The untouched maximum stays
    // nullopt.
    SetNumber(table, 1, CCoverTab::kRequired, 0);
    ASSERT_TRUE(Ok(dialog));

    ASSERT_EQ(plan.cover.size(), 1u);
    const DutyCover& night = plan.cover.at(Code("夜"));
    EXPECT_EQ(night.byDayType[static_cast<int>(DayType::Saturday)],
              (CoverLimit{SoftLimit(2, 4), HardLimit(3), {}}));
    EXPECT_EQ(night.byDayType[static_cast<int>(DayType::Weekday)], CoverLimit{});
    ASSERT_EQ(night.byDay.size(), 1u);
    EXPECT_EQ(night.byDay.at(10), (CoverLimit{HardLimit(0), std::nullopt, {}}));
}

TEST_F(RuleSettings, SuccessionLinesAreAddedAndRemovedWithTheButtons) {
    plan.successions.push_back({Code("日"), Code("夜"), SuccessionKind::Forbidden, {}, {}});
    CRuleSettingsDlg dialog(plan, record);
    QTableWidget& table = dialog.Successions().Table();
    auto* add = dialog.Successions().findChild<QPushButton*>("ADD_LINE");
    auto* remove = dialog.Successions().findChild<QPushButton*>("REMOVE_LINE");
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    // The two new lines follow the existing 日 → 夜 line, at rows 1 and 2.
    add->click();
    add->click();
    Choose(table, 1, CSuccessionTab::kFirst, "夜");
    Choose(table, 1, CSuccessionTab::kNext, "明");
    // Row 2 never has its kind chosen and is expected as Forbidden. Row 1 keeps the hard default,
    // {true, 1}.
    Choose(table, 1, CSuccessionTab::kKind, "必ず続ける");
    Choose(table, 2, CSuccessionTab::kFirst, "夜");
    Choose(table, 2, CSuccessionTab::kNext, "日");
    SetCheck(table, 2, CSuccessionTab::kHard, false);
    SetNumber(table, 2, CSuccessionTab::kWeight, 6);
    // The current cell picks the line Remove acts on. Removing row 0 drops the plan's original 日 →
    // 夜 line.
    table.setCurrentCell(0, CSuccessionTab::kKind);
    remove->click();
    ASSERT_TRUE(Ok(dialog));

    const std::vector<Succession> expected = {
        {Code("夜"), Code("明"), SuccessionKind::Required, {true, 1}, {}},
        {Code("夜"), Code("日"), SuccessionKind::Forbidden, {false, 6}, {}},
    };
    EXPECT_EQ(plan.successions, expected);
}

TEST_F(RuleSettings, RemoveDropsTheLineWhoseCellHasTheFocus) {
    CRuleSettingsDlg dialog(plan, record);
    dialog.Tabs().setCurrentWidget(&dialog.Successions());
    // Focus only moves inside an active window, so the dialog is shown and activated before
    // setFocus.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTableWidget& table = dialog.Successions().Table();
    for (const char* next : {"日", "夜", "明"}) {
        dialog.Successions().AddLine();
        Choose(table, table.rowCount() - 1, CSuccessionTab::kNext, next);
    }
    // Focus is on a widget inside row 1 rather than on a current table cell. Remove must still
    // drop that line, the one whose next duty is 夜.
    Cell<QComboBox>(table, 1, CSuccessionTab::kKind).setFocus();
    dialog.Successions().findChild<QPushButton*>("REMOVE_LINE")->click();
    ASSERT_TRUE(Ok(dialog));
    ASSERT_EQ(plan.successions.size(), 2u);
    EXPECT_EQ(plan.successions[0].next, Code("日"));
    EXPECT_EQ(plan.successions[1].next, Code("明"));
}

TEST_F(RuleSettings, ContractLinesSetEveryonesRulesAndEachPersonsOwn) {
    // Unchecking the set box on this line must remove the rule, so everyone's expected contract
    // has no maxWorkingWeekends.
    plan.contract.maxWorkingWeekends = HardLimit(2);
    CRuleSettingsDlg dialog(plan, record);
    CContractTab& tab = dialog.Contracts();
    QTableWidget& table = tab.Table();
    SetCheck(table, CContractTab::kMaxWorkingWeekends, CContractTab::kSet, false);
    SetCheck(table, CContractTab::kMaxWorkedMinutes, CContractTab::kSet, true);
    // 170 hours 30 minutes is 10230 minutes, written as SoftLimit(10230, 9) once hard is off and
    // the weight is 9.
    Cell<QSpinBox>(table, CContractTab::kMaxWorkedMinutes, CContractTab::kValue)
        .setValue(170 * 60 + 30);
    SetCheck(table, CContractTab::kMaxWorkedMinutes, CContractTab::kHard, false);
    SetNumber(table, CContractTab::kMaxWorkedMinutes, CContractTab::kWeight, 9);
    // Count lines are found by duty code, not by a fixed row constant.
    const int nights = tab.MaxCountLine(Code("夜"));
    SetCheck(table, nights, CContractTab::kSet, true);
    SetNumber(table, nights, CContractTab::kValue, 6);
    // Person row 3's edits are expected in plan.staff[2].
    ChoosePerson(tab, 3);
    SetCheck(table, CContractTab::kTakesNights, CContractTab::kSet, true);
    // Set checked with the value unchecked writes a hard rule whose value is false.
    SetCheck(table, CContractTab::kTakesNights, CContractTab::kValue, false);
    SetCheck(table, CContractTab::kMinDaysOff, CContractTab::kSet, true);
    SetNumber(table, CContractTab::kMinDaysOff, CContractTab::kValue, 10);
    // Going back to everyone must keep both person 3's edits and everyone's.
    ChoosePerson(tab, 0);
    EXPECT_EQ(Cell<QSpinBox>(table, nights, CContractTab::kValue).value(), 6)
        << "kept across persons";
    ASSERT_TRUE(Ok(dialog));

    Contract everyone;
    everyone.maxWorkedMinutes = SoftLimit(10230, 9);
    everyone.maxCount[Code("夜")] = HardLimit(6);
    EXPECT_EQ(plan.contract, everyone);
    Contract third;
    third.takesNights = Rule<bool>{false, {true, 1}, {}};
    third.minDaysOff = HardLimit(10);
    EXPECT_EQ(plan.staff[2].contract, third);
    // A person who was only viewed keeps an empty contract.
    EXPECT_EQ(plan.staff[1].contract, Contract{});
}

TEST_F(RuleSettings, PreviousMonthCodesEndOnTheDayBeforeTheFirst) {
    plan.staff[1].previousMonth = {Code("日")};
    CRuleSettingsDlg dialog(plan, record);
    QTableWidget& table = dialog.PreviousMonth().Table();
    // LineOf maps a staff row to its table line. Row 1's edits land in plan.staff[0].
    const int first = dialog.PreviousMonth().LineOf(1);
    // kFirstDay + 6 is the last column, as the seven headers checked below show. So this leaves a
    // blank in column + 5 between the two codes.
    Choose(table, first, CPreviousMonthTab::kFirstDay + 4, "日");
    Choose(table, first, CPreviousMonthTab::kFirstDay + 6, "休");
    // Clearing row 2's only code, in the last column, leaves an empty list for plan.staff[1].
    Choose(table, dialog.PreviousMonth().LineOf(2), CPreviousMonthTab::kFirstDay + 6, "");
    ASSERT_TRUE(Ok(dialog));

    const std::vector<DutyCode> expected = {Code("日"), "", Code("休")};
    EXPECT_EQ(plan.staff[0].previousMonth, expected)
        << "blanks before the first code are not known";
    EXPECT_TRUE(plan.staff[1].previousMonth.empty());
}

TEST_F(RuleSettings, APlanCodeInOtherBytesOfTheSameCharactersIsTheTablesCode) {
    const std::string necTaka = "\xEE\xE0", ibmTaka = "\xFB\xFC"; // 髙 in two rows of CP932
    // The table's duty row 5 and the plan's cover key are different byte strings for one
    // character.
    SetDuty(record, 5, {necTaka, "t", "", "", ""});
    plan.cover[ibmTaka].byDayType[0].required = HardLimit(2);
    CRuleSettingsDlg dialog(plan, record);
    auto& code = Cell<QComboBox>(dialog.Cover().Table(), 0, CCoverTab::kDuty);
    EXPECT_EQ(code.count(), 5) << "no extra entry for the plan's bytes";
    EXPECT_EQ(code.currentData().toByteArray().toStdString(), necTaka);
    ASSERT_TRUE(Ok(dialog));
    ASSERT_EQ(plan.cover.size(), 1u);
    // OK rewrites the cover key to the table's bytes.
    EXPECT_EQ(plan.cover.begin()->first, necTaka);
}

TEST_F(RuleSettings, PreviousMonthColumnsAreItsLastDates) {
    struct Case {
        const char* dateText;
        const char* first;
        const char* last;
    };
    // Each header row covers the seven days ending on the previous month's last day. A 31-day
    // month gives 25 to 31, and a 29-day one gives 23 to 29.
    const Case cases[] = {{"07EB0101", "25日", "31日"}, // December 2026
                          {"07EC0301", "23日", "29日"}, // February of a leap year
                          {"07EB0701", "24日", "30日"},
                          {"", "7日前", "前日"}}; // no month yet
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateText);
        // memcpy copies no terminator, so the memset clears bytes a longer earlier text would
        // leave behind.
        std::memset(record.dateText, 0, sizeof record.dateText);
        std::memcpy(record.dateText, c.dateText, std::strlen(c.dateText));
        CRuleSettingsDlg dialog(plan, record);
        QTableWidget& table = dialog.PreviousMonth().Table();
        EXPECT_EQ(table.horizontalHeaderItem(CPreviousMonthTab::kFirstDay)->text(), c.first);
        EXPECT_EQ(table.horizontalHeaderItem(CPreviousMonthTab::kColumns - 1)->text(), c.last);
    }
}

TEST_F(RuleSettings, CancelLeavesThePlanAsItWas) {
    plan = FullPlan();
    CRuleSettingsDlg dialog(plan, record);
    dialog.Cover().AddLine();
    // Edits on two different tabs must both be discarded.
    SetNumber(dialog.Contracts().Table(), CContractTab::kMaxConsecutiveWorkDays,
              CContractTab::kValue, 9);
    dialog.reject();
    EXPECT_EQ(plan, FullPlan());
}

// plan prepares the rules before the dialog is built, and edit runs on the open dialog. message is
// the exact text reported. tab and line are where the dialog must move the cursor.
struct WrongCase {
    const char* name;
    std::function<void(RosterPlan&)> plan;
    std::function<void(CRuleSettingsDlg&)> edit;
    const char* message;
    Tab tab;
    int line; // where the cursor is put
};

void NoEdit(CRuleSettingsDlg&) {}

void NoPlan(RosterPlan&) {}

TEST_F(RuleSettings, AWrongValueIsReportedAndKeepsTheDialogOpenAndThePlanUntouched) {
    // Where a value is given twice, each case expects the cursor on the later of the two lines.
    const WrongCase cases[] = {
        {"maximum below required",
         [](RosterPlan& rules) { rules.cover[Sjis("日")].byDayType[1].required = HardLimit(3); },
         [](CRuleSettingsDlg& dialog) {
             // Row 1 is 日's byDayType[1] line, named 土曜 in the message.
             SetNumber(dialog.Cover().Table(), 1, CCoverTab::kMaximum, 2);
         },
         "「日」 の土曜: 上限 (2人) が最少人数 (3人) を下回っています。", kCoverTab, 1},
        {"the same duty and day twice", NoPlan,
         [](CRuleSettingsDlg& dialog) {
             dialog.Cover().AddLine();
             dialog.Cover().AddLine();
             Choose(dialog.Cover().Table(), 1, CCoverTab::kDay, "3日");
             dialog.Cover().AddLine();
             Choose(dialog.Cover().Table(), 2, CCoverTab::kDay, "3日");
         },
         "「日」 の3日 は二度設定されています。一つにしてください。", kCoverTab, 2},
        {"cover of a code the table lacks",
         [](RosterPlan& rules) { rules.cover[Sjis("早")].byDayType[0].required = HardLimit(1); },
         NoEdit, "勤務 「早」 は勤務名称定義にありません。定義にある勤務を選んでください。",
         kCoverTab, 0},
        {"succession of a code the table lacks",
         [](RosterPlan& rules) {
             rules.successions.push_back(
                 {Sjis("日"), Sjis("夜"), SuccessionKind::Forbidden, {}, {}});
             rules.successions.push_back(
                 {Sjis("夜"), Sjis("遅"), SuccessionKind::Forbidden, {}, {}});
         },
         NoEdit, "勤務 「遅」 は勤務名称定義にありません。定義にある勤務を選んでください。",
         kSuccessionTab, 1},
        {"the same succession twice", NoPlan,
         [](CRuleSettingsDlg& dialog) {
             dialog.Successions().AddLine(); // 日 may not follow 日, twice
             dialog.Successions().AddLine();
         },
         "「日」 の翌日の 「日」 は二度設定されています。一つにしてください。", kSuccessionTab, 1},
        {"everyone's minimum minutes above the maximum",
         [](RosterPlan& rules) {
             // 9600 and 9000 minutes appear in the message as 160:00 and 150:00.
             rules.contract.minWorkedMinutes = HardLimit(160 * 60);
             rules.contract.maxWorkedMinutes = HardLimit(150 * 60);
         },
         NoEdit,
         "全員の勤務条件: 月の勤務時間の下限 (160:00) が 月の勤務時間の上限 (150:00) "
         "を上回っています。",
         kContractTab, CContractTab::kMinWorkedMinutes},
        {"a person's minimum run above everyone's maximum",
         [](RosterPlan& rules) { rules.contract.maxConsecutiveWorkDays = HardLimit(5); },
         [](CRuleSettingsDlg& dialog) {
             // Person 2's own minimum is checked against everyone's maximum. The message names the
             // person even though everyone is chosen again before OK.
             ChoosePerson(dialog.Contracts(), 2);
             QTableWidget& table = dialog.Contracts().Table();
             SetCheck(table, CContractTab::kMinConsecutiveWorkDays, CContractTab::kSet, true);
             SetNumber(table, CContractTab::kMinConsecutiveWorkDays, CContractTab::kValue, 6);
             ChoosePerson(dialog.Contracts(), 0);
         },
         "No.2 n2の勤務条件: 連続勤務の下限 (6日) が 連続勤務の上限 (5日) を上回っています。",
         kContractTab, CContractTab::kMinConsecutiveWorkDays},
        {"a person's count of a code the table lacks",
         [](RosterPlan& rules) { rules.staff[3].contract.maxCount[Sjis("早")] = HardLimit(2); },
         NoEdit,
         "No.4 の勤務条件: 勤務 「早」 は勤務名称定義にありません。この行の設定を外してください。",
         kContractTab, CContractTab::kFirstMaxCount + 4},
        {"a previous month's code the table lacks",
         [](RosterPlan& rules) {
             rules.staff[1].previousMonth = {Sjis("早"), Sjis("日")};
         },
         NoEdit, "勤務 「早」 は勤務名称定義にありません。定義にある勤務を選んでください。",
         kPreviousMonthTab, 1},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must produce exactly one message, so messages from the previous case are
        // dropped first.
        messages.Clear();
        plan = RosterPlan{};
        c.plan(plan);
        // Copied before the dialog is built, so a refused OK can be checked against it.
        const RosterPlan before = plan;
        CRuleSettingsDlg dialog(plan, record);
        c.edit(dialog);
        EXPECT_FALSE(Ok(dialog));
        EXPECT_EQ(plan, before);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.message);
        EXPECT_EQ(dialog.Tabs().currentIndex(), c.tab);
        const auto* page = dialog.Tabs().currentWidget();
        // Each page has one table. Its current row is where the cursor was put.
        EXPECT_EQ(page->findChild<QTableWidget*>()->currentRow(), c.line);
    }
}

TEST_F(RuleSettings, CountsAndWeightsTakeNoNegativeNumbers) {
    CRuleSettingsDlg dialog(plan, record);
    dialog.Cover().AddLine();
    // Unchecking hard makes the line soft, the state in which a weight applies.
    SetCheck(dialog.Cover().Table(), 0, CCoverTab::kRequiredHard, false);
    for (int column : {CCoverTab::kRequired, CCoverTab::kRequiredWeight}) {
        SCOPED_TRACE(column);
        auto& spin = Cell<QSpinBox>(dialog.Cover().Table(), 0, column);
        // Selecting all makes the typed text replace the value instead of adding to it.
        spin.selectAll();
        // Both spins refuse the minus sign but take the 3.
        QTest::keyClicks(&spin, "-3");
        EXPECT_EQ(spin.value(), 3) << "the minus is refused, the digit taken";
    }
}

TEST(RuleSettingsInTheView, OkIsOneStepTheChecksFollowAndCancelChangesNothing) {
    CZelDoc doc;
    SetUpRecord(doc.m_record);
    CZelView view(&doc);
    view.OnInitialUpdate();
    CheckResult checked;
    QObject::connect(&view, &CZelView::CheckUpdated,
                     [&checked](const CheckResult& r) { checked = r; });
    MessageRecorder messages;
    for (bool ok : {false, true}) {
        // A zero timer fires inside the modal loop that OnCommand starts, so the dialog can be
        // found as the active modal widget.
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<CRuleSettingsDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->Cover().AddLine(); // one 日 on each weekday, and nobody works
            ok ? dialog->accept() : dialog->reject();
            if (dialog->isVisible())
                dialog->reject(); // refused: fail below rather than wait
        });
        view.OnCommand(ID_RULE_SETTINGS);
        // The first pass cancels. The plan must stay empty and no undo step may be recorded.
        if (!ok) {
            EXPECT_TRUE(doc.m_plan.cover.empty());
            EXPECT_EQ(doc.History().StepCount(), 0u);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(doc.m_plan.cover.size(), 1u);
    EXPECT_EQ(doc.History().StepCount(), 1u);
    EXPECT_EQ(doc.History().UndoLabel(), ID_RULE_SETTINGS);
    // January 2027: ten weekend days, New Year's Day and Coming of Age Day leave 19 weekdays.
    ASSERT_EQ(checked.violations.size(), 19u);
    EXPECT_EQ(checked.violations[0].kind, ViolationKind::CoverUnder);
    EXPECT_EQ(checked.violations[0].duty, Sjis("日"));
    // Day 1 is a holiday and days 2 and 3 the weekend, so the first shortfall falls on day 4.
    EXPECT_EQ(checked.violations[0].firstDay, 4);

    // Undo must empty the cover, rerun the checks down to no violations, and return the document
    // to unmodified.
    view.OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(doc.m_plan.cover.empty());
    EXPECT_TRUE(checked.violations.empty());
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
