// Auto-fill on its own thread: progress and the end reach the UI thread as queued signals,
// and a run always ends with its thread joined.
#include "view/CAutoFillRun.h"

#include "FillFixture.h"
#include "RecordFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Two a day from two people who must both be off on day 1: never met, so only a stop ends it.
CAutoFillJob EndlessJob() {
    auto record = std::make_unique<RosterRecord>();
    FillTwoStaffWard(*record);
    RosterPlan plan = DayCoverPlan(2, 2);
    for (int row : {0, 1})
        plan.staff[row].requests.push_back({1, RequestKind::DayOff, "", {}, {}});
    CAutoFillJob job(*record, plan, {2027, 1, kFillWardDays});
    job.SetCells(job.EmptyCells());
    return job;
}

SolveOptions HalfAMinute() {
    SolveOptions options;
    options.seconds = 30;
    options.progressInterval = 0.05;
    return options;
}

TEST(AutoFillRun, ReportsOnTheUiThreadAndStopKeepsTheBestRoster) {
    CAutoFillRun run(EndlessJob(), HalfAMinute());
    std::vector<int> hardCounts;
    bool onUiThread = true;
    bool finished = false;
    const QThread* uiThread = QThread::currentThread();
    QObject::connect(&run, &CAutoFillRun::Progress, &run, [&](double, int hard, qint64) {
        onUiThread = onUiThread && QThread::currentThread() == uiThread;
        hardCounts.push_back(hard);
    });
    QObject::connect(&run, &CAutoFillRun::Finished, &run, [&finished] { finished = true; });
    run.Start();
    // Until it reports the best there is: day 1 short, every other day covered.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !hardCounts.empty() && hardCounts.back() == 1; }, 10000));
    run.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, 10000));
    EXPECT_TRUE(onUiThread);
    const SolveResult result = run.Finish();
    EXPECT_EQ(result.hardViolations, 1);
    EXPECT_EQ(result.cells.size(), 2u * kFillWardDays);
}

TEST(AutoFillRun, ARunLeftRunningEndsWithItsOwner) {
    QElapsedTimer clock;
    clock.start();
    {
        CAutoFillRun run(EndlessJob(), HalfAMinute());
        run.Start();
    }
    EXPECT_LT(clock.elapsed(), 10000) << "stopped and joined, not searched to its limit";
}

} // namespace
