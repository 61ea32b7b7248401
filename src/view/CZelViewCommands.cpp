// The duty name dialog and the row and clipboard commands of the cell menu.
#include "view/CZelView.h"

#include "res/Resource.h"
#include "dialogs/CDutyAttributesDlg.h"
#include "dialogs/CDutyNameDlg.h"
#include "dialogs/CRuleSettingsDlg.h"
#include "doc/CZelDoc.h"
#include "doc/RosterRules.h"
#include "plan/RosterPlan.h"
#include "grid/CCellGrid.h"

void CZelView::OnDutyNameDefinition() {
    // The dialog writes into the record on its row commands already, so Cancel needs all of it.
    // A comment or date change not reported yet would reach the record inside the dialog, and
    // Cancel would undo it while the controls still show it.
    CommitPendingInput();
    const RosterRecord backup = *m_pRecord;
    CDutyNameDlg dialog(m_pRecord, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The staff rows keep their codes as text; only the lists and the legend follow.
        RebuildDutyLists();
        CommitStep(ID_DUTY_NAME_DEFINITION);
    } else {
        *m_pRecord = backup;
    }
}

void CZelView::OnDutyAttributes() {
    CommitPendingInput();
    CDutyAttributesDlg dialog(m_pDoc->m_plan, m_pRecord->duty, this);
    if (dialog.exec() == QDialog::Accepted)
        CommitStep(ID_DUTY_ATTRIBUTES);
}

void CZelView::OnRuleSettings() {
    CommitPendingInput();
    CRuleSettingsDlg dialog(m_pDoc->m_plan, *m_pRecord, this);
    if (dialog.exec() == QDialog::Accepted)
        CommitStep(ID_RULE_SETTINGS);
}

CGridMenuCommands CZelView::CellCommands() const {
    return CGridMenuCommands(*m_pGrid, kLastColumn);
}

void CZelView::StoreAllCells() {
    for (long column = 1; column <= kLastColumn; ++column) {
        for (long row = 1; row <= kStaffRows; ++row)
            StoreCellText(row, column, m_pGrid->GetCellText(row, column));
    }
}

void CZelView::OnCopyCells() {
    CellCommands().Copy();
}

void CZelView::OnPasteCells() {
    if (!PasteChecked())
        return;
    StoreAllCells();
    CommitStep(ID_PASTE_CELLS);
}

void CZelView::OnCutCells() {
    CellCommands().Cut();
    StoreAllCells();
    CommitStep(ID_CUT_CELLS);
}

void CZelView::OnDeleteCells() {
    CellCommands().Delete();
    StoreAllCells();
    CommitStep(ID_DELETE_CELLS);
}

void CZelView::OnUnderline() {
    if (CellCommands().ToggleUnderline(
            [this](long row) -> std::uint8_t& { return m_pRecord->staff[row - 1].underline; }))
        CommitStep(ID_UNDERLINE);
}

void CZelView::OnDeleteRow() {
    const long row = CellCommands().ConfirmDeleteRow();
    if (row == 0)
        return;
    DeleteStaffRow(*m_pRecord, static_cast<int>(row));
    DeletePlanStaffRow(m_pDoc->m_plan, static_cast<int>(row));
    ReloadAfterRowCommand();
    CommitStep(ID_DELETE_ROW);
}

void CZelView::OnInsertRow() {
    const long row = CellCommands().ConfirmInsertRow();
    if (row == 0)
        return;
    InsertStaffRow(*m_pRecord, static_cast<int>(row));
    InsertPlanStaffRow(m_pDoc->m_plan, static_cast<int>(row));
    ReloadAfterRowCommand();
    CommitStep(ID_INSERT_ROW);
}

void CZelView::ReloadAfterRowCommand() {
    LoadStaffRows();
    LoadRowUnderlines();
}
