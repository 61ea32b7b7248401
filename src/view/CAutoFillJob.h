#pragma once
// One auto-fill of a roster, for the editor and the command line alike: its own copies of the
// record and the plan, so that a search on another thread never reads the document being
// edited, the month's day types, and the cells the search may change.
#include "plan/RosterMonth.h"
#include "solve/SolveTypes.h"

#include <memory>
#include <vector>

class CAutoFillJob {
public:
    CAutoFillJob(const RosterRecord& record, const RosterPlan& plan, const RosterMonth& month);

    // The blank day cells of the named rows.
    CellMask EmptyCells() const;
    // Every day cell of a named row but those with a request that hold a code.
    CellMask CellsWithoutRequest() const;
    // Days past the month's last are left out.
    void SetCells(const CellMask& cells);
    int CellCount() const;

    // Blocks until a limit of options, its stop flag, or a roster that breaks nothing.
    SolveResult Run(const SolveOptions& options) const;

private:
    std::unique_ptr<RosterRecord> m_pRecord;
    RosterPlan m_plan;
    RosterMonth m_month;
    std::vector<DayType> m_dayTypes;
    CellMask m_cells{};
};
