#pragma once
#include "app/CMainFrame.h"
#include "app/CRecentFileList.h"
#include "app/CRecoveryKeeper.h"
#include "app/CRosterLock.h"
#include "doc/CZelDoc.h"
#include "plan/RosterMonth.h"
#include "platform/qt/CCmdTarget.h"

#include <QObject>
#include <memory>
#include <optional>

class CCommandLineInfo;
class CRecoveryCopy;
class CZelView;
class QFileDialog;
class QPrinter;

// The application: one roster document, one frame, one view for the whole run, and the file
// commands around them.
class CZelApp : public QObject, public CCmdTarget, public CMainFrame::Host {
    Q_OBJECT
public:
    CZelApp();
    ~CZelApp() override;

    // Start-up; false when a headless run has ended and the program is to end with ExitCode().
    bool InitInstance(const CCommandLineInfo& commandLine);
    int ExitCode() const { return m_nExitCode; }

    CZelDoc& Document() { return m_doc; }
    CMainFrame* MainFrame() const { return m_pMainWnd.get(); }
    CZelView* View() const { return m_pView; }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    CRecoveryKeeper& Recovery() { return m_recovery; }
    // A roster another editor holds, opened to read: Save goes to Save As.
    bool IsReadOnly() const { return m_bReadOnly; }
    QPrinter& Printer();

    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // An untitled roster of the month after this one, after the usual question about this
    // roster's changes; Save As then proposes the next month's name.
    void OnFileNextMonth();
    void OnAppAbout();
    void OnFilePrintSetup();
    // The File menu's table import into the roster on screen, and its exports of that roster:
    // the same files as the command line's forms, each proposed under the roster's name.
    void OnFileImportCsv();
    void OnFileExportCsv();
    void OnFileExportXlsx();
    void OnFileExportIcs();
    void OnFileExportPdf(int printMode);
    // Asks about unsaved changes first; false when cancelled or the file could not be opened.
    bool OpenDocumentFile(const QString& path);

    // "Save changes?" for a modified roster; false when the user cancels or the save fails.
    // Otherwise a running auto-fill ends without its roster.
    bool SaveModified() override;
    void OpenDroppedFile(const QString& path) override;
    // A file that a second start handed over: raises the window and opens it once the request
    // is answered; false while a modal dialog waits for the user.
    bool AcceptHandedOverFile(const QString& path);

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(UINT id, CCmdUI& ui) override;

    // The Save As dialog: roster files, ".vkt" by default, asking before a file is replaced.
    static void SetUpSaveDialog(QFileDialog& dialog, const QString& suggestedPath);

protected:
    // The file dialogs; tests answer them without a person.
    virtual QString PromptForOpenFileName();
    virtual QString PromptForSaveFileName(const QString& suggestedPath);
    virtual QString PromptForImportFileName();
    // The file an export of command goes to; filterIndex is the file type chosen among
    // filters, in their order.
    virtual QString PromptForExportFileName(UINT command, const QString& suggestedPath,
                                            const QStringList& filters, int& filterIndex);
    virtual QString PromptForExportFolder(UINT command, const QString& suggestedFolder);

private:
    bool AskToSaveChanges();
    bool LoadDocument(const QString& path);
    // An open by the user: the file also goes to the top of the recent files.
    bool OpenAndRemember(const QString& path);
    // Whether path may open beside its lock file, and whether only to read: asked when another
    // editor holds it, or held it and ended.
    bool MayOpenBesideLock(const QString& path, bool& readOnly);
    bool MaySaveOverLock(const QString& path);
    // The roster on screen now belongs to path (empty: untitled): its lock follows.
    void HoldRoster(const QString& path, bool readOnly);
    void NewDocument();
    bool DoSave(const QString& path);
    void OnOpenRecentFile(int index);
    void AddToRecentFileList(const QString& path);
    void UpdateFrameTitle();
    QString DocumentTitle() const;
    // Offers each copy that a run no longer alive left, newest first.
    void OfferRecovery();
    // False when the roster on screen is kept (its save question was cancelled).
    bool RecoverCopy(const QString& file);
    void ShowRecoveredRoster(const CRecoveryCopy& copy);
    // The roster's month after what is still typed reached the record; nothing, and the user
    // told why, for a roster without one.
    std::optional<RosterMonth> MonthForFileCommand();
    // The roster's file (or the name Save As proposes) with another suffix.
    QString ExportPath(const QString& suffix) const;
    // The file chosen for an export of command, or empty.
    QString ChooseExportFile(UINT command, const QString& suffix, UINT filter);
    static void ReportFileError(UINT text, const QString& path, const std::string& reason);
    bool PrintFromCommandLine(const CCommandLineInfo& commandLine);
    bool ExportFromCommandLine(const CCommandLineInfo& commandLine);
    // Opens the roster and lets the view take in its date, as a shown window would.
    bool OpenForUnattendedRun(const QString& path);
    static void ReportFailure(const QString& what);

    CZelDoc m_doc;
    QString m_strSuggestedPath; // what Save As proposes for an untitled roster; empty: 無題
    CRecentFileList m_recentFiles;
    CRecoveryKeeper m_recovery{m_doc};
    CRosterLock m_lock;
    bool m_bReadOnly = false;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    CZelView* m_pView = nullptr;
    std::unique_ptr<QPrinter> m_pPrinter;
    int m_nExitCode = 0;
};
