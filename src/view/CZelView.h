#pragma once
// The roster view: the date selector, the duty legend and the comment box in a 40-pixel strip,
// and below them the roster grid, which shows the document's record and writes every change
// into it at once.
#include "controls/CCommentBox.h"
#include "controls/CDateTimeCtl.h"
#include "controls/CGridMenuCommands.h"
#include "controls/CImeSwitch.h"
#include "controls/CInfoLabel.h"
#include "doc/CEditHistory.h"
#include "plan/RosterChecker.h"
#include "platform/qt/CCmdTarget.h"

#include <QFont>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

class CAutoFillJob;
class CAutoFillProgressDlg;
class CCellGrid;
class CDayTallyBar;
class CDC;
class CStaffTallyPanel;
class CZelDoc;
class QMenu;
class QPrinter;
struct RosterMonth;
struct RosterRecord;
struct SolveResult;

class CZelView : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 40;

    explicit CZelView(CZelDoc* pDoc, QWidget* parent = nullptr);
    ~CZelView() override;

    // Run after every New and Open: shows the record anew and leaves it unmodified.
    virtual void OnInitialUpdate();

    // Brings into the record what is still typed in an open cell editor, and what the comment
    // box has not reported yet (it is watched every 200 ms): before a save, a close or a print.
    void CommitPendingInput();

    bool OnCommand(UINT id) override;
    bool OnUpdateCommand(UINT id, CCmdUI& ui) override;

    // Record -> grid and controls.
    void LoadStaffRows();
    void LoadRowUnderlines();
    void LoadComment();
    void RebuildDutyLists();
    void UpdateDayHeaders(int firstWeekday);
    void SetDayColumnColor(long column, COLORREF colour);
    void ApplyRowUnderline(long row, bool on);
    LRESULT OnDateChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommentChanged(WPARAM wParam, LPARAM lParam);

    // Grid -> record: the text of one cell into its field, cut to the field on a whole
    // character; the grid then shows what was stored.
    void StoreCellText(long row, long column, const std::string& text);

    // Grid events.
    void KeyDown(short* keyCode, short shift);
    void EditStarting(long row, long column, BOOL* cancel);
    void EditCommitted(long row, long column);
    void EditFinished();
    void MouseUp(short button, short shift, float x, float y);

    // Printing: the two forms, the preview, the print dialog, printing without a dialog and a
    // PDF file; m_nPrintMode tells the form.
    void SetPrinter(QPrinter* printer) { m_pPrinter = printer; }
    void OnMonthlyPrint();
    void OnDayPrint();
    void OnFilePrintPreview();
    bool OnFilePrint();
    bool OnFilePrintDirect();
    // The form as a PDF file; false with the reason (UTF-8) when it cannot be written.
    bool ExportPdf(const QString& path, int printMode, std::string& reason);
    // The day of the date selector, for a day print of another day than the roster's own.
    bool SelectPrintDay(int day);
    int CountPrintPages(int printMode) const;
    int PrintMode() const { return m_nPrintMode; }

    // The staff's requests on the selected cells: a day off (Ctrl+K too; again removes it), a
    // duty wanted or not wanted with its weight, or none; each one undoable step. A request is
    // marked in its cell's corner and named in its tip, whatever code the cell holds.
    void OnRequestDayOff();
    void OnRequestDuty(RequestKind kind);
    void OnRemoveRequests();

    // The names and codes of a CSV or TSV table as the roster's staff rows, one undoable step.
    // What is wrong in the table is listed first; the user then takes what is valid or
    // nothing.
    void ImportCsv(std::string_view fileBytes, const RosterMonth& month, const QString& fileName);

    // Selects the cells of a broken rule: its person's days, or a day's column for cover.
    void SelectViolation(const Violation& violation);

    void OnPersonColumnSetting();
    void OnUpdatePersonColumnSetting(CCmdUI& ui) const;

    // The duty name dialog on the record; Cancel restores the whole record as it was, OK makes
    // all its changes one undoable step.
    void OnDutyNameDefinition();
    // The duty attributes of the plan; OK is one undoable step.
    void OnDutyAttributes();
    void OnRuleSettings();

    // Auto-fill: asks which cells may change and for how long, searches on a worker thread
    // behind a progress dialog, and makes its best roster one undoable step; a roster that
    // still breaks hard rules is reported.
    void OnAutoFill();
    // Ends a running auto-fill and drops its roster: the document is about to close or change.
    void AbandonAutoFill();

    // Undo and redo of the document's steps: the grid and the controls show the record anew,
    // and the cells the step changed are selected.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI& ui) const;
    void OnUpdateEditRedo(CCmdUI& ui) const;

    // The commands of the cell menu; every change reaches the record at once.
    void OnCopyCells();
    void OnPasteCells();
    void OnCutCells();
    void OnDeleteCells();
    void OnUnderline();
    void OnDeleteRow();
    void OnInsertRow();
    void StoreAllCells();

    CCellGrid* Grid() const { return m_pGrid; }
    CDayTallyBar* DayTallies() const { return m_pDayTallies; }
    CStaffTallyPanel* StaffTallies() const { return m_pStaffTallies; }
    CDateTimeCtl& DateSelector() { return m_dateSelector; }
    CInfoLabel& Legend() { return m_legend; }
    CCommentBox& CommentBox() { return m_commentBox; }
    QMenu* CellMenu() const { return m_pCellMenu; }
    int FirstWeekday() const { return m_nFirstWeekday; }
    int PersonColumn() const { return m_bPersonColumn; }

signals:
    // After every change: the rules of the plan the roster breaks.
    void CheckUpdated(const CheckResult& result);
    // After an undo or redo: "元に戻す: 貼り付け", what was taken back or made again.
    void StepTaken(const QString& prompt);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // Grid columns: 0 row numbers, 1 names, 2 to 32 the days 1 to 31.
    static constexpr long kNameColumn = 1;
    static constexpr long kLastColumn = 32;

    void InitialiseControls();
    void InitialiseGrid();
    void SetColumnWidths();
    void ConnectGridEvents();
    bool HasEditCell() const;
    CGridMenuCommands CellCommands() const;
    void ReloadAfterRowCommand();
    // The clipboard's block into the grid once the user has agreed to what cannot go in as it
    // is; false when nothing was written.
    bool PasteChecked();
    // The placed cells that go in as they are or cut, and a line for each that does not.
    std::vector<CCellGrid::PlacedCell> ReviewPaste(const std::vector<CCellGrid::PlacedCell>& placed,
                                                   QStringList& problems) const;
    // Ends a command that changed the record or the plan: one undoable step named by label,
    // and the tallies follow.
    void CommitStep(UINT label, bool burst = false);
    // The tallies, the check and the marks of broken rules, after every change.
    void RefreshPlanViews();
    void MarkViolations(const CheckResult& result);
    void MarkRequests();
    // The staff row and day of each selected cell where a code could be typed.
    std::vector<std::pair<int, int>> SelectedStaffDays() const;
    void PlaceChildren();
    void RunAutoFill(CAutoFillJob job, int seconds);
    void ApplyAutoFill(const SolveResult& result);
    void ShowDate();
    // False when the step changed nothing (there was none).
    bool ShowRecordAfterStep(const std::vector<CEditHistory::ChangedRange>& changed);
    void SelectChangedCells(const std::vector<CEditHistory::ChangedRange>& changed);
    bool PrintPages(QPrinter& printer, int printMode);
    void PrintPage(CDC& dc, int page, int printMode);

    CCellGrid* m_pGrid = nullptr;
    CDayTallyBar* m_pDayTallies = nullptr;
    CStaffTallyPanel* m_pStaffTallies = nullptr;
    CZelDoc* m_pDoc;
    CDateTimeCtl m_dateSelector;
    CInfoLabel m_legend;
    QFont m_font;
    CImeSwitch m_ime;
    CCommentBox m_commentBox;
    RosterRecord* m_pRecord;
    QMenu* m_pCellMenu = nullptr;
    long m_nEditRow = -1; // no edit cell until the first edit starts
    long m_nEditCol = -1;
    int m_nPrintMode = 0;
    QPrinter* m_pPrinter = nullptr;
    BOOL m_bInitialized = FALSE;
    int m_nFirstWeekday = 0;
    int m_bPersonColumn = 0;
    CAutoFillProgressDlg* m_pAutoFillProgress = nullptr; // while a fill runs
};
