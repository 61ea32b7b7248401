#include "view/CZelView.h"

#include "res/Resource.h"
#include "doc/CDateUtil.h"
#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"
#include "platform/qt/CPainterDC.h"
#include "platform/qt/QtText.h"
#include "print/CDayPrintout.h"
#include "print/CMonthlyPrintout.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

constexpr int kMonthlyPrint = 0;
constexpr int kDayPrint = 1;

// The monthly frame reaches 285 x 198 mm from the printable corner: with 5 mm margins it fits
// on A4 landscape (297 x 210 mm), where Qt's default margins would clip its right edge.
constexpr double kMarginMm = 5.0;

// Every job and preview is landscape, whatever the print dialog or the set-up chose; the paper
// is kept.
void ForceLandscape(QPrinter& printer) {
    const QPageLayout layout(printer.pageLayout().pageSize(), QPageLayout::Landscape,
                             QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                             QPageLayout::Millimeter);
    // A printer whose hardware margins are wider keeps them, but still turns landscape.
    if (!printer.setPageLayout(layout))
        printer.setPageOrientation(QPageLayout::Landscape);
}

// The pages to print: the range chosen in the print dialog cut to the form's 1 to count. A job
// never prints nothing: a range that lies wholly past the form prints its last page.
std::pair<int, int> PagesToPrint(const QPrinter& printer, int count) {
    // 0 to 0 is Qt's "no range given".
    if (printer.printRange() != QPrinter::PageRange || printer.toPage() == 0)
        return {1, count};
    const int first = std::clamp(printer.fromPage(), 1, count);
    return {first, std::clamp(printer.toPage(), first, count)};
}

// Like a posted WM_COMMAND: the command runs once the handler that posts it has returned.
void PostCommand(CZelView& view, UINT id) {
    QMetaObject::invokeMethod(
        &view, [&view, id] { view.OnCommand(id); }, Qt::QueuedConnection);
}

// Qt gives the preview's Print button no name; its text is the one Qt translated for it.
QAction* PreviewPrintAction(const QPrintPreviewDialog& preview) {
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Qt's own Print button opens a print dialog that knows nothing of the form's pages: the button
// runs the job of Ctrl+P instead, and the preview closes once that job printed.
void PrintFromPreviewAsCtrlP(QPrintPreviewDialog& preview, CZelView& view) {
    QAction* print = PreviewPrintAction(preview);
    if (!print)
        return;
    print->disconnect(&preview);
    QObject::connect(print, &QAction::triggered, &preview, [&preview, &view] {
        if (view.OnFilePrint())
            preview.accept();
    });
}

} // namespace

void CZelView::OnMonthlyPrint() {
    m_nPrintMode = kMonthlyPrint;
    PostCommand(*this, ID_FILE_PRINT_PREVIEW);
}

void CZelView::OnDayPrint() {
    m_nPrintMode = kDayPrint;
    PostCommand(*this, ID_FILE_PRINT_PREVIEW);
}

int CZelView::CountPrintPages(int printMode) const {
    if (printMode != kDayPrint)
        return CountMonthlyPages(*m_pRecord);
    int year = 0;
    int month = 0;
    int day = 0;
    m_dateSelector.GetDate(year, month, day);
    return CDayPrintout::CountPages(*m_pRecord, day);
}

void CZelView::OnFilePrintPreview() {
    if (!m_pPrinter)
        return;
    CommitPendingInput();
    ForceLandscape(*m_pPrinter);
    // The preview shows the whole form; a range chosen for an earlier job is for that job.
    m_pPrinter->setPrintRange(QPrinter::AllPages);
    QPrintPreviewDialog preview(m_pPrinter, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintPages(*printer, m_nPrintMode); });
    PrintFromPreviewAsCtrlP(preview, *this);
    preview.exec();
}

bool CZelView::OnFilePrint() {
    if (!m_pPrinter)
        return false;
    CommitPendingInput();
    const int count = CountPrintPages(m_nPrintMode);
    ForceLandscape(*m_pPrinter);
    m_pPrinter->setPrintRange(QPrinter::AllPages);
    m_pPrinter->setFromTo(1, count);
    QPrintDialog dialog(m_pPrinter, this);
    dialog.setMinMax(1, count);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintPages(*m_pPrinter, m_nPrintMode);
}

bool CZelView::OnFilePrintDirect() {
    if (!m_pPrinter || !m_pPrinter->isValid())
        return false;
    CommitPendingInput();
    m_pPrinter->setPrintRange(QPrinter::AllPages);
    return PrintPages(*m_pPrinter, m_nPrintMode);
}

// Qt writes a PDF as it prints and does not notice a write that came up short: the pages go to
// a temporary, which replaces the file only when it ends as every PDF does.
bool CZelView::ExportPdf(const QString& path, int printMode, std::string& reason) {
    CommitPendingInput();
    QTemporaryFile temporary(QDir(QDir::tempPath()).filePath(QStringLiteral("vkt-XXXXXX.pdf")));
    if (!temporary.open()) {
        reason = SaveFailureReason(EIO);
        return false;
    }
    temporary.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporary.fileName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    int error = EIO;
    std::optional<std::string> bytes =
        PrintPages(printer, printMode) ? CDiskFile::ReadWhole(LocalPath(temporary.fileName()),
                                                              UINT64_MAX, error)
                                       : std::nullopt;
    if (bytes && !bytes->ends_with("%%EOF\n")) {
        bytes.reset();
        error = ENOSPC;
    }
    if (bytes && CDiskFile::WriteWhole(LocalPath(path), *bytes, error))
        return true;
    reason = SaveFailureReason(error);
    return false;
}

bool CZelView::SelectPrintDay(int day) {
    int year = 0;
    int month = 0;
    int selectedDay = 0;
    m_dateSelector.GetDate(year, month, selectedDay);
    if (day < 1 || day > CDateUtil().GetDaysInMonth(year, month))
        return false;
    char dateText[16];
    std::snprintf(dateText, sizeof dateText, "%04X%02X%02X", year, month, day);
    m_dateSelector.SetDateText(dateText);
    return true;
}

bool CZelView::PrintPages(QPrinter& printer, int printMode) {
    ForceLandscape(printer);
    const auto [first, last] = PagesToPrint(printer, CountPrintPages(printMode));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer.newPage();
        CPainterDC dc(painter);
        PrintPage(dc, page, printMode);
    }
    return painter.end();
}

void CZelView::PrintPage(CDC& dc, int page, int printMode) {
    // Read for every page: the date and its first weekday are those shown now.
    int year = 0;
    int month = 0;
    int day = 0;
    m_dateSelector.GetDate(year, month, day);
    if (printMode == kMonthlyPrint) {
        CMonthlyPrintout(dc).Print(page, *m_pRecord, year, month, m_nFirstWeekday);
    } else if (printMode == kDayPrint) {
        CDayPrintout(dc).Print(page, *m_pRecord, year, month, day, m_nFirstWeekday);
    }
}
