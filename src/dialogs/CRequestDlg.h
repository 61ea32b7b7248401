#pragma once
// A staff member's wish for a day: a duty wanted or not wanted, with the weight a planner gives
// it, or marked as a must.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

class CRequestDlg : public QDialog {
    Q_OBJECT
public:
    // kind: Wanted or Unwanted; the list offers the duty table's codes, first the one given.
    CRequestDlg(RequestKind kind, const DutyTable& duty, const DutyCode& current,
                QWidget* parent = nullptr);

    // The request for day, as the dialog shows it.
    Request RequestFor(int day) const;

    QComboBox& Codes() { return *m_pCodes; }
    QSpinBox& Weight() { return *m_pWeight; }
    QCheckBox& Must() { return *m_pMust; }

private:
    RequestKind m_kind;
    QComboBox* m_pCodes;
    QSpinBox* m_pWeight;
    QCheckBox* m_pMust;
};
