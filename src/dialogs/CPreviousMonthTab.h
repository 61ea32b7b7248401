#pragma once
// "前月末": the codes of the previous month's last seven days per staff row, so that day 1 is
// checked against them. The last column is the day before day 1.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QWidget>
#include <vector>

class QTableWidget;

class CPreviousMonthTab : public QWidget {
    Q_OBJECT
public:
    enum Column {
        kRow,
        kName,
        kFirstDay,
        kColumns = kFirstDay + static_cast<int>(kPreviousMonthDays)
    };

    // The rows listed: those with a name or with codes already.
    CPreviousMonthTab(const RosterPlan& plan, const RosterRecord& record,
                      const std::vector<DutyCode>& codes, QWidget* parent = nullptr);

    QTableWidget& Table() { return *m_pTable; }
    // The table's line of a staff row; -1 when it is not listed.
    int LineOf(int row) const;

    // Writes the codes into plan; false after reporting a code the duty table lacks.
    bool Collect(RosterPlan& plan);

private:
    void AddLine(int row, const std::string& name, const std::vector<DutyCode>& tail);

    const std::vector<DutyCode>& m_codes;
    QTableWidget* m_pTable = nullptr;
};
