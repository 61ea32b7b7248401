#pragma once
// The relaxation of choosing one whole row for each person: a column is one row's codes for the
// month at its own cost, every row takes shares of its columns adding up to one, and the cover
// of each code and day that the shares leave short or over is paid at the checker's price per
// person. Its duals say what a code on a day is worth, which is how better rows are found.
#include "solve/CRowBuilder.h"

#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

class ClpSimplex;

class CCoverMaster {
public:
    CCoverMaster(const CSolveModel& model, const RowWeights& weights);
    ~CCoverMaster();
    CCoverMaster(const CCoverMaster&) = delete;
    CCoverMaster& operator=(const CCoverMaster&) = delete;

    // The row's codes as a new column; false when the row has that column already.
    bool Add(int row, std::span<const int> codes);
    // False when the solver gives no optimum.
    bool Solve();
    double Objective() const;
    double CostOf(int row, std::span<const int> codes) const;
    double Weigh(const SolveScore& score) const;
    // What the cover pays for one more person holding code on day (from 0); 0 for a blank.
    double CoverPrice(int code, int day) const;
    double RowPrice(int row) const;
    // The row's column with the largest share in the last solution, and that share.
    std::pair<int, double> Leading(int row) const;
    // Only that column of its row may have a share from now on.
    void Fix(int row, int column);
    bool IsFixed(int row) const { return m_fixed[row] >= 0; }
    // Only the row's columns holding code on day (from 0) may have a share from now on.
    void Keep(int row, int day, int code);
    // No column of the row holding code on day (from 0) may have a share from now on.
    void Bar(int row, int day, int code);
    // Every column of the row may have a share again.
    void Free(int row);
    // Whether some column of the row may have a share.
    bool IsOpen(int row) const;
    // The row's columns with a share in the last solution, and their shares.
    std::vector<std::pair<int, double>> SharesOf(int row) const;
    std::span<const int> CodesOf(int column) const;

    struct WholeLimits {
        double seconds = 0; // none when 0
        int nodes = 0;
        std::function<bool()> stopped;
    };
    // One column for every row, at the least cost branch and bound finds over the columns that
    // may have a share, starting from start (such a column for every row); start when it finds
    // nothing cheaper.
    std::vector<int> Whole(std::span<const int> start, const WholeLimits& limits);
    // What the roster of one column for every row costs, cover included.
    double CostOfWhole(std::span<const int> columns) const;

private:
    struct Column {
        int row = 0;
        std::vector<int> codes;
    };
    struct CodesHash {
        std::size_t operator()(const std::vector<int>& codes) const;
    };

    double PerPerson(const Strength& strength) const;
    void Shut(int row, int day, int code, bool holding);
    std::vector<double> StartValues(std::span<const int> start) const;
    double Cost(std::span<const double> values) const;
    void AddCoverRows();

    const CSolveModel& m_model;
    RowWeights m_weights;
    std::unique_ptr<ClpSimplex> m_lp;
    std::vector<int> m_coverRow; // [code * days + day]: the LP row, -1 for none
    int m_firstColumn = 0;       // the columns before it buy cover short or over
    std::vector<Column> m_columns;
    std::vector<std::vector<int>> m_columnsOfRow;
    std::vector<std::unordered_set<std::vector<int>, CodesHash>> m_known;
    std::vector<int> m_fixed; // per row: its one column, -1 while free
};
