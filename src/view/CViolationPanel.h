#pragma once
// The broken rules of the roster, hard ones first, one a line: "[必須] message" for a hard rule,
// "[penalty] message" for a soft one. Activating a line asks for its cells to be selected.
#include "plan/RosterChecker.h"

#include <QListWidget>
#include <vector>

class CViolationPanel : public QListWidget {
    Q_OBJECT
public:
    explicit CViolationPanel(QWidget* parent = nullptr);

    void Show(const CheckResult& result);
    const std::vector<Violation>& Listed() const { return m_listed; }

signals:
    void ViolationActivated(const Violation& violation);

private:
    std::vector<Violation> m_listed;
};
