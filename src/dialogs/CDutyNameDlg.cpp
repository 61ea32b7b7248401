/*
 * Edits the record's duty name table in a grid with a caption row and one row per entry, which
 * holds the abbreviation, name, working time, remarks and print page columns. On opening the grid
 * is filled from the record, and edits stay in the grid until OK or a row command. Both of those
 * first save the grid into the record; a row command then deletes or inserts the entry in the
 * record and reloads the grid. Underline flags live in m_abUnderline and are copied in and out
 * with the text, while the cell menu's commands reach m_commands through OnCommand.
 */
#include "dialogs/CDutyNameDlg.h"

#include "res/CAppIcons.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "doc/RosterRules.h"
#include "platform/SjisText.h"
#include "platform/qt/DialogUnits.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Row 0 holds the captions, rows 1 to kDutyEntries the entries, so a grid row is its entry number.
constexpr long kGridRows = kDutyEntries + 1;
// Column 0 holds the row number and columns 1 to 5 the table's fields.
constexpr long kLastColumn = 5;
constexpr long kAbbrevColumn = 1;
constexpr long kPrintPageColumn = 5;
constexpr long kTextWidth = 2000;

} // namespace

CDutyNameDlg::CDutyNameDlg(RosterRecord* pRecord, QWidget* parent)
    : QDialog(parent), m_grid(this), m_pRecord(pRecord), m_commands(m_grid, kLastColumn) {
    setObjectName(QStringLiteral("131"));
    CreateControls();
    ConnectGridEvents();
    m_pCellMenu = LoadPopupMenu(CellMenuResource(), this);
    // Each menu action carries its command id as data, so the menu goes through the same switch as
    // OnCommand.
    connect(m_pCellMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnCommand(action->data().toUInt()); });
    OnInitDialog();
}

CDutyNameDlg::~CDutyNameDlg() = default;

void CDutyNameDlg::CreateControls() {
    setWindowTitle(QStringLiteral("勤務名称定義"));
    QFont dialogFont(QStringLiteral("ＭＳ Ｐゴシック"));
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    // The font must be set first, because the dialog-unit rectangles below are sized by it.
    const DialogUnits units(dialogFont);
    setFixedSize(units.Rect(0, 0, 398, 249).size());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(units.Rect(127, 228, 43, 14));
    connect(ok, &QPushButton::clicked, this, &CDutyNameDlg::accept);

    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.Rect(227, 228, 43, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_grid.setObjectName(QStringLiteral("1005"));
    m_grid.setGeometry(units.Rect(7, 7, 384, 215));
}

void CDutyNameDlg::ConnectGridEvents() {
    connect(&m_grid, &CCellGrid::EditStarting, this, &CDutyNameDlg::EditStarting);
    connect(&m_grid, &CCellGrid::KeyDown, this, &CDutyNameDlg::KeyDown);
    connect(&m_grid, &CCellGrid::MouseUp, this, &CDutyNameDlg::MouseUp);
}

void CDutyNameDlg::OnInitDialog() {
    setWindowIcon(CAppIcons::Application());
    InitialiseGrid();
    // Ends on the caption corner: no row is selected, so the row commands ask for one.
    m_commands.DrawPageBoundary();
    LoadFromRecord();
    LoadUnderlines();
}

void CDutyNameDlg::InitialiseGrid() {
    m_grid.SetFontName(sjis::FromUtf8("ＭＳ ゴシック"));
    m_grid.SetColumnCount(kLastColumn + 1);
    m_grid.SetRowCount(kGridRows);
    m_grid.SetSwitch(65, TRUE);
    m_grid.SetSwitch(103, TRUE);
    m_grid.SetHeaderCaptions(
        sjis::FromUtf8("No.|略称|勤務名称|所定勤務|備考|印刷時のｺﾒﾝﾄに表示するﾍﾟｰｼﾞ番号"));
    // The last caption is wider than the dialog shows it: each caption is its own tip.
    for (long column = 1; column <= kLastColumn; ++column)
        m_grid.SetCellToolTip(0, column, m_grid.GetCellText(0, column));
    // Only the name, working time and remarks columns are widened.
    for (long column = 2; column <= 4; ++column)
        m_grid.SetColumnWidth(column, kTextWidth);
    m_commands.WriteRowNumbers();
    m_grid.SetColumnAlignment(0, 7);
    for (long column = 1; column <= kLastColumn; ++column)
        m_grid.SetColumnAlignment(column, 1);
    // The print page cell is chosen from a list of blank, 1, 2 or 1-2.
    m_grid.SetColumnList(kPrintPageColumn, " |1|2|1-2");
    m_grid.SetSwitch(71, TRUE);
    m_grid.SetFixedRowCount(1);
    m_grid.SetBackColor(0x00FFFFFF);
    m_grid.SetSwitch(43, 0x00808080);
    m_grid.SetSwitch(66, 1);
    m_grid.SetSwitch(28, TRUE);
}

void CDutyNameDlg::LoadFromRecord() {
    const DutyTable& duty = m_pRecord->duty;
    for (long entry = 1; entry <= kDutyEntries; ++entry) {
        const std::size_t i = Index(entry);
        m_grid.SetCellText(entry, 1, FieldText(duty.abbrev[i]));
        m_grid.SetCellText(entry, 2, FieldText(duty.name[i]));
        m_grid.SetCellText(entry, 3, FieldText(duty.work[i]));
        m_grid.SetCellText(entry, 4, FieldText(duty.remarks[i]));
        m_grid.SetCellText(entry, 5, FieldText(duty.printPage[i]));
    }
}

void CDutyNameDlg::LoadUnderlines() {
    // Entry 40 keeps its blue line, but a flag that a row command moved onto it is kept: it
    // belongs to the entry and comes back when the entry moves on.
    for (long entry = 1; entry <= kDutyEntries; ++entry) {
        m_abUnderline[Index(entry)] = m_pRecord->duty.underline[Index(entry)];
        // The page-boundary row's flag is still loaded and saved back; only its drawing is skipped
        // here.
        if (entry != kPageBoundaryRow)
            ApplyRowUnderline(entry, m_abUnderline[Index(entry)] == 1);
    }
}

void CDutyNameDlg::SaveToRecord() {
    DutyTable& duty = m_pRecord->duty;
    for (long entry = 1; entry <= kDutyEntries; ++entry) {
        const std::size_t i = Index(entry);
        StoreChangedFieldText(duty.abbrev[i], m_grid.GetCellText(entry, 1));
        StoreChangedFieldText(duty.name[i], m_grid.GetCellText(entry, 2));
        StoreChangedFieldText(duty.work[i], m_grid.GetCellText(entry, 3));
        StoreChangedFieldText(duty.remarks[i], m_grid.GetCellText(entry, 4));
        StoreChangedFieldText(duty.printPage[i], m_grid.GetCellText(entry, 5));
        // The flags are copied back as they stand, including any that ToggleUnderline changed.
        duty.underline[i] = m_abUnderline[i];
    }
}

void CDutyNameDlg::ApplyRowUnderline(long row, bool on) {
    m_commands.ApplyRowUnderline(row, on);
}

void CDutyNameDlg::accept() {
    // What is still typed in a cell counts, as if Return had been pressed.
    m_grid.FinishEdit();
    SaveToRecord();
    QDialog::accept();
}

// Paste, cut and delete change the grid alone: the table takes them on OK or a row command.
void CDutyNameDlg::OnCopyCells() {
    m_commands.Copy();
}

void CDutyNameDlg::OnPasteCells() {
    m_commands.Paste();
}

void CDutyNameDlg::OnCutCells() {
    m_commands.Cut();
}

void CDutyNameDlg::OnDeleteCells() {
    m_commands.Delete();
}

void CDutyNameDlg::OnUnderline() {
    m_commands.ToggleUnderline(
        [this](long row) -> std::uint8_t& { return m_abUnderline[Index(row)]; });
}

void CDutyNameDlg::OnDeleteRow() {
    // An entry of 0 leaves the grid and record as they are.
    const long entry = m_commands.ConfirmDeleteRow();
    if (entry == 0)
        return;
    // Saving first keeps what was typed, which the reload would otherwise overwrite; the record
    // now holds the change, so a later Cancel does not undo it.
    SaveToRecord();
    DeleteDutyEntry(m_pRecord->duty, static_cast<int>(entry));
    ReloadAfterRowCommand();
}

void CDutyNameDlg::OnInsertRow() {
    const long entry = m_commands.ConfirmInsertRow();
    if (entry == 0)
        return;
    SaveToRecord();
    InsertDutyEntry(m_pRecord->duty, static_cast<int>(entry));
    ReloadAfterRowCommand();
}

void CDutyNameDlg::ReloadAfterRowCommand() {
    // Every grid cell and underline is rewritten from the record, since entries have moved.
    LoadFromRecord();
    LoadUnderlines();
}

bool CDutyNameDlg::OnCommand(UINT id) {
    switch (id) {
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
    // Any other id is left to the caller.
    default:
        return false;
    }
}

bool CDutyNameDlg::OnUpdateCommand(UINT id, CCmdUI&) {
    // Enables exactly the seven ids that OnCommand handles.
    return id == ID_COPY_CELLS || id == ID_PASTE_CELLS || id == ID_CUT_CELLS ||
           id == ID_DELETE_CELLS || id == ID_UNDERLINE || id == ID_DELETE_ROW ||
           id == ID_INSERT_ROW;
}

void CDutyNameDlg::EditStarting(long, long column, BOOL*) {
    // An abbreviation may be one byte shorter than its field; columns 2 to 4 all use the name
    // field's size.
    if (column == kAbbrevColumn)
        m_grid.SetEditLimit(sizeof(DutyTable::abbrev[0]) - 1);
    else if (column >= 2 && column <= 4)
        m_grid.SetEditLimit(sizeof(DutyTable::name[0]) - 1);
    else
        m_grid.SetEditLimit(0);
}

void CDutyNameDlg::KeyDown(short* keyCode, short shift) {
    // The table takes the change at the next save.
    m_commands.CurrentCellKey(*keyCode, shift);
}

void CDutyNameDlg::MouseUp(short button, short, float, float) {
    // The cell menu opens only for a right click.
    CGridMenuCommands::OpenMenuOnRightClick(*m_pCellMenu, button);
}
