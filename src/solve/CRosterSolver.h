#pragma once
// One search over a model's free cells: simulated annealing over cheap moves (one cell changed,
// two rows' cells swapped on a day, a block of days swapped between two rows, two days of a row
// swapped, a few days of a row at their best combination) and, once in a while, a whole row
// rebuilt at its least cost against the others' cover, or a few rows emptied and rebuilt one
// after the other. The objective is kept by rescoring only the rows and cover a move touches.
// Hard rules weigh heavily until a roster keeps them all, then more or less as the roster breaks
// some or none. The temperature falls over a cycle of iterations and the next cycle starts again
// from the best roster of all the searches, which meet there, so a run of given iterations does
// the same for a given seed however fast the machine is.
#include "solve/CRowBuilder.h"
#include "solve/CSearchMeeting.h"
#include "solve/CSolveModel.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>

class CRosterSolver {
public:
    // The search meets the others of its solve at the start of each cycle; search is its place.
    CRosterSolver(const CSolveModel& model, std::uint64_t seed, CSearchMeeting& meeting,
                  int search);

    // Codes, every row's, found at seconds, become the best when they are better; not while Run
    // goes on.
    void Offer(const std::vector<int>& codes, double seconds);
    // Searches until a limit of the options, the stop flag, or a roster that breaks nothing.
    void Run(const SolveOptions& options);
    // The best roster so far; callable from another thread while Run goes on.
    SolveResult Best() const;

private:
    struct CellChange {
        int row = 0;
        int day = 0; // from 0
        int code = 0;
    };
    using Clock = std::chrono::steady_clock;

    int& Cell(int row, int day) { return m_codes[row * m_model.Days() + day]; }
    int Cell(int row, int day) const { return m_codes[row * m_model.Days() + day]; }
    std::span<const int> RowCodes(int row) const;
    void Restart(const std::vector<int>& codes);
    void Step(long long iteration);
    void StartCycle();
    void Weigh();
    bool ProposeMove();
    bool ProposeChange();
    bool ProposeDaySwap();
    bool ProposeBlockSwap();
    bool ProposeShiftInRow();
    bool ProposeRebuild();
    bool ProposeRowRebuild();
    bool ProposeRuin();
    std::vector<int> BuildRow(int row);
    void MoveRowTo(int row, const std::vector<int>& codes);
    std::pair<int, int> BrokenRowCell();
    double CoverCostOfPutting(int row, int day, int code) const;
    void PutCell(CellChange& change);
    void Put();
    bool Accept(const SolveScore& before, double temperature);
    double Guide(const SolveScore& score) const;
    void KeepIfBest(double seconds);
    bool Finished(const SolveOptions& options, long long iteration, double seconds) const;
    void Report(const SolveOptions& options, double seconds, Clock::time_point& lastReport);
    double Temperature(long long iteration) const;
    int Random(int below);
    double Seconds() const;

    const CSolveModel& m_model;
    std::mt19937_64 m_random;
    CSearchMeeting& m_meeting;
    int m_search = 0;
    std::vector<int> m_codes;  // rows x days
    std::vector<int> m_onDuty; // codes x days
    std::vector<SolveScore> m_rowScores;
    SolveScore m_score;
    std::vector<std::pair<int, int>> m_freeCells; // row, day
    std::vector<std::vector<int>> m_freeRowsOnDay;
    std::vector<CellChange> m_move;
    std::vector<int> m_touchedRows;
    std::vector<int> m_trialRow;
    CRowBuilder m_builder;
    std::vector<double> m_beyond;
    int m_rebuildDays = 1;
    long long m_cycle = 1;
    double m_hardWeight = 64;
    Clock::time_point m_started;

    mutable std::mutex m_bestMutex;
    std::vector<int> m_best;
    SolveScore m_bestScore;
    std::atomic<long long> m_iterations = 0;
    double m_seconds = 0;
    double m_firstFeasible = -1;
    double m_bestSeconds = 0;
};
