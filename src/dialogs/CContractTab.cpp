/*
 * Edits the working contracts of everyone (row 0) and of each staff row in one table that shows
 * one person at a time. The constructor copies every contract into m_contracts; switching person
 * first stores the table into the person shown, then rebuilds the table for the new one. Each line
 * has a set box, a value, strength cells and, for duty codes, a line past kFirstMaxCount. Collect
 * stores the shown person, checks every row in a copy of the plan, and writes the plan back only
 * when no row is reported.
 */
#include "dialogs/CContractTab.h"

#include "dialogs/CHoursSpinBox.h"
#include "dialogs/RuleCells.h"
#include "plan/DutyAttributes.h"
#include "plan/PlanJson.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Ties a line of the table to one optional limit of Contract, read and written through a member
// pointer.
struct LimitField {
    std::optional<Limit> Contract::*member;
    const char* name;
    const char* unit; // of a count; null for minutes, shown as hours
};

// In the order of CContractTab::Line.
constexpr LimitField kLimitFields[] = {
    {&Contract::minWorkedMinutes, "月の勤務時間の下限", nullptr},
    {&Contract::maxWorkedMinutes, "月の勤務時間の上限", nullptr},
    {&Contract::maxConsecutiveWorkDays, "連続勤務の上限", "日"},
    {&Contract::minConsecutiveWorkDays, "連続勤務の下限", "日"},
    {&Contract::minConsecutiveDaysOff, "連続休みの下限", "日"},
    {&Contract::maxWorkingWeekends, "勤務する週末の上限", "回"},
    {&Contract::minDaysOff, "休みの日数の下限", "日"},
};

// Limits that must not cross: the lower one's line, then the upper one's.
constexpr std::pair<int, int> kLimitPairs[] = {
    {CContractTab::kMinWorkedMinutes, CContractTab::kMaxWorkedMinutes},
    {CContractTab::kMinConsecutiveWorkDays, CContractTab::kMaxConsecutiveWorkDays},
};

// Returns a copy of the code's limit, or nothing when the contract sets none.
std::optional<Limit> MaxCountOf(const Contract& contract, const DutyCode& code) {
    const auto found = contract.maxCount.find(code);
    return found == contract.maxCount.end() ? std::nullopt : std::optional(found->second);
}

QString LimitText(int line, int value) {
    const char* unit = kLimitFields[line].unit;
    return unit ? QString::number(value) + QString::fromUtf8(unit)
                : QString::fromStdString(MinutesAsHours(value));
}

// Hours use CHoursSpinBox capped at kPlanMaxLimit; counts are capped at kDays and show the unit
// after a space.
QSpinBox* NewValueSpin(const char* unit) {
    if (!unit) {
        auto* hours = new CHoursSpinBox;
        hours->setMaximum(kPlanMaxLimit);
        return hours;
    }
    auto* count = new QSpinBox;
    count->setMaximum(kDays);
    count->setSuffix(QStringLiteral(" ") + QString::fromUtf8(unit));
    return count;
}

} // namespace

// Index 0 holds everyone's contract, and index row holds staff[row - 1]'s.
CContractTab::CContractTab(const RosterPlan& plan, const RosterRecord& record,
                           const std::vector<DutyCode>& codes, QWidget* parent)
    : QWidget(parent), m_codes(codes) {
    m_contracts[0] = plan.contract;
    for (int row = 1; row <= kStaffRows; ++row)
        m_contracts[row] = plan.staff[row - 1].contract;
    CreateControls(plan, record);
    ShowPerson(0);
}

void CContractTab::CreateControls(const RosterPlan& plan, const RosterRecord& record) {
    m_pPerson = new QComboBox(this);
    m_pPerson->setObjectName(QStringLiteral("PERSON"));
    m_pPerson->addItem(QStringLiteral("全員 (既定)"), 0);
    // Only rows with a name or a contract other than the default are offered; each item's data is
    // its row number, which findData uses later.
    for (int row = 1; row <= kStaffRows; ++row) {
        const std::string name = FieldText(record.staff[row - 1].name);
        if (!name.empty() || plan.staff[row - 1].contract != Contract{})
            m_pPerson->addItem(QStringLiteral("No.%1 %2").arg(row).arg(SjisToQt(name)), row);
    }
    // Connected after the items are added, so filling the list triggers no store while the table
    // does not exist yet. The shown person is stored before the switch, otherwise their edits
    // would be lost.
    connect(m_pPerson, &QComboBox::currentIndexChanged, this, [this] {
        StoreShown();
        ShowPerson(m_pPerson->currentData().toInt());
    });
    m_pTable = NewRuleTable({QStringLiteral("項目"), QString(), QStringLiteral("値"), QString(),
                             QStringLiteral("重み")},
                            this);
    m_pTable->setObjectName(QStringLiteral("CONTRACT"));
    auto* person = new QFormLayout;
    person->addRow(QStringLiteral("対象"), m_pPerson);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(person);
    layout->addWidget(m_pTable);
}

QString CContractTab::PersonName(int row) const {
    return row == 0 ? QStringLiteral("全員") : m_pPerson->itemText(m_pPerson->findData(row));
}

// A code's line is kFirstMaxCount plus its position in m_maxCountCodes; -1 when the shown person
// has no line for it.
int CContractTab::MaxCountLine(const DutyCode& code) const {
    const auto found = std::find(m_maxCountCodes.begin(), m_maxCountCodes.end(), code);
    return found == m_maxCountCodes.end()
               ? -1
               : kFirstMaxCount + static_cast<int>(found - m_maxCountCodes.begin());
}

void CContractTab::ShowPerson(int row) {
    m_shownRow = row;
    // Every line is rebuilt, so line indexes captured by the set boxes match the current person.
    m_pTable->setRowCount(0);
    const Contract& own = m_contracts[row];
    // Everyone's lines fall back to the default contract, and a person's lines fall back to
    // everyone's.
    const Contract fallback = row == 0 ? Contract{} : m_contracts[0];
    for (const LimitField& field : kLimitFields)
        AddLimitLine(QString::fromUtf8(field.name), own.*field.member, fallback.*field.member,
                     field.unit);
    AddTakesNightsLine(own, fallback);
    // The known codes come first, then any code the person limits that is not known, so that such
    // a code still gets a line that can be unset.
    m_maxCountCodes = m_codes;
    for (const auto& entry : own.maxCount)
        if (std::find(m_codes.begin(), m_codes.end(), entry.first) == m_codes.end())
            m_maxCountCodes.push_back(entry.first);
    for (const DutyCode& code : m_maxCountCodes)
        AddLimitLine(QStringLiteral("%1 の回数の上限").arg(Quoted(code)), MaxCountOf(own, code),
                     MaxCountOf(fallback, code), "回");
    FitColumns(*m_pTable);
}

void CContractTab::AddLineStart(const QString& name, bool set) {
    const int line = m_pTable->rowCount();
    m_pTable->insertRow(line);
    m_pTable->setItem(line, kItem, ReadOnlyItem(name));
    auto* setBox =
        new QCheckBox(m_shownRow == 0 ? QStringLiteral("設定する") : QStringLiteral("個別に設定"));
    setBox->setChecked(set);
    // The line is captured by value; it stays valid because the table is rebuilt whenever the
    // person changes.
    connect(setBox, &QCheckBox::toggled, this, [this, line](bool on) { EnableLine(line, on); });
    m_pTable->setCellWidget(line, kSet, setBox);
}

// A line not set shows what applies instead: everyone's setting, when the person has none.
void CContractTab::AddLimitLine(const QString& name, const std::optional<Limit>& own,
                                const std::optional<Limit>& fallback, const char* unit) {
    AddLineStart(name, own.has_value());
    const int line = m_pTable->rowCount() - 1;
    // With no own value and no fallback, the line shows a default Limit.
    const Limit shown = own.value_or(fallback.value_or(Limit{}));
    QSpinBox* value = NewValueSpin(unit);
    value->setValue(shown.value);
    m_pTable->setCellWidget(line, kValue, value);
    PutStrengthCells(*m_pTable, line, kHard, shown.strength);
    // An unset line shows its value but keeps it disabled until its set box is checked.
    EnableLine(line, own.has_value());
}

// Its line index is kTakesNights, which is the next line after the limit fields, since the lines
// are added in that order.
void CContractTab::AddTakesNightsLine(const Contract& own, const Contract& fallback) {
    AddLineStart(QStringLiteral("夜勤"), own.takesNights.has_value());
    const Rule<bool> shown =
        own.takesNights.value_or(fallback.takesNights.value_or(Rule<bool>{true, {}, {}}));
    auto* takes = new QCheckBox(QStringLiteral("入る"));
    takes->setChecked(shown.value);
    m_pTable->setCellWidget(kTakesNights, kValue, takes);
    PutStrengthCells(*m_pTable, kTakesNights, kHard, shown.strength);
    EnableLine(kTakesNights, own.takesNights.has_value());
}

void CContractTab::EnableLine(int line, bool set) {
    const auto* hard = qobject_cast<QCheckBox*>(m_pTable->cellWidget(line, kHard));
    m_pTable->cellWidget(line, kValue)->setEnabled(set);
    m_pTable->cellWidget(line, kHard)->setEnabled(set);
    // The weight is editable only on a set line whose rule is not hard.
    m_pTable->cellWidget(line, kWeight)->setEnabled(set && !hard->isChecked());
}

// An unchecked set box means the person has no own limit. Otherwise the stored limit is kept, and
// only its value and strength are replaced from the table.
std::optional<Limit> CContractTab::LineLimit(int line, std::optional<Limit> limit) const {
    if (!qobject_cast<QCheckBox*>(m_pTable->cellWidget(line, kSet))->isChecked())
        return std::nullopt;
    Limit set = limit.value_or(Limit{});
    set.value = NumberCell(*m_pTable, line, kValue).value();
    set.strength = StrengthCells(*m_pTable, line, kHard);
    return set;
}

void CContractTab::StoreShown() {
    Contract& contract = m_contracts[m_shownRow];
    // The lines before kTakesNights are the limit fields in the order of kLimitFields.
    for (int line = 0; line < kTakesNights; ++line) {
        std::optional<Limit>& limit = contract.*kLimitFields[line].member;
        limit = LineLimit(line, limit);
    }
    if (qobject_cast<QCheckBox*>(m_pTable->cellWidget(kTakesNights, kSet))->isChecked()) {
        Rule<bool> takes = contract.takesNights.value_or(Rule<bool>{});
        takes.value =
            qobject_cast<QCheckBox*>(m_pTable->cellWidget(kTakesNights, kValue))->isChecked();
        takes.strength = StrengthCells(*m_pTable, kTakesNights, kHard);
        contract.takesNights = takes;
    } else {
        contract.takesNights.reset();
    }
    // A code whose line is unset is erased, so its entry leaves maxCount rather than staying as an
    // empty limit.
    for (const DutyCode& code : m_maxCountCodes) {
        if (const std::optional<Limit> limit =
                LineLimit(MaxCountLine(code), MaxCountOf(contract, code)))
            contract.maxCount[code] = *limit;
        else
            contract.maxCount.erase(code);
    }
}

bool CContractTab::ReportUnknownCodes(int row) {
    for (const auto& entry : m_contracts[row].maxCount) {
        if (std::find(m_codes.begin(), m_codes.end(), entry.first) != m_codes.end())
            continue;
        // Switching the list first stores the shown person and shows this row, so MaxCountLine
        // then finds the code among the rebuilt lines.
        m_pPerson->setCurrentIndex(m_pPerson->findData(row));
        ReportAt(
            *m_pTable, MaxCountLine(entry.first), kSet,
            QStringLiteral(
                "%1の勤務条件: 勤務 %2 は勤務名称定義にありません。この行の設定を外してください。")
                .arg(PersonName(row), Quoted(entry.first)));
        return true;
    }
    return false;
}

bool CContractTab::ReportCrossedLimits(int row, const Contract& contract) {
    for (const auto& [lower, upper] : kLimitPairs) {
        const std::optional<Limit>& minimum = contract.*kLimitFields[lower].member;
        const std::optional<Limit>& maximum = contract.*kLimitFields[upper].member;
        // Only pairs with both limits set are checked; equal values are allowed.
        if (!minimum || !maximum || minimum->value <= maximum->value)
            continue;
        // Shows the row before reporting, so the report points at the line on screen.
        m_pPerson->setCurrentIndex(m_pPerson->findData(row));
        ReportAt(*m_pTable, lower, kValue,
                 QStringLiteral("%1の勤務条件: %2 (%3) が %4 (%5) を上回っています。")
                     .arg(PersonName(row), QString::fromUtf8(kLimitFields[lower].name),
                          LimitText(lower, minimum->value),
                          QString::fromUtf8(kLimitFields[upper].name),
                          LimitText(upper, maximum->value)));
        return true;
    }
    return false;
}

// Unknown codes are reported before crossed limits. Staff rows are checked in the form
// EffectiveContract gives for the row, not only in their own settings.
bool CContractTab::ReportWrongPerson(int row, const RosterPlan& plan) {
    return ReportUnknownCodes(row) ||
           ReportCrossedLimits(row, row == 0 ? plan.contract : EffectiveContract(plan, row));
}

bool CContractTab::Collect(RosterPlan& plan) {
    // Stored first, so the person on screen is checked with their latest edits.
    StoreShown();
    RosterPlan set = plan;
    set.contract = m_contracts[0];
    for (int row = 1; row <= kStaffRows; ++row)
        set.staff[row - 1].contract = m_contracts[row];
    // Rows are checked from everyone's row upward, and checking stops at the first report. On
    // false the caller's plan is left untouched, because only the copy was changed.
    for (int row = 0; row <= kStaffRows; ++row)
        if (ReportWrongPerson(row, set))
            return false;
    plan = std::move(set);
    return true;
}
