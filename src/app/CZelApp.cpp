/*
 * Runs the single roster document through its file commands. InitInstance builds the frame, view
 * and violation panel and connects them. A print or PDF export from the command line then runs
 * without the window and returns false. Otherwise it reads recent files, registers the file type,
 * starts recovery, shows an untitled roster, offers left-behind copies and opens any named file.
 * Every open or replacement of the roster passes SaveModified first; user opens then check the
 * lock file, load, and take the lock through HoldRoster, and every save does the same through
 * DoSave. HoldRoster keeps m_bReadOnly, m_lock and the title in step.
 */
#include "app/CZelApp.h"

#include "app/CAboutDlg.h"
#include "app/CCommandLineInfo.h"
#include "app/CShellRegistration.h"
#include "doc/CRecoveryCopy.h"
#include "plan/NextMonth.h"
#include "plan/RosterMonth.h"
#include "platform/CDiskFile.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/CViolationPanel.h"
#include "view/CZelView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// Whether path holds nothing yet, or a regular file of a roster's size.
bool RosterOrFree(const std::string& path) {
    struct stat info {};
    // A failed stat counts as free only for a missing file; any other error, such as a denied
    // folder, counts as neither.
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    // A directory, a link to something else or a file of any other size is refused, so a recovery
    // copy cannot name an arbitrary file to be overwritten.
    return S_ISREG(info.st_mode) && info.st_size == static_cast<off_t>(sizeof(RosterRecord));
}

// A fresh object on each call; all calls read and write the same user INI file.
QSettings Profile() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varomel"),
                     QStringLiteral("vkt"));
}

// Document string fields: window title, ..., filter name, filter extension.
QString DocumentStringField(int index) {
    // The resource string's fields are separated by newlines; field 3 is the dialogs' filter and
    // field 4 the extension, whose first character SetUpSaveDialog drops.
    return LoadQString(IDR_MAINFRAME).section(QLatin1Char('\n'), index, index);
}

// The next month's name beside this month's file: "2027-01.vkt" gives "2027-02.vkt" (also
// "202701", "2027_1"); another name, or none, gives "YYYY-MM.vkt" of the next month.
QString NextMonthPath(const QString& thisPath, const RosterMonth& month) {
    const int nextYear = month.month == 12 ? month.year + 1 : month.year;
    // Wraps December to January: 12 gives 1, 5 gives 6, and nextYear above adds one only for 12.
    const int nextMonth = month.month % 12 + 1;
    const QFileInfo file(thisPath);
    QString name = file.fileName();
    // Year, an optional "-" or "_" (capture 1), an optional zero (capture 2), then the month not
    // followed by another digit, so month 1 does not match inside "2027-11".
    const QRegularExpression stamp(
        QStringLiteral("%1([-_]?)(0?)%2(?!\\d)").arg(month.year).arg(month.month));
    const QRegularExpressionMatch match = stamp.match(name);
    const QString padded = QStringLiteral("%1").arg(nextMonth, 2, 10, QLatin1Char('0'));
    if (match.hasMatch()) {
        // Two digits stay two ("202712" gives "202801"), one stays one where it fits ("2027_1").
        const bool twoDigits = match.captured(2).size() + QString::number(month.month).size() == 2;
        const QString monthText = twoDigits ? padded : QString::number(nextMonth);
        // Only the first match in the name is replaced; the rest of the name and its suffix stay.
        name.replace(match.capturedStart(), match.capturedLength(),
                     QString::number(nextYear) + match.captured(1) + monthText);
    } else {
        name = QStringLiteral("%1-%2.vkt").arg(nextYear).arg(padded);
    }
    // An untitled roster gets a bare name, leaving the folder to the save dialog.
    return thisPath.isEmpty() ? name : file.dir().filePath(name);
}

// A question about a roster another editor holds: the file, who, on which machine, since when.
QString HeldRosterQuestion(UINT id, const QString& path, const CRosterLock::Holder& holder) {
    // The resource text takes four arguments in this order: native path, user, host, and the time
    // the lock was taken.
    return LoadQString(id).arg(QDir::toNativeSeparators(path), holder.user,
                               QString::fromStdString(holder.process.m_strHost),
                               holder.since.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
}

} // namespace

// The capacity also bounds the recent-file command ids that OnCommand and OnUpdateCommand accept.
CZelApp::CZelApp() : m_recentFiles(kRecentFileCount) {}

CZelApp::~CZelApp() = default;

bool CZelApp::InitInstance(const CCommandLineInfo& commandLine) {
    m_pMainWnd = std::make_unique<CMainFrame>(*this);
    m_pView = new CZelView(&m_doc, m_pMainWnd.get());
    m_pMainWnd->setCentralWidget(m_pView);
    m_pView->SetPrinter(&Printer());
    m_pMainWnd->SetCommandTargets({m_pView, m_pMainWnd.get(), this});
    auto* violations = new CViolationPanel;
    m_pMainWnd->AddViolationPanel(violations);
    // One check result feeds both the panel's list and the frame's summary.
    connect(m_pView, &CZelView::CheckUpdated, violations, &CViolationPanel::Show);
    connect(m_pView, &CZelView::CheckUpdated, m_pMainWnd.get(), &CMainFrame::ShowCheckSummary);
    connect(m_pView, &CZelView::StepTaken, m_pMainWnd.get(),
            [this](const QString& prompt) { m_pMainWnd->statusBar()->showMessage(prompt); });
    connect(violations, &CViolationPanel::ViolationActivated, m_pView, &CZelView::SelectViolation);

    // Headless runs return before recent files, shell registration, recovery and the window, and
    // report through the exit code: 0 on success, 1 on failure.
    switch (commandLine.m_nShellCommand) {
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nExitCode = PrintFromCommandLine(commandLine) ? 0 : 1;
        return false;
    case CCommandLineInfo::FileExportPdf:
        m_nExitCode = ExportFromCommandLine(commandLine) ? 0 : 1;
        return false;
    default:
        break;
    }

    // Only the editor a person uses leaves traces: recent files and the desktop's file type.
    m_recentFiles.ReadList(Profile());
    m_pMainWnd->SetRecentFiles(m_recentFiles.Files());
    CShellRegistration(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                       QCoreApplication::applicationFilePath())
        .Register();

    // Started before the change handler is set, since that handler calls OnDocumentChanged.
    m_recovery.Start(CRecoveryKeeper::DefaultFolder());
    // Undo and redo are enabled and named after every change, the title marks unsaved changes,
    // and the recovery copy follows.
    m_doc.SetChangeHandler([this] {
        m_pMainWnd->UpdateCommandUI();
        m_pMainWnd->setWindowModified(m_doc.IsModified());
        m_recovery.OnDocumentChanged();
    });

    // The window first shows an untitled roster with no lock held.
    NewDocument();
    m_pMainWnd->show();
    // Recovered changes come first; a file named as well then opens through the save question
    // about them. A file that cannot be opened leaves the roster on screen, as any open does.
    OfferRecovery();
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen)
        OpenDocumentFile(commandLine.m_strFileName);
    return true;
}

void CZelApp::OfferRecovery() {
    // Stops at the first cancelled save question; the remaining copies are left on disk for a
    // later start.
    for (const QString& file : m_recovery.LeftCopies()) {
        if (!RecoverCopy(file))
            return;
    }
}

bool CZelApp::RecoverCopy(const QString& file) {
    CRecoveryCopy copy;
    switch (CRecoveryCopy::Read(LocalPath(file), copy)) {
    case CRecoveryCopy::ReadResult::Missing: // another start took it first
        return true;
    case CRecoveryCopy::ReadResult::Damaged:
        VktMessageBox(
            QtToSjis(QStringLiteral("前回の編集内容を復元するためのファイルが壊れているため、"
                                    "復元できません。このファイルは削除します。")),
            MB_OK | MB_ICONEXCLAMATION);
        // Removed so it is not offered again at the next start.
        QFile::remove(file);
        return true;
    case CRecoveryCopy::ReadResult::Read:
        break;
    }
    // Saved where it came from only over a roster: a copy could name any file.
    if (!RosterOrFree(copy.m_strPathName))
        copy.m_strPathName.clear();
    const QString title =
        copy.m_strPathName.empty()
            ? QStringLiteral("無題")
            : QDir::toNativeSeparators(QFile::decodeName(copy.m_strPathName.c_str()));
    const QString question =
        QStringLiteral("前回、保存されずに終了した編集内容があります。復元しますか?\n（%1）")
            .arg(title);
    // Declining discards the copy and leaves the roster on screen untouched.
    if (VktMessageBox(QtToSjis(question), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        QFile::remove(file);
        return true;
    }
    // Cancelled: the copy file stays, and OfferRecovery stops.
    if (!SaveModified())
        return false;
    ShowRecoveredRoster(copy);
    // This run's own copy exists before the one left behind goes.
    m_recovery.WriteCopy();
    QFile::remove(file);
    return true;
}

void CZelApp::ShowRecoveredRoster(const CRecoveryCopy& copy) {
    // Opened under the copy's path, if any, without reading that file.
    m_doc.OpenUnsaved({copy.m_record, copy.m_strPlan}, copy.m_strPathName);
    m_pView->OnInitialUpdate();
    // Its file's lock is taken by the save that puts it there.
    HoldRoster({}, false);
}

QPrinter& CZelApp::Printer() {
    // Created on first use; the view, the setup dialog and the title code share this one printer.
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CZelApp::PrintFromCommandLine(const CCommandLineInfo& commandLine) {
    // FilePrintTo looks the printer up by name; FilePrint uses the system default.
    const QPrinterInfo printer = commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                     ? QPrinterInfo::printerInfo(commandLine.m_strPrinterName)
                                     : QPrinterInfo::defaultPrinter();
    if (printer.isNull()) {
        if (commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo)
            ReportFailure(
                QStringLiteral("there is no printer named %1").arg(commandLine.m_strPrinterName));
        else
            ReportFailure(QStringLiteral("no default printer is available"));
        return false;
    }
    if (!OpenForUnattendedRun(commandLine.m_strFileName))
        return false;
    // Chosen only after the roster opened, just before the view prints.
    Printer().setPrinterName(printer.printerName());
    if (m_pView->OnFilePrintDirect())
        return true;
    ReportFailure(QStringLiteral("printing %1 on %2 failed")
                      .arg(commandLine.m_strFileName, printer.printerName()));
    return false;
}

bool CZelApp::ExportFromCommandLine(const CCommandLineInfo& commandLine) {
    if (!OpenForUnattendedRun(commandLine.m_strFileName))
        return false;
    // Day 0 leaves the view's print day as loaded; any other day must fall in the roster's month.
    if (commandLine.m_nDay != 0 && !m_pView->SelectPrintDay(commandLine.m_nDay)) {
        ReportFailure(
            QStringLiteral("day %1 is not a day of the roster's month").arg(commandLine.m_nDay));
        return false;
    }
    std::string reason;
    // ExportPdf fills reason when it fails; it goes into the message on stderr.
    if (m_pView->ExportPdf(commandLine.m_strOutputName, commandLine.m_nPrintMode, reason))
        return true;
    ReportFailure(QStringLiteral("cannot write %1: %2")
                      .arg(commandLine.m_strOutputName, QString::fromStdString(reason)));
    return false;
}

bool CZelApp::OpenForUnattendedRun(const QString& path) {
    // LoadDocument rather than OpenAndRemember: an unattended run asks nothing about locks, takes
    // none and adds no recent file.
    if (!LoadDocument(path)) {
        ReportFailure(QStringLiteral("cannot open %1").arg(path));
        return false;
    }
    // The view takes the roster's month and its first weekday from the message the load posts.
    QCoreApplication::sendPostedEvents(m_pView);
    return true;
}

void CZelApp::ReportFailure(const QString& what) {
    std::fprintf(stderr, "vkt: %s\n", what.toLocal8Bit().constData());
}

std::optional<RosterMonth> CZelApp::MonthForFileCommand() {
    m_pView->CommitPendingInput();
    // Pending input is committed first, so a month just typed into the roster counts.
    const std::optional<RosterMonth> month = MonthOfRecord(m_doc.m_record);
    if (!month)
        VktMessageBox(QtToSjis(QStringLiteral("この勤務表には年月がありません。年月を選んでからやり直してください。")),
                      MB_OK | MB_ICONINFORMATION);
    return month;
}

void CZelApp::OnFileNextMonth() {
    const std::optional<RosterMonth> month = MonthForFileCommand();
    if (!month)
        return;
    // Copied before SaveModified, which may run Save As and give the document another path; the
    // next month is built from these copies.
    const RosterRecord record = m_doc.m_record;
    const RosterPlan plan = m_doc.m_plan;
    const QString thisPath = QFile::decodeName(m_doc.GetPathName().c_str());
    if (!SaveModified())
        return;
    // A scratch document only holds the new record and plan until State() hands them to m_doc.
    CZelDoc next;
    MakeNextMonthRecord(record, *month, next.m_record);
    next.m_plan = MakeNextMonthPlan(record, plan, *month);
    m_doc.OpenUnsaved(next.State(), "");
    // Set after OpenUnsaved; NewDocument and LoadDocument clear it again.
    m_strSuggestedPath = NextMonthPath(thisPath, *month);
    m_pView->OnInitialUpdate();
    UpdateFrameTitle();
}

void CZelApp::NewDocument() {
    // Cleared so Save As proposes a name from the document title.
    m_strSuggestedPath.clear();
    m_doc.OnNewDocument();
    m_pView->OnInitialUpdate();
    HoldRoster({}, false);
}

void CZelApp::OnFileNew() {
    if (SaveModified())
        NewDocument();
}

void CZelApp::OnFileOpen() {
    // Asked about unsaved changes only once a file is chosen: a cancelled dialog changes nothing.
    const QString path = PromptForOpenFileName();
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CZelApp::OpenDocumentFile(const QString& path) {
    // Short-circuits: a cancelled save question opens nothing.
    return SaveModified() && OpenAndRemember(path);
}

void CZelApp::OpenDroppedFile(const QString& path) {
    // Brought to the front first, so that the save question appears over this window.
    m_pMainWnd->activateWindow();
    OpenDocumentFile(path);
}

bool CZelApp::AcceptHandedOverFile(const QString& path) {
    // A save question on top of an open dialog would stack dialogs: the second start opens a
    // window of its own instead.
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    // Queued, so the second start's request is answered before any dialog opens.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            m_pMainWnd->showNormal();
            m_pMainWnd->raise();
            // The roster on screen is shown as it is, not opened again over its changes.
            if (!CDiskFile::SameFile(LocalPath(path), m_doc.GetPathName()))
                OpenDroppedFile(path);
        },
        Qt::QueuedConnection);
    return true;
}

bool CZelApp::LoadDocument(const QString& path) {
    // On failure the roster on screen, the suggested name and the title stay as they were.
    if (!m_doc.OnOpenDocument(LocalPath(path)))
        return false;
    m_strSuggestedPath.clear();
    m_pView->OnInitialUpdate();
    UpdateFrameTitle();
    return true;
}

bool CZelApp::OpenAndRemember(const QString& path) {
    bool readOnly = false;
    // The lock is checked before anything loads; a declined question returns false like a failed
    // open.
    if (!MayOpenBesideLock(path, readOnly) || !LoadDocument(path))
        return false;
    // Taken only after a successful load, so a failed open leaves the old roster's lock held.
    HoldRoster(path, readOnly);
    AddToRecentFileList(path);
    return true;
}

bool CZelApp::MayOpenBesideLock(const QString& path, bool& readOnly) {
    readOnly = false;
    // Nothing comes back for no lock file or one that cannot be read, and the open goes ahead
    // unasked.
    const std::optional<CRosterLock::Holder> holder = m_lock.OtherHolder(path);
    if (!holder)
        return true;
    // A live holder gives the in-use question and, on Yes, read-only mode; a holder that ended
    // gives the left-lock question and a normal open that takes the lock over.
    const bool running = holder->process.MayBeRunning();
    const QString question =
        HeldRosterQuestion(running ? IDS_ROSTER_IN_USE : IDS_ROSTER_LOCK_LEFT, path, *holder);
    if (VktMessageBox(QtToSjis(question), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    readOnly = running;
    return true;
}

// Saving over a roster another editor has open loses its work or this, whichever is saved last.
bool CZelApp::MaySaveOverLock(const QString& path) {
    const std::optional<CRosterLock::Holder> holder = m_lock.OtherHolder(path);
    // A lock whose holder ended, or none, lets the save go ahead unasked.
    if (!holder || !holder->process.MayBeRunning())
        return true;
    const QString question = HeldRosterQuestion(IDS_SAVE_OVER_HELD_ROSTER, path, *holder);
    return VktMessageBox(QtToSjis(question), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CZelApp::HoldRoster(const QString& path, bool readOnly) {
    m_bReadOnly = readOnly;
    // Untitled and read-only rosters hold no lock; any other path takes its lock, which also gives
    // up any other.
    if (path.isEmpty() || readOnly)
        m_lock.Release();
    else
        m_lock.Take(path);
    UpdateFrameTitle();
}

void CZelApp::OnOpenRecentFile(int index) {
    // An index past the list does nothing; SaveModified is asked here and OpenAndRemember asks
    // nothing more.
    if (index >= m_recentFiles.Files().size() || !SaveModified())
        return;
    // A declined lock question also returns false, so the entry is dropped then as well.
    if (!OpenAndRemember(m_recentFiles.Files()[index])) {
        // As with any list of recent files: an entry that no longer opens is dropped.
        m_recentFiles.Remove(index);
        QSettings profile = Profile();
        m_recentFiles.WriteList(profile);
        m_pMainWnd->SetRecentFiles(m_recentFiles.Files());
    }
}

bool CZelApp::OnFileSave() {
    // Untitled and read-only rosters both go to Save As.
    if (m_doc.GetPathName().empty() || m_bReadOnly)
        return OnFileSaveAs();
    const QString path = QFile::decodeName(m_doc.GetPathName().c_str());
    // Another program, a colleague on a shared folder or another window wrote the file: its
    // work is not replaced unasked.
    if (m_doc.FileChangedOnDisk()) {
        const QString question =
            LoadQString(IDS_FILE_CHANGED_ON_DISK).arg(QDir::toNativeSeparators(path));
        // Yes saves over the changed file, No goes to Save As, and Cancel or a closed box saves
        // nothing.
        switch (VktMessageBox(QtToSjis(question), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            break;
        case IDNO:
            return OnFileSaveAs();
        default:
            return false;
        }
    }
    // No lock question here: this run holds the lock of its own file.
    return DoSave(path);
}

bool CZelApp::OnFileSaveAs() {
    const std::string& current = m_doc.GetPathName();
    // Untitled: the next month's proposed name if set, otherwise the document title with field 4
    // appended.
    const QString untitled = m_strSuggestedPath.isEmpty() ? DocumentTitle() + DocumentStringField(4)
                                                          : m_strSuggestedPath;
    const QString suggested = current.empty() ? untitled : QFile::decodeName(current.c_str());
    const QString path = PromptForSaveFileName(suggested);
    // An empty path means the dialog was cancelled; a declined lock question also saves nothing.
    return !path.isEmpty() && MaySaveOverLock(path) && DoSave(path);
}

bool CZelApp::DoSave(const QString& path) {
    // A cell still being typed reaches the record before it is written.
    m_pView->CommitPendingInput();
    if (!m_doc.OnSaveDocument(LocalPath(path)))
        return false;
    AddToRecentFileList(path);
    // The lock moves to the saved path and read-only mode ends, so a read-only roster saved
    // elsewhere becomes editable.
    HoldRoster(path, false);
    return true;
}

bool CZelApp::SaveModified() {
    m_pView->CommitPendingInput();
    // An unmodified roster is not asked about.
    if (m_doc.IsModified() && !AskToSaveChanges())
        return false;
    // The roster goes: a fill still searching would put its roster into the next one.
    m_pView->AbandonAutoFill();
    return true;
}

bool CZelApp::AskToSaveChanges() {
    const QString question = QStringLiteral("%1 への変更を保存しますか?").arg(DocumentTitle());
    switch (VktMessageBox(QtToSjis(question), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        // Yes returns the save's result, so a failed or cancelled save keeps the roster on screen.
        return OnFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CZelApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd.get());
    about.exec();
}

void CZelApp::OnFilePrintSetup() {
    QPrintDialog dialog(&Printer(), m_pMainWnd.get());
    // The second newline field of the command's resource string.
    dialog.setWindowTitle(LoadQString(ID_FILE_PRINT_SETUP).section(QLatin1Char('\n'), 1, 1));
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only keeps the printer and the paper; its button must not promise a print.
    const auto* buttons =
        dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (QPushButton* confirm = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
        confirm->setText(QStringLiteral("OK"));
    dialog.exec();
}

QString CZelApp::PromptForOpenFileName() {
    return QFileDialog::getOpenFileName(m_pMainWnd.get(), QStringLiteral("開く"), QString(),
                                        DocumentStringField(3), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString CZelApp::PromptForSaveFileName(const QString& suggestedPath) {
    QFileDialog dialog(m_pMainWnd.get());
    SetUpSaveDialog(dialog, suggestedPath);
    // The first selected file, or empty when cancelled.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void CZelApp::SetUpSaveDialog(QFileDialog& dialog, const QString& suggestedPath) {
    dialog.setWindowTitle(QStringLiteral("名前を付けて保存"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(DocumentStringField(3));
    // The dialog adds ".vkt" itself, so that a name typed without it is also checked for an
    // existing file before that file is replaced.
    dialog.setDefaultSuffix(DocumentStringField(4).mid(1));
    dialog.selectFile(suggestedPath);
}

void CZelApp::AddToRecentFileList(const QString& path) {
    // The list is saved to the profile on every addition, not only at exit.
    m_recentFiles.Add(path);
    QSettings profile = Profile();
    m_recentFiles.WriteList(profile);
    m_pMainWnd->SetRecentFiles(m_recentFiles.Files());
}

QString CZelApp::DocumentTitle() const {
    const std::string title = m_doc.GetTitle();
    return title.empty() ? QStringLiteral("無題") : QFile::decodeName(title.c_str());
}

void CZelApp::UpdateFrameTitle() {
    // The read-only resource text wraps the title as its %1.
    m_pMainWnd->SetDocumentTitle(m_bReadOnly ? LoadQString(IDS_TITLE_READ_ONLY).arg(DocumentTitle())
                                             : DocumentTitle());
    m_pMainWnd->setWindowModified(m_doc.IsModified());
    // The print job's name in the spooler.
    Printer().setDocName(DocumentTitle());
}

bool CZelApp::OnCommand(UINT id) {
    switch (id) {
    case ID_FILE_NEW:
        OnFileNew();
        return true;
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_FILE_SAVE:
        OnFileSave();
        return true;
    case ID_FILE_SAVE_AS:
        OnFileSaveAs();
        return true;
    case ID_FILE_NEXT_MONTH:
        OnFileNextMonth();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnFilePrintSetup();
        return true;
    case ID_FILE_IMPORT_CSV:
        OnFileImportCsv();
        return true;
    case ID_FILE_EXPORT_CSV:
        OnFileExportCsv();
        return true;
    case ID_FILE_EXPORT_XLSX:
        OnFileExportXlsx();
        return true;
    case ID_FILE_EXPORT_ICS:
        OnFileExportIcs();
        return true;
    case ID_FILE_EXPORT_MONTHLY_PDF:
    case ID_FILE_EXPORT_DAY_PDF:
        // The monthly export uses print mode 0, the day export mode 1.
        OnFileExportPdf(id == ID_FILE_EXPORT_MONTHLY_PDF ? 0 : 1);
        return true;
    case ID_APP_ABOUT:
        OnAppAbout();
        return true;
    default:
        // Recent-file ids map to list indexes: ID_FILE_MRU_FILE1 + 2 opens entry 2.
        if (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount) {
            OnOpenRecentFile(static_cast<int>(id - ID_FILE_MRU_FILE1));
            return true;
        }
        return false;
    }
}

// True for the same ids OnCommand handles, so each is always enabled; ui itself is never changed.
bool CZelApp::OnUpdateCommand(UINT id, CCmdUI&) {
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_NEXT_MONTH:
    case ID_FILE_PRINT_SETUP:
    case ID_FILE_IMPORT_CSV:
    case ID_FILE_EXPORT_CSV:
    case ID_FILE_EXPORT_XLSX:
    case ID_FILE_EXPORT_ICS:
    case ID_FILE_EXPORT_MONTHLY_PDF:
    case ID_FILE_EXPORT_DAY_PDF:
    case ID_APP_ABOUT:
        return true;
    default:
        return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + kRecentFileCount;
    }
}
