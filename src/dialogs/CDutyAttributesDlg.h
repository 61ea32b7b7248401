#pragma once
// "勤務の属性": for each duty of the duty table, the minutes it counts as worked, whether it is a
// day off or a night duty, and whether auto-fill uses it; and the day-off duty auto-fill writes.
// The working-time text and the rules give the defaults; the plan keeps only what the user set
// otherwise, so a later change of the working time or the rules still counts.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;
class QTableWidget;
class QTableWidgetItem;

class CDutyAttributesDlg : public QDialog {
    Q_OBJECT
public:
    enum Column { kCode, kName, kWorkingTime, kMinutes, kDayOff, kNight, kAutoFill, kColumns };

    CDutyAttributesDlg(RosterPlan& plan, const DutyTable& duty, QWidget* parent = nullptr);

    QTableWidget& Table() { return *m_pTable; }
    // "公休として書く勤務": the table's day-off duties, each with its code as data.
    QComboBox& DayOffDuty() { return *m_pDayOffDuty; }

    // OK: checks every time, then writes the plan; a time that is not "h:mm" is reported and
    // the dialog stays open with the plan untouched.
    void accept() override;

private:
    struct Entry {
        DutyCode code;
        DutyAttributes defaults;
        std::optional<bool> autoFill; // as the user set its box; unset, as the plan decides
    };
    void CreateControls();
    void Fill();
    void FillDayOffDuties();
    void LineChanged(const QTableWidgetItem& item);
    // The boxes the user has not set show what auto-fill would use with the dialog's choices.
    void ShowAutoFill();
    bool Checked(int line, Column column) const;
    std::optional<DutyCode> DayOffDutyChoice() const;
    // The plan with the dialog's days off, day-off duty and the auto-fill boxes the user set,
    // but for skipped's, which stays as the plan had it.
    RosterPlan ShownPlan(std::optional<std::size_t> skipped = std::nullopt) const;
    // The box of a line the user set, where it differs from what the plan decides without it.
    std::optional<bool> AutoFillToStore(std::size_t line) const;
    // The attributes a line shows; nothing when its time does not read, after saying so.
    std::optional<DutyAttributes> LineAttributes(int line) const;

    RosterPlan& m_plan;
    const DutyTable& m_duty;
    std::vector<Entry> m_entries;
    QTableWidget* m_pTable = nullptr;
    QComboBox* m_pDayOffDuty = nullptr;
    int m_nDayOffShown = -1; // the entry of m_pDayOffDuty at opening
};
