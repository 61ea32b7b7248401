/*
 * Holds each search's latest best under one mutex. The last search to arrive, or a Leave that
 * leaves only waiting searches, runs Decide, which moves the round on and wakes the rest.
 */
#include "solve/CSearchMeeting.h"

CSearchMeeting::CSearchMeeting(int searches)
    : m_searching(searches), m_brought(static_cast<std::size_t>(searches)),
      m_broughtScores(static_cast<std::size_t>(searches)) {}

void CSearchMeeting::Meet(int search, std::vector<int>& codes, SolveScore& score) {
    std::unique_lock lock(m_mutex);
    m_brought[search] = codes;
    m_broughtScores[search] = score;
    const long long round = m_round;
    // Waiters go on only once the round has moved on, so spurious wakeups do no harm.
    if (++m_waiting == m_searching)
        Decide();
    else
        m_decided.wait(lock, [&] { return m_round != round; });
    codes = m_best;
    score = m_bestScore;
}

void CSearchMeeting::Leave() {
    std::lock_guard lock(m_mutex);
    if (--m_searching == m_waiting && m_waiting > 0)
        Decide();
}

void CSearchMeeting::Post(int search, const std::vector<int>& codes, const SolveScore& score) {
    std::lock_guard lock(m_mutex);
    m_brought[search] = codes;
    m_broughtScores[search] = score;
}

// Searches that have left keep their last roster in the running: it is as good a start as any.
void CSearchMeeting::Decide() {
    // Ties keep the lower search, since a later one must be strictly better to replace it.
    int best = -1;
    for (int search = 0; search < static_cast<int>(m_brought.size()); ++search)
        if (!m_brought[search].empty() &&
            (best < 0 || IsBetter(m_broughtScores[search], m_broughtScores[best])))
            best = search;
    m_best = m_brought[best];
    m_bestScore = m_broughtScores[best];
    m_waiting = 0;
    ++m_round;
    m_decided.notify_all();
}
