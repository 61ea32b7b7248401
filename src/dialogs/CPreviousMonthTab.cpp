/*
 * Builds a table with one line per listed staff row, holding the previous month's last
 * kPreviousMonthDays duty codes, with real dates as headers when the record names its month.
 * AddLine right-aligns the known codes so that the last column is always the day before day 1, and
 * Collect reverses this by dropping leading blanks. Each line keeps its staff row number in the
 * UserRole of its No. item, and LineOf and Collect go by that number, not by the line's position.
 */
#include "dialogs/CPreviousMonthTab.h"

#include "dialogs/RuleCells.h"
#include "plan/RosterMonth.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <chrono>

namespace {

constexpr int kTailDays = static_cast<int>(kPreviousMonthDays);

// The previous month's dates when the roster names its month, else the days counted back.
QStringList DayHeaders(const RosterRecord& record) {
    QStringList headers;
    const std::optional<RosterMonth> month = MonthOfRecord(record);
    // Columns run from the earliest day to the day before day 1; with seven days and no month, the
    // headers end in "2日前", "前日".
    for (int back = kTailDays; back >= 1; --back) {
        if (!month) {
            headers << (back == 1 ? QStringLiteral("前日") : QStringLiteral("%1日前").arg(back));
            continue;
        }
        // Example: a roster for March 2024 gives February 2024, whose last day is 29, so back = 7
        // heads its column 23日 and back = 1 heads its column 29日.
        const std::chrono::year_month previous =
            std::chrono::year{month->year} /
                std::chrono::month{static_cast<unsigned>(month->month)} -
            std::chrono::months{1};
        const auto last = static_cast<unsigned>((previous / std::chrono::last).day());
        headers << QStringLiteral("%1日").arg(static_cast<int>(last) - back + 1);
    }
    return headers;
}

} // namespace

CPreviousMonthTab::CPreviousMonthTab(const RosterPlan& plan, const RosterRecord& record,
                                     const std::vector<DutyCode>& codes, QWidget* parent)
    : QWidget(parent), m_codes(codes) {
    m_pTable = NewRuleTable(
        QStringList{QStringLiteral("No."), QStringLiteral("氏名")} + DayHeaders(record), this);
    m_pTable->setObjectName(QStringLiteral("PREVIOUS_MONTH"));
    for (int row = 1; row <= kStaffRows; ++row) {
        const std::string name = FieldText(record.staff[row - 1].name);
        const std::vector<DutyCode>& tail = plan.staff[row - 1].previousMonth;
        // Rows with neither a name nor codes are left out, so a table line is not the same as a
        // staff row index.
        if (!name.empty() || !tail.empty())
            AddLine(row, name, tail);
    }
    FitColumns(*m_pTable);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTable);
}

void CPreviousMonthTab::AddLine(int row, const std::string& name,
                                const std::vector<DutyCode>& tail) {
    const int line = m_pTable->rowCount();
    m_pTable->insertRow(line);
    QTableWidgetItem* number = ReadOnlyItem(QString::number(row));
    number->setData(Qt::UserRole, row);
    m_pTable->setItem(line, kRow, number);
    m_pTable->setItem(line, kName, ReadOnlyItem(SjisToQt(name)));
    // The codes known fill the last columns: the last is always the day before day 1.
    const std::size_t known = std::min(tail.size(), kPreviousMonthDays);
    const std::size_t blanks = kPreviousMonthDays - known;
    for (std::size_t day = 0; day < kPreviousMonthDays; ++day) {
        // Example: with seven days and a tail of three codes, blanks is 4, so days 0 to 3 stay
        // blank and day 4 takes tail[0]; a tail longer than seven keeps only its last seven.
        const DutyCode code = day < blanks ? DutyCode() : tail[tail.size() - known + day - blanks];
        PutCodeCell(*m_pTable, line, kFirstDay + static_cast<int>(day), m_codes, code, true);
    }
}

int CPreviousMonthTab::LineOf(int row) const {
    // The search goes by the stored row number, since the lines skip unlisted rows.
    for (int line = 0; line < m_pTable->rowCount(); ++line)
        if (m_pTable->item(line, kRow)->data(Qt::UserRole).toInt() == row)
            return line;
    return -1;
}

bool CPreviousMonthTab::Collect(RosterPlan& plan) {
    for (int line = 0; line < m_pTable->rowCount(); ++line) {
        std::vector<DutyCode> tail;
        for (int column = kFirstDay; column < kColumns; ++column) {
            // Collecting stops at the first unknown code, which ReportUnknownCode has already
            // shown; the lines before it have already been written into plan.
            if (ReportUnknownCode(*m_pTable, line, column, m_codes))
                return false;
            const DutyCode code = CodeCell(*m_pTable, line, column);
            if (!code.empty() || !tail.empty())
                tail.push_back(code); // blanks before the first code are days not known
        }
        const int row = m_pTable->item(line, kRow)->data(Qt::UserRole).toInt();
        // A line with only blank cells stores an empty tail; a blank between two codes is kept as
        // an empty code, so it holds that day's place.
        plan.staff[row - 1].previousMonth = std::move(tail);
    }
    return true;
}
