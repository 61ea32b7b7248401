#pragma once
// "勤務ルール設定": the plan's rules in one dialog, a tab for each kind (cover, successions,
// contracts, the previous month's last days); requests are set in the grid. OK checks every tab
// and writes the plan only when all of it holds; Cancel leaves the plan as it was.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QDialog>
#include <vector>

class CContractTab;
class CCoverTab;
class CPreviousMonthTab;
class CSuccessionTab;
class QTabWidget;

class CRuleSettingsDlg : public QDialog {
    Q_OBJECT
public:
    CRuleSettingsDlg(RosterPlan& plan, const RosterRecord& record, QWidget* parent = nullptr);

    QTabWidget& Tabs() { return *m_pTabs; }
    CCoverTab& Cover() { return *m_pCover; }
    CSuccessionTab& Successions() { return *m_pSuccessions; }
    CContractTab& Contracts() { return *m_pContracts; }
    CPreviousMonthTab& PreviousMonth() { return *m_pPreviousMonth; }

    // A wrong value is reported, its tab and cell shown, and the dialog stays open.
    void accept() override;

private:
    QSize OpeningSize() const;

    RosterPlan& m_plan;
    RosterPlan m_shown;            // the plan with its codes in the duty table's bytes
    std::vector<DutyCode> m_codes; // the duty table's, each once, in table order
    QTabWidget* m_pTabs = nullptr;
    CCoverTab* m_pCover = nullptr;
    CSuccessionTab* m_pSuccessions = nullptr;
    CContractTab* m_pContracts = nullptr;
    CPreviousMonthTab* m_pPreviousMonth = nullptr;
};
