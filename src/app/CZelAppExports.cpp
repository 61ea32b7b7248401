// The File menu's exports and import: the files of the command line's forms, chosen in dialogs.
#include "app/CZelApp.h"

#include "export/RosterExportFiles.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/CZelView.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

namespace {

// Position of the CP932 entry in the filter list that OnFileExportCsv builds, so the two must keep
// the same order. Index 0, or any index the dialog reports that is not 1, gives UTF-8.
constexpr int kCp932Filter = 1;

} // namespace

// With no month, MonthForFileCommand's empty result skips the dialog. A read failure is reported
// with the file's path and reason, and the view gets the bytes, the month and the bare file name.
void CZelApp::OnFileImportCsv() {
    const std::optional<RosterMonth> month = MonthForFileCommand();
    const QString path = month ? PromptForImportFileName() : QString();
    if (path.isEmpty())
        return;
    FileError error;
    const std::optional<std::string> bytes = ReadImportFile(LocalPath(path), error);
    if (!bytes) {
        ReportFileError(IDS_IMPORT_READ_FAILED, path, error.reason);
        return;
    }
    // QFileInfo::fileName drops the folder, so the view receives only a name such as "march.csv".
    m_pView->ImportCsv(*bytes, *month, QFileInfo(path).fileName());
}

void CZelApp::OnFileExportCsv() {
    const std::optional<RosterMonth> month = MonthForFileCommand();
    if (!month)
        return;
    const QStringList filters = {LoadQString(IDS_FILTER_CSV_UTF8),
                                 LoadQString(IDS_FILTER_CSV_CP932)};
    int filter = 0;
    // The dialog writes filter only when it is accepted. A cancel returns an empty path before
    // filter is read.
    const QString path = PromptForExportFileName(
        ID_FILE_EXPORT_CSV, ExportPath(QStringLiteral(".csv")), filters, filter);
    if (path.isEmpty())
        return;
    // Picking the second filter in the dialog sets index 1, which gives Cp932.
    const CsvEncoding encoding = filter == kCp932Filter ? CsvEncoding::Cp932 : CsvEncoding::Utf8;
    FileError error;
    if (!WriteCsvFile(LocalPath(path), m_doc.m_record, m_doc.m_plan, *month, encoding, error))
        ReportFileError(IDS_EXPORT_FAILED, path, error.reason);
}

void CZelApp::OnFileExportXlsx() {
    const std::optional<RosterMonth> month = MonthForFileCommand();
    const QString path =
        month ? ChooseExportFile(ID_FILE_EXPORT_XLSX, QStringLiteral(".xlsx"), IDS_FILTER_XLSX)
              : QString();
    FileError error;
    // The && keeps *month from being read when no month was found, because the path is then empty.
    // Unlike the CSV and calendar exports, the spreadsheet is written from the record alone,
    // without the plan.
    if (!path.isEmpty() && !WriteXlsxFile(LocalPath(path), m_doc.m_record, *month, error))
        ReportFileError(IDS_EXPORT_FAILED, path, error.reason);
}

void CZelApp::OnFileExportIcs() {
    const std::optional<RosterMonth> month = MonthForFileCommand();
    const QString folder =
        month ? PromptForExportFolder(ID_FILE_EXPORT_ICS, QFileInfo(ExportPath(QString())).path())
              : QString();
    FileError error;
    if (!folder.isEmpty() &&
        !WriteCalendarFiles(LocalPath(folder), m_doc.m_record, m_doc.m_plan, *month, error))
        ReportFileError(IDS_EXPORT_FAILED, QFile::decodeName(error.path.c_str()), error.reason);
}

void CZelApp::OnFileExportPdf(int printMode) {
    // A typed but uncommitted entry has to reach the document before the view draws the PDF. No
    // month is checked here, unlike the other exports.
    m_pView->CommitPendingInput();
    // Mode 0 is the monthly sheet and any other mode is the day sheet. The command sets only the
    // dialog's title.
    const UINT command = printMode == 0 ? ID_FILE_EXPORT_MONTHLY_PDF : ID_FILE_EXPORT_DAY_PDF;
    const QString path = ChooseExportFile(command, QStringLiteral(".pdf"), IDS_FILTER_PDF);
    std::string reason;
    if (!path.isEmpty() && !m_pView->ExportPdf(path, printMode, reason))
        ReportFileError(IDS_EXPORT_FAILED, path, reason);
}

QString CZelApp::ChooseExportFile(UINT command, const QString& suffix, UINT filter) {
    int chosen = 0;
    // A single filter, so the chosen index is thrown away.
    return PromptForExportFileName(command, ExportPath(suffix), {LoadQString(filter)}, chosen);
}

// Gives the roster's own name with a new suffix. "/data/april.roster" with ".csv" becomes
// "/data/april.csv", and "a.b.roster" becomes "a.b.csv" because completeBaseName drops only the
// last suffix. Falls back to m_strSuggestedPath, then to the document title with no folder.
QString CZelApp::ExportPath(const QString& suffix) const {
    const std::string& path = m_doc.GetPathName();
    const QString named = path.empty() ? m_strSuggestedPath : QFile::decodeName(path.c_str());
    if (named.isEmpty())
        return DocumentTitle() + suffix;
    const QFileInfo file(named);
    return file.dir().filePath(file.completeBaseName() + suffix);
}

void CZelApp::ReportFileError(UINT text, const QString& path, const std::string& reason) {
    // The message resource takes %1 as the path in native separators and %2 as the reason, read as
    // UTF-8. The finished text is converted to Shift-JIS for VktMessageBox.
    VktMessageBox(QtToSjis(LoadQString(text).arg(QDir::toNativeSeparators(path),
                                                 QString::fromStdString(reason))),
                  MB_OK | MB_ICONEXCLAMATION);
}

QString CZelApp::PromptForImportFileName() {
    const QString folder = QFileInfo(ExportPath(QString())).path();
    // Opens in the roster's folder and returns an empty string on cancel.
    return QFileDialog::getOpenFileName(m_pMainWnd.get(), ToolTipOf(ID_FILE_IMPORT_CSV), folder,
                                        LoadQString(IDS_FILTER_IMPORT), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString CZelApp::PromptForExportFileName(UINT command, const QString& suggestedPath,
                                         const QStringList& filters, int& filterIndex) {
    QFileDialog dialog(m_pMainWnd.get(), ToolTipOf(command));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    // Added by the dialog, so that a name typed without it is checked for a file it replaces.
    dialog.setDefaultSuffix(QFileInfo(suggestedPath).suffix());
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // indexOf gives -1 when the selected filter is not in the list, and std::max turns that into
    // the first filter.
    filterIndex = std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    // value(0) gives an empty string when no file is selected.
    return dialog.selectedFiles().value(0);
}

QString CZelApp::PromptForExportFolder(UINT command, const QString& suggestedFolder) {
    // Returns an empty string on cancel, which the caller treats as no export.
    return QFileDialog::getExistingDirectory(m_pMainWnd.get(), ToolTipOf(command), suggestedFolder,
                                             QFileDialog::ShowDirsOnly |
                                                 QFileDialog::DontUseNativeDialog);
}
