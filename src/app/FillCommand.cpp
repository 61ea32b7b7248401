/*
 * Fills a roster from the command line and saves it. The output name and its folder are checked
 * before the search, because the search runs for its full time first. CAutoFillJob then fills
 * either the empty cells or every cell without a request, and PutSolveResult writes the result
 * into the record before the save. ShowProgress is handed to the solver through FillOptions as its
 * progress callback.
 */
#include "app/FillCommand.h"

#include "app/RosterFileCommands.h"
#include "doc/CZelDoc.h"
#include "solve/SolveRoster.h"
#include "view/CAutoFillJob.h"

#include "platform/FileErrorText.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Lines, not a redrawn counter: stderr is as often a log file as a terminal.
void ShowProgress(const SolveProgress& progress) {
    std::fprintf(stderr, "vkt: %.1f s, hard %d, penalty %lld\n", progress.seconds,
                 progress.hardViolations, progress.penalty);
}

// The search takes its whole time: a folder that cannot take the roster is said at once.
bool FolderTakesRoster(const QString& path) {
    const std::string folder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
    // Creating a file needs both write and search permission on its folder. The errno from access
    // is turned into the message text.
    if (::access(folder.c_str(), W_OK | X_OK) == 0)
        return true;
    std::fprintf(stderr, "vkt: cannot write %s: %s\n", QFile::encodeName(path).constData(),
                 SaveFailureReason(errno).c_str());
    return false;
}

SolveOptions FillOptions(const CCommandLineInfo& commandLine) {
    SolveOptions options;
    options.seconds = commandLine.m_dFillSeconds;
    options.seed = commandLine.m_nFillSeed;
    options.threads = commandLine.m_nFillThreads;
    options.progress = ShowProgress;
    return options;
}

} // namespace

int WriteFilledRoster(const CCommandLineInfo& commandLine) {
    const std::optional<MonthRoster> roster = OpenMonthRoster(commandLine.m_strFileName);
    if (!roster)
        return 2;
    if (!RosterPathIsFree(commandLine.m_strOutputName) ||
        !FolderTakesRoster(commandLine.m_strOutputName))
        return 1;
    CZelDoc& doc = *roster->doc;
    CAutoFillJob job(doc.m_record, doc.m_plan, roster->month);
    // m_bFillAll widens the job from the empty cells to every cell without a request.
    job.SetCells(commandLine.m_bFillAll ? job.CellsWithoutRequest() : job.EmptyCells());
    const SolveResult result = job.Run(FillOptions(commandLine));
    PutSolveResult(result, doc.m_record);
    if (!doc.OnSaveDocument(QFile::encodeName(commandLine.m_strOutputName).toStdString()))
        return 1;
    std::printf("hard %d, penalty %lld\n", result.hardViolations, result.penalty);
    // The roster has been saved by now even when hard rules are still broken. Only the status
    // shows that.
    return result.hardViolations > 0 ? 1 : 0;
}
