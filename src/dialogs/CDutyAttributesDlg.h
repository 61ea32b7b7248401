#pragma once
// "勤務の属性": for each duty of the duty table, the minutes it counts as worked, and whether it
// is a day off or a night duty. The working-time text gives the defaults; the plan keeps only
// what the user set otherwise, so a later change of the working time still counts.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QDialog>
#include <vector>

class QTableWidget;

class CDutyAttributesDlg : public QDialog {
    Q_OBJECT
public:
    enum Column { kCode, kName, kWorkingTime, kMinutes, kDayOff, kNight, kColumns };

    CDutyAttributesDlg(RosterPlan& plan, const DutyTable& duty, QWidget* parent = nullptr);

    QTableWidget& Table() { return *m_pTable; }

    // OK: checks every time, then writes the plan; a time that is not "h:mm" is reported and
    // the dialog stays open with the plan untouched.
    void accept() override;

private:
    struct Entry {
        DutyCode code;
        DutyAttributes defaults;
    };
    void CreateControls();
    void Fill();
    // The attributes a line shows; nothing when its time does not read, after saying so.
    std::optional<DutyAttributes> LineAttributes(int line) const;

    RosterPlan& m_plan;
    const DutyTable& m_duty;
    std::vector<Entry> m_entries;
    QTableWidget* m_pTable = nullptr;
};
