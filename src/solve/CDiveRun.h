#pragma once
// The column dive beside the searches of one solve: it meets them once, at the end of their
// first cycle, so that what they go on from does not depend on how fast either was, and it stops
// when they do, on the stop flag or the time limit. Against a clock it searches on after that
// meeting, and brings each better roster to the searches' next one.
#include "solve/CSearchMeeting.h"
#include "solve/SolveTypes.h"

#include <atomic>
#include <chrono>
#include <vector>

class CDiveRun {
public:
    // place: the dive's place at the meeting, after the searches'.
    CDiveRun(const CSolveModel& model, const SolveOptions& options, CSearchMeeting& meeting,
             int place);

    void operator()();
    // Ends the dive soon: the searches have a roster nothing can beat.
    void Halt();
    // Every row's codes, empty when the dive found none.
    const std::vector<int>& Codes() const { return m_codes; }
    double FoundAt() const { return m_foundAt; }

private:
    using Clock = std::chrono::steady_clock;

    void Bring(const std::vector<int>& codes);
    bool HasFreeCells() const;
    bool Stopped() const;
    double SecondsLeft() const;
    double Seconds() const;

    const CSolveModel& m_model;
    const SolveOptions& m_options;
    CSearchMeeting& m_meeting;
    int m_place = 0;
    Clock::time_point m_started = Clock::now();
    std::atomic<bool> m_halted = false;
    bool m_met = false;
    std::vector<int> m_codes;
    double m_foundAt = 0;
};
