/*
 * Start runs the job on a thread of its own, and Stop sets the flag the search reads through
 * options.stop. Finish sets that flag too, joins the thread and returns the stored result.
 */
#include "view/CAutoFillRun.h"

#include <utility>

CAutoFillRun::CAutoFillRun(CAutoFillJob job, const SolveOptions& options)
    : m_job(std::move(job)), m_options(options) {
    m_options.stop = &m_stop;
    m_options.progress = [this](const SolveProgress& progress) {
        emit Progress(progress.seconds, progress.hardViolations, progress.penalty);
    };
}

CAutoFillRun::~CAutoFillRun() {
    Finish();
}

void CAutoFillRun::Start() {
    m_thread = std::thread(&CAutoFillRun::Search, this);
}

void CAutoFillRun::Stop() {
    m_stop = true;
}

SolveResult CAutoFillRun::Finish() {
    Stop();
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

void CAutoFillRun::Search() {
    // The result is stored before Finished is emitted.
    m_result = m_job.Run(m_options);
    emit Finished();
}
