/*
 * Builds the roster view. The constructor creates the grid, then the day tally bar and staff tally
 * panel that refer to it. It places all three below the strip and wires the grid's events and the
 * cell menu to this view. OnInitialUpdate loads the record into the grid and controls, accepts
 * that as the loaded state, and refreshes the plan views. CommitStep gives new rows staff ids,
 * makes the document step, then refreshes the tallies, the check and its marks. OnCommand and
 * OnUpdateCommand dispatch command ids to their handlers.
 */
#include "view/CZelView.h"

#include "controls/ControlGeometry.h"
#include "doc/CZelDoc.h"
#include "doc/RosterRules.h"
#include "grid/CCellGrid.h"
#include "plan/PlanTallies.h"
#include "plan/RosterMonth.h"
#include "plan/StaffIds.h"
#include "platform/SjisText.h"
#include "platform/qt/PostedMessage.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/CDayTallyBar.h"
#include "view/CStaffTallyPanel.h"

#include <QMenu>
#include <QResizeEvent>
#include <cstdio>

namespace {

// Includes the one fixed row set in InitialiseGrid, leaving 80 rows for staff.
constexpr long kGridRows = 81;
constexpr long kNameWidth = 1100;
constexpr long kDayWidth = 700;
// COLORREF stores red in the low byte and blue in the third, so this is pure blue.
constexpr COLORREF kBlue = 0x00FF0000;

// Captions until the first date change writes the real ones.
std::string SetupCaptions() {
    // Column captions are separated by '|': No. and 担当者 for columns 0 and 1, then one per day. For
    // day 5 the entry is "|   5(日)  ".
    std::string captions = sjis::FromUtf8("No.|担当者");
    const std::string sunday = sjis::FromUtf8("(日)");
    for (int day = 1; day <= 31; ++day) {
        char number[8];
        std::snprintf(number, sizeof number, "|  %2d", day);
        captions += number + sunday + "  ";
    }
    return captions;
}

} // namespace

CZelView::CZelView(CZelDoc* pDoc, QWidget* parent)
    : QWidget(parent), m_pDoc(pDoc), m_pRecord(&pDoc->m_record) {
    g_nCopyRowSpan = -1;
    g_nCopyColSpan = -1;
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    // The grid is created first because both tally widgets take a reference to it.
    m_pGrid = new CCellGrid(this);
    m_pGrid->setObjectName(QStringLiteral("GRID"));
    m_pDayTallies = new CDayTallyBar(*m_pGrid, this);
    m_pStaffTallies = new CStaffTallyPanel(*m_pGrid, this);
    // Children are placed at whatever size the view has now; resizeEvent places them again once it
    // is sized.
    PlaceChildren();
    ConnectGridEvents();
    m_pCellMenu = LoadPopupMenu(CellMenuResource(), this);
    AppendMenuItems(*m_pCellMenu, RequestMenuResource());
    // Each menu action carries its command id in its data, so menu picks go through the same
    // dispatch as other commands.
    connect(m_pCellMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toUInt()); });
}

CZelView::~CZelView() = default;

void CZelView::ConnectGridEvents() {
    connect(m_pGrid, &CCellGrid::KeyDown, this, &CZelView::KeyDown);
    connect(m_pGrid, &CCellGrid::EditStarting, this, &CZelView::EditStarting);
    connect(m_pGrid, &CCellGrid::EditCommitted, this, &CZelView::EditCommitted);
    connect(m_pGrid, &CCellGrid::EditFinished, this, &CZelView::EditFinished);
    connect(m_pGrid, &CCellGrid::MouseUp, this, &CZelView::MouseUp);
}

void CZelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceChildren();
}

// The strip keeps its 40 pixels and the tallies their size; a window too small for them leaves
// the grid no room rather than hiding them.
void CZelView::PlaceChildren() {
    // The panel takes at most a third of the width and the bar at most half of the height below
    // the strip. For example, at 900 by 640 with preferred sizes of 400 and 250, the panel is 300
    // wide, the bar 250 high and the grid 600 by 350.
    const int panelWidth = std::min(m_pStaffTallies->PreferredWidth(), width() / 3);
    const int barHeight = std::min(m_pDayTallies->PreferredHeight(), std::max(0, height() - kStripHeight) / 2);
    const int gridWidth = std::max(0, width() - panelWidth);
    const int gridHeight = std::max(0, height() - kStripHeight - barHeight);
    m_pGrid->setGeometry(0, kStripHeight, gridWidth, gridHeight);
    m_pDayTallies->setGeometry(0, kStripHeight + gridHeight, width(), barHeight);
    m_pStaffTallies->setGeometry(gridWidth, kStripHeight, panelWidth, gridHeight);
    // Puts the grid above its sibling widgets in stacking order.
    m_pGrid->raise();
}

void CZelView::CommitStep(UINT label, bool burst) {
    // A row named in this step gets its staff id in the same step, so that it goes with it.
    MakeStaffIds(*m_pRecord, m_pDoc->m_plan);
    m_pDoc->CommitStep(label, burst);
    RefreshPlanViews();
}

void CZelView::RefreshPlanViews() {
    const std::optional<RosterMonth> month = MonthOfRecord(*m_pRecord);
    // Without a month, the checks get no day types and a first weekday of 0.
    const std::vector<DayType> dayTypes = month ? DayTypesOfMonth(*month) : std::vector<DayType>();
    const PlanTallies tallies = ComputeTallies(*m_pRecord, m_pDoc->m_plan, dayTypes);
    const CheckResult check =
        CheckRoster(*m_pRecord, m_pDoc->m_plan, dayTypes,
                    month ? FirstWeekdayOfMonth(month->year, month->month) : 0);
    MarkViolations(check);
    MarkRequests();
    emit CheckUpdated(check);
    std::vector<std::string> names;
    for (const StaffTally& staff : tallies.staff)
        names.push_back(FieldText(m_pRecord->staff[staff.row - 1].name));
    m_pDayTallies->SetTallies(tallies, std::move(names));
    m_pStaffTallies->SetTallies(tallies, m_pDoc->m_plan);
    // The tallies' preferred sizes change with the number of code lines and columns, so the
    // children are placed again.
    PlaceChildren();
}

void CZelView::OnInitialUpdate() {
    // Controls and the grid are built once. The steps below run on every New and Open.
    if (!m_bInitialized) {
        InitialiseControls();
        m_bInitialized = TRUE;
    }
    m_bPersonColumn = 0;
    m_pGrid->SetFixedColumnCount(2);
    RebuildDutyLists();
    LoadStaffRows();
    const std::string dateText = FieldText(m_pRecord->dateText);
    // A record with no date takes the current date; otherwise the selector shows the record's
    // date.
    if (dateText.empty())
        m_dateSelector.OnNow();
    else
        m_dateSelector.SetDateText(dateText);
    LoadComment();
    LoadRowUnderlines();
    // The date written back now is part of what was opened, not a step; the notice posted as
    // well finds it written.
    ShowDate();
    // Rows named before there were staff ids get theirs as part of what was opened.
    MakeStaffIds(*m_pRecord, m_pDoc->m_plan);
    // Runs after ShowDate and MakeStaffIds, so their writes count as part of what was loaded, not
    // as a change.
    m_pDoc->AcceptLoadedChanges();
    RefreshPlanViews();
    // Posted rather than called: OnDateChanged runs from customEvent after this function returns.
    PostMessage(this, WM_USER_SELCHANGE, 0, 0);
}

void CZelView::InitialiseControls() {
    m_font = ControlFont(logicalDpiX());
    // The three strip controls sit side by side at x 0, 210 and 610.
    m_dateSelector.Create(false, m_font, RECT{0, 0, 200, kStripHeight}, this, 1);
    m_legend.Create(sjis::FromUtf8("ここに選択する項目内容が表示されます。"), 0x50010000,
                    RECT{210, 10, 600, 30}, 0x00E0E0E0, kBlue, this, FALSE);
    m_legend.SetLabelFont(&m_font, TRUE);
    m_legend.SetScrollMode(1, 65);
    m_commentBox.Create(m_font, RECT{610, 10, 750, 30}, this, 1, 0x508110C0);
    m_commentBox.EnableChangeNotify(1);
    InitialiseGrid();
    m_ime.Attach(this);
}

void CZelView::InitialiseGrid() {
    m_pGrid->SetFontName(sjis::FromUtf8("ＭＳ ゴシック"));
    // 33 columns: 0 for row numbers, 1 for names, 2 to 32 for days 1 to 31.
    m_pGrid->SetColumnCount(kLastColumn + 1);
    m_pGrid->SetRowCount(kGridRows);
    m_pGrid->SetSwitch(65, TRUE);
    m_pGrid->SetSwitch(103, TRUE);
    m_pGrid->SetHeaderCaptions(SetupCaptions());
    SetColumnWidths();
    CellCommands().WriteRowNumbers();
    m_pGrid->SetColumnAlignment(0, 7);
    for (long column = 1; column <= kLastColumn; ++column)
        m_pGrid->SetColumnAlignment(column, 1);
    m_pGrid->SetSwitch(71, TRUE);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetBackColor(0x00FFFFFF);
    m_pGrid->SetSwitch(43, 0x00808080);
    m_pGrid->SetSwitch(66, 1);
    m_pGrid->SetSwitch(28, TRUE);
    CellCommands().DrawPageBoundary();
}

// Column 0 keeps the grid's default width.
void CZelView::SetColumnWidths() {
    m_pGrid->SetColumnWidth(1, kNameWidth);
    for (long column = 2; column <= kLastColumn; ++column)
        m_pGrid->SetColumnWidth(column, kDayWidth);
}

void CZelView::customEvent(QEvent* event) {
    if (event->type() != CMessageEvent::EventType())
        return QWidget::customEvent(event);
    const auto* message = static_cast<CMessageEvent*>(event);
    // Only these two messages are handled; any other posted message is dropped.
    if (message->message == WM_USER_SELCHANGE)
        OnDateChanged(message->wParam, message->lParam);
    else if (message->message == WM_USER_TEXTCHANGE)
        OnCommentChanged(message->wParam, message->lParam);
}

// Returns true for the ids it handles and false for any other.
bool CZelView::OnCommand(UINT id) {
    switch (id) {
    case ID_PERSON_COLUMN_SETTING:
        OnPersonColumnSetting();
        return true;
    case ID_DUTY_NAME_DEFINITION:
        OnDutyNameDefinition();
        return true;
    case ID_DUTY_ATTRIBUTES:
        OnDutyAttributes();
        return true;
    case ID_RULE_SETTINGS:
        OnRuleSettings();
        return true;
    case ID_AUTO_FILL:
        OnAutoFill();
        return true;
    case ID_REQUEST_DAY_OFF:
        OnRequestDayOff();
        return true;
    case ID_REQUEST_WANTED:
        OnRequestDuty(RequestKind::Wanted);
        return true;
    case ID_REQUEST_UNWANTED:
        OnRequestDuty(RequestKind::Unwanted);
        return true;
    case ID_REQUEST_REMOVE:
        OnRemoveRequests();
        return true;
    case ID_COPY_CELLS:
        OnCopyCells();
        return true;
    case ID_PASTE_CELLS:
        OnPasteCells();
        return true;
    case ID_CUT_CELLS:
        OnCutCells();
        return true;
    case ID_DELETE_CELLS:
        OnDeleteCells();
        return true;
    case ID_UNDERLINE:
        OnUnderline();
        return true;
    case ID_DELETE_ROW:
        OnDeleteRow();
        return true;
    case ID_INSERT_ROW:
        OnInsertRow();
        return true;
    case ID_MONTHLY_PRINT:
        OnMonthlyPrint();
        return true;
    case ID_DAY_PRINT:
        OnDayPrint();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnFilePrintPreview();
        return true;
    case ID_FILE_PRINT:
        OnFilePrint();
        return true;
    case ID_FILE_PRINT_DIRECT:
        OnFilePrintDirect();
        return true;
    case ID_EDIT_UNDO:
        OnEditUndo();
        return true;
    case ID_EDIT_REDO:
        OnEditRedo();
        return true;
    default:
        return false;
    }
}

// Only the person-column, undo and redo ids update ui. The other listed ids return true without
// touching it.
bool CZelView::OnUpdateCommand(UINT id, CCmdUI& ui) {
    switch (id) {
    case ID_PERSON_COLUMN_SETTING:
        OnUpdatePersonColumnSetting(ui);
        return true;
    case ID_EDIT_UNDO:
        OnUpdateEditUndo(ui);
        return true;
    case ID_EDIT_REDO:
        OnUpdateEditRedo(ui);
        return true;
    case ID_DUTY_NAME_DEFINITION:
    case ID_DUTY_ATTRIBUTES:
    case ID_RULE_SETTINGS:
    case ID_AUTO_FILL:
    case ID_REQUEST_DAY_OFF:
    case ID_REQUEST_WANTED:
    case ID_REQUEST_UNWANTED:
    case ID_REQUEST_REMOVE:
    case ID_COPY_CELLS:
    case ID_PASTE_CELLS:
    case ID_CUT_CELLS:
    case ID_DELETE_CELLS:
    case ID_UNDERLINE:
    case ID_DELETE_ROW:
    case ID_INSERT_ROW:
    case ID_MONTHLY_PRINT:
    case ID_DAY_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
        return true;
    default:
        return false;
    }
}
