#pragma once
// A whole roster from the cover relaxation. Every row is priced at the relaxation's duals and
// its cheapest rows added while that lowers the relaxation. The dive then fixes the rows closest
// to whole to their leading column and prices the rest again until every row is whole, and
// branch and bound looks over all the columns found. Against a clock, when the first relaxation
// came quickly, the search branches on cells instead, the relaxation priced again at every
// branch, and branch and bound looks over all the columns the branches found; after either, it
// solves windows of days of every row at a time, the rest of the roster kept, between passes of
// branching: the rows priced for a branch or a window are those a better roster needs and the
// dive never looked for. Rows are priced on several threads and added in row order, so the
// roster is the same however many threads price, unless a time limit cuts the work short.
#include "solve/CCoverMaster.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>

class CColumnDive {
public:
    using Better = std::function<void(const std::vector<int>&)>;

    CColumnDive(const CSolveModel& model, int threads);

    // The dive: the codes of every row, row after row; empty when the relaxation could not be
    // solved. Once stopped says so, no more rows are priced and the dive ends on those it has.
    // Branch and bound takes at most half of secondsLeft (no limit when it gives 0).
    std::vector<int> Run(const std::function<bool()>& stopped,
                         const std::function<double()>& secondsLeft);
    // Against a clock, until stopped says so: better is given the first whole roster and then
    // every roster cheaper than the last; seed places the windows.
    void Search(std::uint64_t seed, const std::function<bool()>& stopped,
                const std::function<double()>& secondsLeft, const Better& better);

private:
    // A branch: the cell holds code, or never holds it.
    struct Decision {
        int row = 0;
        int day = 0;
        int code = 0;
        bool keep = true;
    };
    // Its parent's relaxation, and the decisions that make it.
    using Branch = std::pair<double, std::vector<Decision>>;
    struct Priced {
        int added = 0;
        double lowest = 0; // the least reduced cost of every row, summed; never above 0
    };

    std::vector<int> Descend(const std::function<bool()>& stopped,
                             const std::function<double()>& secondsLeft);
    std::vector<int> Dive(const std::function<bool()>& stopped);
    std::vector<int> WholeOfAll(std::span<const int> start, const std::function<bool()>& stopped,
                                const std::function<double()>& secondsLeft);
    void Windows(std::mt19937_64& random, const std::function<bool()>& stopped,
                 const Better& better);
    bool BranchPass(double keepShare, double firstRosterSeconds,
                    const std::function<bool()>& stopped, const Better& better);
    bool Take(std::vector<int> columns, const Better& better);
    double Cutoff() const;
    void Tell(const Better& better);
    std::optional<Decision> Split(double keepShare, std::vector<Decision>& nearly) const;
    bool OpenEveryRow();
    double Generate(int rounds, int columnsPerRow, const std::function<bool()>& stopped,
                    double cutoff);
    Priced Price(int columnsPerRow);
    std::vector<double> RowBeyond(int row, std::span<const double> beyond) const;
    bool HoldsKept(int row, std::span<const int> codes) const;
    void KeepOutside(int first, int last);
    void Apply(std::span<const Decision> decisions);
    bool FixLeading(bool all);
    std::vector<int> LeadingColumns() const;
    int ChoiceOf(int code) const;
    std::vector<int> Roster(std::span<const int> columns) const;

    const CSolveModel& m_model;
    int m_threads = 1;
    CCoverMaster m_master;
    std::vector<CRowBuilder> m_builders;
    std::vector<int> m_best; // per row: its column in the best roster so far
    double m_bestCost = std::numeric_limits<double>::infinity();
    bool m_telling = false;
    // [(row * days + day) * candidates + choice]: whether the cell may not hold that candidate
    std::vector<char> m_barred;
};
