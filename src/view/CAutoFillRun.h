#pragma once
// Auto-fill on a thread of its own, so that the window stays live: progress and the end come
// as signals, which reach receivers of the UI thread queued.
#include "view/CAutoFillJob.h"

#include <QObject>
#include <atomic>
#include <thread>

class CAutoFillRun : public QObject {
    Q_OBJECT
public:
    // options: the limits, threads and seed; the stop flag and the progress are the run's own.
    CAutoFillRun(CAutoFillJob job, const SolveOptions& options);
    // Stops the search and waits for its thread.
    ~CAutoFillRun() override;

    void Start();
    // The search ends soon after and keeps its best roster; Finished follows.
    void Stop();
    // Stops the search if it still runs, waits for its thread and gives the best roster found.
    SolveResult Finish();

signals:
    void Progress(double seconds, int hardViolations, qint64 penalty);
    void Finished();

private:
    void Search();

    CAutoFillJob m_job;
    SolveOptions m_options;
    std::atomic<bool> m_stop = false;
    SolveResult m_result;
    std::thread m_thread;
};
