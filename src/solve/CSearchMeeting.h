#pragma once
// Where the searches of one solve meet between their cycles: each brings its best roster, waits
// for the others still searching, and leaves with the best of all, the lowest search on a tie.
// The searches meet at iteration counts, not at times, so that a solve stopped by iterations
// gives the same roster for a seed and a number of searches.
#include "solve/CSolveModel.h"

#include <condition_variable>
#include <mutex>
#include <vector>

class CSearchMeeting {
public:
    explicit CSearchMeeting(int searches);

    // Brings the search's best and, once every search still going has brought its own, leaves
    // the best of all in codes and score.
    void Meet(int search, std::vector<int>& codes, SolveScore& score);
    // A search that has ended: the others no longer wait for it.
    void Leave();
    // A search that has left, and found a better roster since: it joins the next meeting's
    // choice as if brought there.
    void Post(int search, const std::vector<int>& codes, const SolveScore& score);

private:
    void Decide();

    std::mutex m_mutex;
    std::condition_variable m_decided;
    int m_searching = 0;
    int m_waiting = 0;
    long long m_round = 0;
    std::vector<std::vector<int>> m_brought;
    std::vector<SolveScore> m_broughtScores;
    std::vector<int> m_best;
    SolveScore m_bestScore;
};
