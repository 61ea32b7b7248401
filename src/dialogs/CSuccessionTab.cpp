/*
 * Shows the plan's successions as table lines, each with two code combos, a kind combo and the
 * strength cells, and writes them back through Collect. Each line remembers the index of the
 * succession it came from, so Collect starts from that original and keeps any field the table does
 * not show; a new line starts from a default Succession. Collect refuses the whole table on an
 * unknown code or on a (first, next, kind) triple that appears twice.
 */
#include "dialogs/CSuccessionTab.h"

#include "dialogs/RuleCells.h"

#include <QComboBox>
#include <QTableWidget>
#include <algorithm>

namespace {

// Where a line came from rides on an empty item under the first combo box.
constexpr int kOriginRole = Qt::UserRole;

QComboBox* NewKindCombo(SuccessionKind kind) {
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("続けてはいけない"), static_cast<int>(SuccessionKind::Forbidden));
    combo->addItem(QStringLiteral("必ず続ける"), static_cast<int>(SuccessionKind::Required));
    combo->addItem(QStringLiteral("前日の勤務の翌日だけ"), static_cast<int>(SuccessionKind::OnlyAfter));
    // Each kind is stored as its int value, so findData selects the entry that matches kind.
    combo->setCurrentIndex(combo->findData(static_cast<int>(kind)));
    return combo;
}

} // namespace

CSuccessionTab::CSuccessionTab(const RosterPlan& plan, const std::vector<DutyCode>& codes,
                               QWidget* parent)
    : QWidget(parent), m_codes(codes), m_original(plan.successions) {
    m_pTable = NewRuleTable({QStringLiteral("前日の勤務"), QStringLiteral("翌日の勤務"),
                             QStringLiteral("並び"), QString(), QStringLiteral("重み")},
                            this);
    m_pTable->setObjectName(QStringLiteral("SUCCESSIONS"));
    PlaceWithLineButtons(*this, *m_pTable, [this] { AddLine(); });
    for (std::size_t i = 0; i < m_original.size(); ++i)
        AddLine(m_original[i], static_cast<int>(i));
    FitColumns(*m_pTable);
}

void CSuccessionTab::AddLine() {
    Succession succession;
    // A new line starts with the first code on both days, or with blank codes when the table has
    // none.
    if (!m_codes.empty())
        succession.first = succession.next = m_codes.front();
    AddLine(succession, -1);
    // Making the new line current lets the remove button take it away at once.
    m_pTable->setCurrentCell(m_pTable->rowCount() - 1, kFirst);
}

void CSuccessionTab::AddLine(const Succession& succession, int origin) {
    const int line = m_pTable->rowCount();
    m_pTable->insertRow(line);
    // Collect calls item(line, kFirst) on every line, so each line needs this item, including
    // lines added with the add button.
    auto* originItem = new QTableWidgetItem;
    originItem->setData(kOriginRole, origin);
    m_pTable->setItem(line, kFirst, originItem);
    PutCodeCell(*m_pTable, line, kFirst, m_codes, succession.first);
    PutCodeCell(*m_pTable, line, kNext, m_codes, succession.next);
    m_pTable->setCellWidget(line, kKind, NewKindCombo(succession.kind));
    PutStrengthCells(*m_pTable, line, kHard, succession.strength);
}

SuccessionKind CSuccessionTab::KindAt(int line) const {
    // The kind is read from the combo's data rather than from its position in the list.
    const auto* kind = qobject_cast<QComboBox*>(m_pTable->cellWidget(line, kKind));
    return static_cast<SuccessionKind>(kind->currentData().toInt());
}

// 夜→明 may be both a must and the only way to 明: a line is the same only in its kind too.
bool CSuccessionTab::ReportWrongLine(int line, std::vector<LineKey>& seen) {
    if (ReportUnknownCode(*m_pTable, line, kFirst, m_codes) ||
        ReportUnknownCode(*m_pTable, line, kNext, m_codes))
        return true;
    const LineKey key{CodeCell(*m_pTable, line, kFirst), CodeCell(*m_pTable, line, kNext),
                      KindAt(line)};
    // Example: 夜→明 Required and 夜→明 OnlyAfter both pass, while a second 夜→明 Required is reported
    // on its own line.
    if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
        seen.push_back(key);
        return false;
    }
    ReportAt(*m_pTable, line, kFirst,
             QStringLiteral("%1 の翌日の %2 は二度設定されています。一つにしてください。")
                 .arg(Quoted(std::get<0>(key)), Quoted(std::get<1>(key))));
    return true;
}

bool CSuccessionTab::Collect(RosterPlan& plan) {
    std::vector<Succession> successions;
    std::vector<LineKey> seen;
    for (int line = 0; line < m_pTable->rowCount(); ++line) {
        if (ReportWrongLine(line, seen))
            return false;
        // origin is -1 for a line added in this dialog; a removed line's original is not carried
        // over, since only the lines still shown are collected.
        const int origin = m_pTable->item(line, kFirst)->data(kOriginRole).toInt();
        Succession succession = origin < 0 ? Succession{} : m_original[origin];
        succession.first = CodeCell(*m_pTable, line, kFirst);
        succession.next = CodeCell(*m_pTable, line, kNext);
        succession.kind = KindAt(line);
        succession.strength = StrengthCells(*m_pTable, line, kHard);
        successions.push_back(std::move(succession));
    }
    // The new list replaces the old one as a whole, in table order.
    plan.successions = std::move(successions);
    return true;
}
