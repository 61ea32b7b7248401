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
    if (HasFreeCells()) {
        CColumnDive dive(m_model, std::max(m_options.threads, 1));
        m_codes = dive.Run([this] { return Stopped(); }, [this] { return SecondsLeft(); });
    }
    m_foundAt = Seconds();
    if (!m_codes.empty()) {
        std::vector<int> codes = m_codes;
        SolveScore score = m_model.ScoreAll(codes);
        m_meeting.Meet(m_place, codes, score);
    }
    m_meeting.Leave();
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
