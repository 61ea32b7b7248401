/*
 * Edits the plan's staffing cover as a table in which each line pairs a duty with a day type or a
 * single day of the month, and holds a required count and an optional maximum. The constructor
 * keeps a copy of the plan's cover in m_original and fills the table from it. Collect later builds
 * a new cover map from the lines alone, starting each limit from m_original so that fields the
 * table does not show carry over. Lines are checked in order, and the first wrong one stops
 * Collect before the plan changes.
 */
#include "dialogs/CCoverTab.h"

#include "dialogs/RuleCells.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTableWidget>
#include <set>

namespace {

// A maximum of "なし" sits below zero on its spin box.
constexpr int kNoMaximum = -1;

constexpr const char* kDayTypeNames[kDayTypes] = {"平日", "土曜", "日曜・祝日"};

// A choice below kFirstDayChoice names a day type; any other is the day choice - kFirstDayChoice +
// 1, so kFirstDayChoice shows "1日" and kFirstDayChoice + 4 shows "5日".
QString DayChoiceName(int choice) {
    return choice < CCoverTab::kFirstDayChoice
               ? QString::fromUtf8(kDayTypeNames[choice])
               : QStringLiteral("%1日").arg(choice - CCoverTab::kFirstDayChoice + 1);
}

QComboBox* NewDayCombo(int choice) {
    auto* combo = new QComboBox;
    // One item per choice, so the combo's index is the choice itself, read back by Collect.
    for (int i = 0; i < CCoverTab::kFirstDayChoice + kDays; ++i)
        combo->addItem(DayChoiceName(i));
    combo->setCurrentIndex(choice);
    return combo;
}

// The inverse of DayChoiceName's mapping; for a single day, byDay's operator[] creates the day's
// entry when it is not there yet.
CoverLimit& LimitOfChoice(DutyCover& cover, int choice) {
    return choice < CCoverTab::kFirstDayChoice
               ? cover.byDayType[choice]
               : cover.byDay[choice - CCoverTab::kFirstDayChoice + 1];
}

// The limit the plan had for this duty and choice when the tab opened, or a default CoverLimit
// when the duty or day was absent; Collect uses it as the base for LineLimit.
CoverLimit OriginalLimit(const std::map<DutyCode, DutyCover>& original, const DutyCode& code,
                         int choice) {
    const auto found = original.find(code);
    if (found == original.end())
        return {};
    if (choice < CCoverTab::kFirstDayChoice)
        return found->second.byDayType[choice];
    const auto day = found->second.byDay.find(choice - CCoverTab::kFirstDayChoice + 1);
    return day == found->second.byDay.end() ? CoverLimit{} : day->second;
}

} // namespace

CCoverTab::CCoverTab(const RosterPlan& plan, const std::vector<DutyCode>& codes, QWidget* parent)
    : QWidget(parent), m_codes(codes), m_original(plan.cover) {
    m_pTable = NewRuleTable({QStringLiteral("勤務"), QStringLiteral("曜日・日"),
                             QStringLiteral("最少人数"), QString(), QStringLiteral("重み"),
                             QStringLiteral("上限"), QString(), QStringLiteral("重み")},
                            this);
    m_pTable->setObjectName(QStringLiteral("COVER"));
    PlaceWithLineButtons(*this, *m_pTable, [this] { AddLine(); });
    Fill(plan);
}

void CCoverTab::Fill(const RosterPlan& plan) {
    for (const DutyCode& code : InTableOrder(plan.cover, m_codes)) {
        const DutyCover& cover = plan.cover.at(code);
        for (int type = 0; type < kDayTypes; ++type)
            AddLine(code, type, cover.byDayType[type]);
        for (const auto& [day, limit] : cover.byDay)
            AddLine(code, kFirstDayChoice + day - 1, limit);
    }
    FitColumns(*m_pTable);
}

void CCoverTab::AddLine() {
    CoverLimit limit;
    limit.required.value = 1;
    // A new line starts with a required count of 1 on choice 0, the first day type.
    AddLine(m_codes.empty() ? DutyCode() : m_codes.front(), 0, limit);
    m_pTable->setCurrentCell(m_pTable->rowCount() - 1, kDuty);
}

void CCoverTab::AddLine(const DutyCode& code, int dayChoice, const CoverLimit& limit) {
    const int line = m_pTable->rowCount();
    m_pTable->insertRow(line);
    PutCodeCell(*m_pTable, line, kDuty, m_codes, code);
    m_pTable->setCellWidget(line, kDay, NewDayCombo(dayChoice));
    PutNumberCell(*m_pTable, line, kRequired, limit.required.value, kStaffRows);
    PutStrengthCells(*m_pTable, line, kRequiredHard, limit.required.strength);
    // An absent maximum is shown as kNoMaximum, which the spin box displays as "なし".
    const Limit maximum = limit.maximum.value_or(Limit{kNoMaximum, {}, {}});
    QSpinBox* maximumSpin = PutNumberCell(*m_pTable, line, kMaximum, maximum.value, kStaffRows);
    // The minimum must drop before the value is set again; otherwise QSpinBox clamps the -1 up
    // into the old range.
    maximumSpin->setMinimum(kNoMaximum);
    maximumSpin->setSpecialValueText(QStringLiteral("なし"));
    maximumSpin->setValue(maximum.value); // the first range had no room for "なし"
    PutStrengthCells(*m_pTable, line, kMaximumHard, maximum.strength);
}

// Only the shown fields are overwritten on the given base. A "なし" maximum removes the maximum; any
// other value keeps the base maximum's remaining fields, or a default Limit's, and replaces its
// value and strength.
CoverLimit CCoverTab::LineLimit(int line, CoverLimit limit) const {
    limit.required.value = NumberCell(*m_pTable, line, kRequired).value();
    limit.required.strength = StrengthCells(*m_pTable, line, kRequiredHard);
    const int maximum = NumberCell(*m_pTable, line, kMaximum).value();
    if (maximum == kNoMaximum) {
        limit.maximum.reset();
        return limit;
    }
    Limit rule = limit.maximum.value_or(Limit{});
    rule.value = maximum;
    rule.strength = StrengthCells(*m_pTable, line, kMaximumHard);
    limit.maximum = rule;
    return limit;
}

bool CCoverTab::ReportWrongLine(int line) {
    if (ReportUnknownCode(*m_pTable, line, kDuty, m_codes))
        return true;
    const int required = NumberCell(*m_pTable, line, kRequired).value();
    const int maximum = NumberCell(*m_pTable, line, kMaximum).value();
    // For example, required 3 with maximum 2 is reported, while maximum 3 or "なし" passes.
    if (maximum == kNoMaximum || maximum >= required)
        return false;
    const auto* day = qobject_cast<QComboBox*>(m_pTable->cellWidget(line, kDay));
    ReportAt(*m_pTable, line, kMaximum,
             QStringLiteral("%1 の%2: 上限 (%3人) が最少人数 (%4人) を下回っています。")
                 .arg(Quoted(CodeCell(*m_pTable, line, kDuty)), day->currentText())
                 .arg(maximum)
                 .arg(required));
    return true;
}

bool CCoverTab::Collect(RosterPlan& plan) {
    std::map<DutyCode, DutyCover> cover;
    // Keyed by duty and combo index, so the same duty may have a day-type line and a single-day
    // line but not two lines for one choice.
    std::set<std::pair<DutyCode, int>> seen;
    for (int line = 0; line < m_pTable->rowCount(); ++line) {
        if (ReportWrongLine(line))
            return false;
        const DutyCode code = CodeCell(*m_pTable, line, kDuty);
        const auto* day = qobject_cast<QComboBox*>(m_pTable->cellWidget(line, kDay));
        if (!seen.emplace(code, day->currentIndex()).second) {
            ReportAt(*m_pTable, line, kDay,
                     QStringLiteral("%1 の%2 は二度設定されています。一つにしてください。")
                         .arg(Quoted(code), day->currentText()));
            return false;
        }
        // The unknown part is copied once per duty, when its first line is met, and only for
        // duties the plan had.
        if (!cover.contains(code) && m_original.contains(code))
            cover[code].unknown = m_original.at(code).unknown;
        LimitOfChoice(cover[code], day->currentIndex()) =
            LineLimit(line, OriginalLimit(m_original, code, day->currentIndex()));
    }
    // The whole cover is replaced, so a duty with no lines left drops out of the plan.
    plan.cover = std::move(cover);
    return true;
}
