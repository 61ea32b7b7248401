#pragma once
// A whole roster from the cover relaxation. Every row is priced at the relaxation's duals and
// its cheapest rows added while that lowers the relaxation; then the rows closest to whole are
// fixed to their leading column and the rest priced again until every row is whole; then branch
// and bound looks over all the columns found, and once more with the rows each person could
// hold against that roster. Rows are priced on several threads and added in row order, so the
// roster is the same however many threads price, unless a time limit cuts the work short.
#include "solve/CCoverMaster.h"

#include <functional>
#include <vector>

class CColumnDive {
public:
    CColumnDive(const CSolveModel& model, int threads);

    // The codes of every row, row after row; empty when the relaxation could not be solved.
    // Once stopped says so, no more rows are priced and the dive ends on those it has. Branch
    // and bound takes at most half of secondsLeft (no limit when it gives 0) each time.
    std::vector<int> Run(const std::function<bool()>& stopped,
                         const std::function<double()>& secondsLeft);

private:
    bool Generate(int rounds, const std::function<bool()>& stopped);
    int Price();
    bool FixLeading(bool all);
    std::vector<int> LeadingColumns() const;
    std::vector<int> Roster(std::span<const int> columns) const;
    void AddRowsAgainst(const std::vector<int>& roster, const std::function<bool()>& stopped);
    std::vector<double> CoverBeyond(int row, const std::vector<int>& roster,
                                    std::span<const int> onDuty) const;

    const CSolveModel& m_model;
    int m_threads = 1;
    CCoverMaster m_master;
    std::vector<CRowBuilder> m_builders;
};
