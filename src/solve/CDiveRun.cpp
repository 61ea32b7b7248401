#include "solve/CDiveRun.h"

#include "solve/CColumnDive.h"

#include <algorithm>

namespace {

constexpr double kLeastSeconds = 0.01;

} // namespace

CDiveRun::CDiveRun(const CSolveModel& model, const SolveOptions& options, CSearchMeeting& meeting,
                   int place)
    : m_model(model), m_options(options), m_meeting(meeting), m_place(place) {}

void CDiveRun::operator()() {
    if (!HasFreeCells()) {
        m_meeting.Leave();
        return;
    }
    CColumnDive dive(m_model, std::max(m_options.threads, 1));
    auto stopped = [this] { return Stopped(); };
    m_codes = dive.Run(stopped, [this] { return SecondsLeft(); });
    m_foundAt = Seconds();
    if (!m_codes.empty()) {
        std::vector<int> codes = m_codes;
        SolveScore score = m_model.ScoreAll(codes);
        m_meeting.Meet(m_place, codes, score);
    }
    m_meeting.Leave();
    // Only against a clock: without one, when a better roster came would decide what the
    // searches go on from.
    if (m_options.seconds > 0)
        dive.Improve(m_options.seed, stopped, [this](const std::vector<int>& codes) {
            m_codes = codes;
            m_foundAt = Seconds();
            m_meeting.Post(m_place, codes, m_model.ScoreAll(codes));
        });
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
    return std::max(m_options.seconds - Seconds(), kLeastSeconds);
}

double CDiveRun::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - m_started).count();
}
