#pragma once
// "勤務の並び": which duty may not, or must, follow which on the next day, and which may only
// follow another.
#include "plan/RosterPlan.h"

#include <QWidget>
#include <tuple>
#include <vector>

class QTableWidget;

class CSuccessionTab : public QWidget {
    Q_OBJECT
public:
    enum Column { kFirst, kNext, kKind, kHard, kWeight, kColumns };

    CSuccessionTab(const RosterPlan& plan, const std::vector<DutyCode>& codes,
                   QWidget* parent = nullptr);

    QTableWidget& Table() { return *m_pTable; }
    void AddLine();

    // Writes the lines into plan's successions; false after reporting the first wrong line.
    bool Collect(RosterPlan& plan);

private:
    // origin: the plan's succession the line shows, -1 for a new line.
    void AddLine(const Succession& succession, int origin);
    using LineKey = std::tuple<DutyCode, DutyCode, SuccessionKind>;
    SuccessionKind KindAt(int line) const;
    bool ReportWrongLine(int line, std::vector<LineKey>& seen);

    const std::vector<DutyCode>& m_codes;
    std::vector<Succession> m_original; // keeps what this version does not know
    QTableWidget* m_pTable = nullptr;
};
