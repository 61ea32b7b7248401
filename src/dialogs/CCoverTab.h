#pragma once
// "必要人数": how many staff each duty needs per day type, and on single days that differ. A
// line is a duty and a day type or a day; its maximum is optional.
#include "plan/RosterPlan.h"

#include <QWidget>
#include <vector>

class QTableWidget;

class CCoverTab : public QWidget {
    Q_OBJECT
public:
    enum Column {
        kDuty,
        kDay,
        kRequired,
        kRequiredHard,
        kRequiredWeight,
        kMaximum,
        kMaximumHard,
        kMaximumWeight,
        kColumns
    };
    // The day combo box lists the day types first, then the days 1 to 31.
    static constexpr int kFirstDayChoice = kDayTypes;

    CCoverTab(const RosterPlan& plan, const std::vector<DutyCode>& codes,
              QWidget* parent = nullptr);

    QTableWidget& Table() { return *m_pTable; }
    // A line for the table's first duty on weekdays.
    void AddLine();

    // Writes the lines into plan's cover; false after reporting the first line that is wrong.
    bool Collect(RosterPlan& plan);

private:
    void AddLine(const DutyCode& code, int dayChoice, const CoverLimit& limit);
    void Fill(const RosterPlan& plan);
    CoverLimit LineLimit(int line, CoverLimit limit) const;
    bool ReportWrongLine(int line);

    const std::vector<DutyCode>& m_codes;
    std::map<DutyCode, DutyCover> m_original; // keeps what this version does not know
    QTableWidget* m_pTable = nullptr;
};
