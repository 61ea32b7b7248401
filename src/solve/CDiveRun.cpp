#include "solve/CDiveRun.h"

#include "solve/CColumnDive.h"

#include <algorithm>

CDiveRun::CDiveRun(const CSolveModel& model, const SolveOptions& options, CSearchMeeting& meeting,
                   int place)
    : m_model(model), m_options(options), m_meeting(meeting), m_place(place) {}

void CDiveRun::operator()() {
    CColumnDive dive(m_model, std::max(m_options.threads, 1));
    // Branch and bound may take half the time; the searches go on from its roster.
    m_codes = dive.Run([this] { return Stopped(); }, m_options.seconds / 2);
    m_foundAt = Seconds();
    if (!m_codes.empty()) {
        std::vector<int> codes = m_codes;
        SolveScore score = m_model.ScoreAll(codes);
        m_meeting.Meet(m_place, codes, score);
    }
    m_meeting.Leave();
}

bool CDiveRun::Stopped() const {
    return (m_options.stop && m_options.stop->load()) ||
           (m_options.seconds > 0 && Seconds() >= m_options.seconds);
}

double CDiveRun::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - m_started).count();
}
