#pragma once
// "勤務条件": the contract everyone works under and each staff row's own settings over it. One
// table shows the contract of the person chosen above it; a line not set leaves the rule out
// (everyone's) or takes everyone's (a person's).
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QTableWidget;

class CContractTab : public QWidget {
    Q_OBJECT
public:
    enum Column { kItem, kSet, kValue, kHard, kWeight, kColumns };
    // The lines' order: the limits, whether nights are taken, then a count per duty code.
    enum Line {
        kMinWorkedMinutes,
        kMaxWorkedMinutes,
        kMaxConsecutiveWorkDays,
        kMinConsecutiveWorkDays,
        kMinConsecutiveDaysOff,
        kMaxWorkingWeekends,
        kMinDaysOff,
        kTakesNights,
        kFirstMaxCount
    };

    CContractTab(const RosterPlan& plan, const RosterRecord& record,
                 const std::vector<DutyCode>& codes, QWidget* parent = nullptr);

    // Everyone first (row 0), then the staff rows by number.
    QComboBox& Person() { return *m_pPerson; }
    QTableWidget& Table() { return *m_pTable; }
    // The line of the count of a duty code; -1 when the table has none.
    int MaxCountLine(const DutyCode& code) const;

    // Writes the contracts into plan; false after reporting the first wrong setting.
    bool Collect(RosterPlan& plan);

private:
    void CreateControls(const RosterPlan& plan, const RosterRecord& record);
    void ShowPerson(int row);
    void StoreShown();
    void AddLimitLine(const QString& name, const std::optional<Limit>& own,
                      const std::optional<Limit>& fallback, const char* unit);
    void AddTakesNightsLine(const Contract& own, const Contract& fallback);
    void AddLineStart(const QString& name, bool set);
    void EnableLine(int line, bool set);
    std::optional<Limit> LineLimit(int line, std::optional<Limit> limit) const;
    bool ReportWrongPerson(int row, const RosterPlan& plan);
    bool ReportUnknownCodes(int row);
    bool ReportCrossedLimits(int row, const Contract& contract);
    QString PersonName(int row) const;

    const std::vector<DutyCode>& m_codes;
    std::array<Contract, kStaffRows + 1> m_contracts; // everyone's, then each row's
    std::vector<DutyCode> m_maxCountCodes;            // the count lines shown, in order
    int m_shownRow = 0;
    QComboBox* m_pPerson = nullptr;
    QTableWidget* m_pTable = nullptr;
};
