// Cell editing: the grid's events and the person column setting.
#include "view/CZelView.h"

#include "res/Resource.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/qt/VirtualKey.h"

namespace {

// One byte less than the name field, so a typed name always leaves the field a byte to spare.
constexpr long kNameBytes = sizeof(StaffRow::name) - 1;

} // namespace

void CZelView::StoreCellText(long row, long column, const std::string& text) {
    // Only the staff rows and the name and day columns map to the record; anything else is
    // dropped. Day column c goes to dayCode[c - 2], so column 2 is day 1.
    if (row < 1 || row > kStaffRows || column < kNameColumn || column > kLastColumn)
        return;
    StaffRow& staff = m_pRecord->staff[row - 1];
    const std::string stored = column == kNameColumn
                                   ? StoreChangedFieldText(staff.name, text)
                                   : StoreChangedFieldText(staff.dayCode[column - 2],
                                                           DayCodeText(text));
    // When the record keeps something other than what was typed, the cell is rewritten so the grid
    // shows the stored value.
    if (stored != text)
        m_pGrid->SetCellText(row, column, stored);
}

bool CZelView::HasEditCell() const {
    return m_nEditRow >= 1;
}

void CZelView::EditStarting(long row, long column, BOOL*) {
    m_nEditRow = row;
    m_nEditCol = column;
    // Only the name column opens the input method and caps typing at kNameBytes; day cells get
    // limit 0 instead.
    if (column == kNameColumn) {
        m_ime.SetOpen(TRUE);
        m_pGrid->SetEditLimit(kNameBytes);
    } else {
        m_pGrid->SetEditLimit(0);
    }
}

void CZelView::EditCommitted(long row, long column) {
    StoreCellText(row, column, m_pGrid->GetCellText(row, column));
    CommitStep(IDS_STEP_CELL_INPUT);
}

void CZelView::EditFinished() {
    // With the person column setting at 1, the selection stays on the edited cell. Otherwise it
    // moves one row down in the same column and stops at row kStaffRows.
    if (m_bPersonColumn == 1 || !HasEditCell())
        return;
    if (m_nEditRow < kStaffRows)
        ++m_nEditRow;
    m_pGrid->SelectRange(m_nEditRow, m_nEditCol, m_nEditRow, m_nEditCol);
}

void CZelView::KeyDown(short* keyCode, short shift) {
    if (*keyCode == 'K' && shift == CTRL_MASK) {
        OnRequestDayOff();
        return;
    }
    if (*keyCode == 'V' && shift == CTRL_MASK) {
        if (m_pGrid->IsEditable(m_pGrid->GetCurrentRow(), m_pGrid->GetCurrentColumn()))
            OnPasteCells();
        return;
    }
    // Any other key goes to the cell commands. When they change cells, the whole grid is stored,
    // and the step is named a delete for VK_DELETE and a paste otherwise.
    if (CellCommands().CurrentCellKey(*keyCode, shift)) {
        StoreAllCells();
        CommitStep(*keyCode == VK_DELETE ? ID_DELETE_CELLS : ID_PASTE_CELLS);
    }
}

void CZelView::MouseUp(short button, short, float, float) {
    CGridMenuCommands::OpenMenuOnRightClick(*m_pCellMenu, button);
}

void CZelView::OnPersonColumnSetting() {
    // Toggles between 0 and 1. Setting 1 leaves one fixed column, and EditFinished then keeps the
    // selection in place.
    m_bPersonColumn = m_bPersonColumn == 1 ? 0 : 1;
    m_pGrid->SetFixedColumnCount(m_bPersonColumn == 1 ? 1 : 2);
}

void CZelView::OnUpdatePersonColumnSetting(CCmdUI& ui) const {
    ui.SetCheck(m_bPersonColumn == 1 ? 1 : 0);
}
