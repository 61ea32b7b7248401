// Auto-fill from the editor: the choice of cells, the search behind its progress dialog, and
// its roster as one step.
#include "view/CZelView.h"

#include "dialogs/CAutoFillDlg.h"
#include "dialogs/CAutoFillProgressDlg.h"
#include "doc/CZelDoc.h"
#include "plan/RosterMonth.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "solve/SolveRoster.h"
#include "view/CAutoFillJob.h"
#include "view/CAutoFillRun.h"

#include <algorithm>
#include <random>
#include <thread>

namespace {

CellMask CellsToFill(CAutoFillDlg::Cells choice, const CAutoFillJob& job,
                     const std::vector<std::pair<int, int>>& selected) {
    switch (choice) {
    case CAutoFillDlg::Cells::Selection: {
        CellMask cells{};
        for (const auto& [row, day] : selected)
            cells[row - 1][day - 1] = true;
        return cells;
    }
    case CAutoFillDlg::Cells::WithoutRequest:
        return job.CellsWithoutRequest();
    case CAutoFillDlg::Cells::Empty:
        break;
    }
    return job.EmptyCells();
}

// Every core searches: the window needs only slices of one to stay responsive, and on a
// two-core machine a second search is worth more than an idle core.
int SearchThreads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

} // namespace

void CZelView::OnAutoFill() {
    CommitPendingInput();
    // The view always shows a month: it writes the date selector's into the record.
    const std::optional<RosterMonth> month = MonthOfRecord(*m_pRecord);
    if (!month)
        return;
    const std::vector<std::pair<int, int>> selected = SelectedStaffDays();
    CAutoFillDlg choice(!selected.empty(), this);
    if (choice.exec() != QDialog::Accepted)
        return;
    CAutoFillJob job(*m_pRecord, m_pDoc->m_plan, *month);
    job.SetCells(CellsToFill(choice.ChosenCells(), job, selected));
    if (job.CellCount() == 0) {
        VktMessageBox(QtToSjis(LoadQString(IDS_AUTO_FILL_NO_CELLS)), MB_OK | MB_ICONINFORMATION);
        return;
    }
    RunAutoFill(std::move(job), choice.Seconds());
}

void CZelView::RunAutoFill(CAutoFillJob job, int seconds) {
    SolveOptions options;
    options.seconds = seconds;
    options.threads = SearchThreads();
    options.seed = std::random_device()();
    CAutoFillRun run(std::move(job), options);
    CAutoFillProgressDlg progress(seconds, this);
    connect(&run, &CAutoFillRun::Progress, &progress, &CAutoFillProgressDlg::ShowProgress);
    connect(&run, &CAutoFillRun::Finished, &progress, &CAutoFillProgressDlg::Finish);
    connect(&progress, &CAutoFillProgressDlg::StopRequested, &run, &CAutoFillRun::Stop);
    m_pAutoFillProgress = &progress;
    run.Start();
    const bool finished = progress.exec() == QDialog::Accepted;
    m_pAutoFillProgress = nullptr;
    const SolveResult result = run.Finish();
    if (finished)
        ApplyAutoFill(result);
}

void CZelView::AbandonAutoFill() {
    if (m_pAutoFillProgress != nullptr)
        m_pAutoFillProgress->reject();
}

void CZelView::ApplyAutoFill(const SolveResult& result) {
    PutSolveResult(result, *m_pRecord);
    LoadStaffRows();
    CommitStep(ID_AUTO_FILL);
    if (result.hardViolations > 0)
        VktMessageBox(QtToSjis(LoadQString(IDS_AUTO_FILL_HARD_LEFT).arg(result.hardViolations)),
                      MB_OK | MB_ICONEXCLAMATION);
}
