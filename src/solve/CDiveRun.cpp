/*
 * Runs the column dive next to the searches and hands its rosters to their meeting. operator()
 * leaves the meeting at once when the model has no free cell. Otherwise, with a time limit it
 * keeps searching and Bring is called for each roster the dive reports; without one it runs the
 * dive once and brings the result if there is one. Bring takes part in one meeting with its first
 * roster and posts every later one. Stopped joins Halt, the stop flag and the clock, which starts
 * when the run is built.
 */
#include "solve/CDiveRun.h"

#include "solve/CColumnDive.h"

#include <algorithm>

namespace {

// The least time SecondsLeft returns once the limit is past, because the dive reads 0 as no limit
// at all.
constexpr double kLeastSeconds = 0.01;

} // namespace

CDiveRun::CDiveRun(const CSolveModel& model, const SolveOptions& options, CSearchMeeting& meeting,
                   int place)
    : m_model(model), m_options(options), m_meeting(meeting), m_place(place) {}

void CDiveRun::operator()() {
    // With no free cell there is nothing to dive for, and leaving keeps the searches from waiting
    // on the dive.
    if (!HasFreeCells()) {
        m_meeting.Leave();
        return;
    }
    // At least one thread, even when the options ask for 0 or fewer.
    CColumnDive dive(m_model, std::max(m_options.threads, 1));
    auto stopped = [this] { return Stopped(); };
    // The searches wait for the first whole roster; against a clock each better one after it
    // joins their next meeting.
    if (m_options.seconds > 0)
        dive.Search(
            m_options.seed, stopped, [this] { return SecondsLeft(); },
            [this](const std::vector<int>& codes) { Bring(codes); });
    else if (const std::vector<int> codes = dive.Run(stopped, [] { return 0.0; }); !codes.empty())
        Bring(codes);
    // A dive that brought no roster never met or left, so it leaves here and the searches do not
    // wait on it.
    if (!m_met)
        m_meeting.Leave();
}

void CDiveRun::Bring(const std::vector<int>& codes) {
    m_codes = codes;
    m_foundAt = Seconds();
    // The meeting works on its own copy, so m_codes keeps the roster exactly as the dive found it.
    std::vector<int> met = codes;
    SolveScore score = m_model.ScoreAll(met);
    if (m_met) {
        m_meeting.Post(m_place, met, score);
        return;
    }
    m_meeting.Meet(m_place, met, score);
    m_meeting.Leave();
    m_met = true;
}

void CDiveRun::Halt() {
    m_halted = true;
}

bool CDiveRun::HasFreeCells() const {
    for (int row = 0; row < m_model.Rows(); ++row)
        for (int day = 0; day < m_model.Days(); ++day)
            if (m_model.IsFree(row, day))
                return true;
    return false;
}

bool CDiveRun::Stopped() const {
    return m_halted || (m_options.stop && m_options.stop->load()) ||
           (m_options.seconds > 0 && Seconds() >= m_options.seconds);
}

// 0 for no limit, as the dive takes it; a little above once the limit is past.
double CDiveRun::SecondsLeft() const {
    if (m_options.seconds <= 0)
        return 0;
    // With a 10 second limit and 9.995 seconds gone, max(0.005, 0.01) gives 0.01.
    return std::max(m_options.seconds - Seconds(), kLeastSeconds);
}

double CDiveRun::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - m_started).count();
}
