#pragma once
// A whole roster from the cover relaxation. Every row is priced at the relaxation's duals and
// its cheapest rows added while that lowers the relaxation; then the rows closest to whole are
// fixed to their leading column and the rest priced again until every row is whole; then branch
// and bound looks over all the columns found. After that, a window of days of every row at a
// time is solved the same way, the rest of the roster kept: the rows priced for one window are
// those a better roster needs and the dive never looked for. Rows are priced on several threads
// and added in row order, so the roster is the same however many threads price, unless a time
// limit cuts the work short.
#include "solve/CCoverMaster.h"

#include <cstdint>
#include <functional>
#include <vector>

class CColumnDive {
public:
    CColumnDive(const CSolveModel& model, int threads);

    // The codes of every row, row after row; empty when the relaxation could not be solved.
    // Once stopped says so, no more rows are priced and the dive ends on those it has. Branch
    // and bound takes at most half of secondsLeft (no limit when it gives 0).
    std::vector<int> Run(const std::function<bool()>& stopped,
                         const std::function<double()>& secondsLeft);
    // After Run: windows of days, from seed, until stopped says so; better is given every
    // roster cheaper than the last.
    void Improve(std::uint64_t seed, const std::function<bool()>& stopped,
                 const std::function<void(const std::vector<int>&)>& better);

private:
    std::vector<int> Dive(const std::function<bool()>& stopped);
    bool Generate(int rounds, int columnsPerRow, const std::function<bool()>& stopped);
    int Price(int columnsPerRow);
    std::vector<double> RowBeyond(int row, std::span<const double> beyond) const;
    bool HoldsKept(int row, std::span<const int> codes) const;
    void KeepOutside(int first, int last);
    bool FixLeading(bool all);
    std::vector<int> LeadingColumns() const;
    std::vector<int> Roster(std::span<const int> columns) const;

    const CSolveModel& m_model;
    int m_threads = 1;
    CCoverMaster m_master;
    std::vector<CRowBuilder> m_builders;
    std::vector<int> m_best; // per row: its column in the best roster so far
    std::vector<int> m_kept; // [row * days + day]: the code the cell must hold, or kAnyCode
};
