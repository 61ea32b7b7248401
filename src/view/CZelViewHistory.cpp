// Undo and redo: the document's history shown in the grid and the controls.
#include "view/CZelView.h"

#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kFirstStaffByte = offsetof(RosterRecord, staff);
constexpr std::size_t kEndStaffByte = kFirstStaffByte + sizeof(RosterRecord::staff);

// The grid cell of a record byte inside the staff rows: the name, a day code, or for the row's
// other bytes (its underline) the name.
CCellGrid::CellPos StaffCellOf(std::size_t offset) {
    const std::size_t inRows = offset - kFirstStaffByte;
    const auto row = static_cast<long>(inRows / sizeof(StaffRow) + 1);
    const std::size_t inRow = inRows % sizeof(StaffRow);
    const std::size_t firstDay = offsetof(StaffRow, dayCode);
    const std::size_t endDays = offsetof(StaffRow, underline);
    if (inRow < firstDay || inRow >= endDays)
        return {row, 1};
    return {row, static_cast<long>((inRow - firstDay) / sizeof(StaffRow::dayCode[0]) + 2)};
}

QString StepPrompt(UINT command, UINT label) {
    return label == 0 ? PromptOf(command) : ToolTipOf(command) + QStringLiteral(": ") + StepName(label);
}

} // namespace

void CZelView::OnEditUndo() {
    // What is still typed becomes a step of its own first, so the undo takes back that.
    CommitPendingInput();
    const UINT label = m_pDoc->History().UndoLabel();
    if (ShowRecordAfterStep(m_pDoc->Undo()))
        emit StepTaken(StepPrompt(ID_EDIT_UNDO, label));
}

void CZelView::OnEditRedo() {
    CommitPendingInput();
    const UINT label = m_pDoc->History().RedoLabel();
    if (ShowRecordAfterStep(m_pDoc->Redo()))
        emit StepTaken(StepPrompt(ID_EDIT_REDO, label));
}

void CZelView::OnUpdateEditUndo(CCmdUI& ui) const {
    const CEditHistory& history = m_pDoc->History();
    ui.Enable(history.CanUndo());
    ui.SetPrompt(StepPrompt(ID_EDIT_UNDO, history.UndoLabel()));
}

void CZelView::OnUpdateEditRedo(CCmdUI& ui) const {
    const CEditHistory& history = m_pDoc->History();
    ui.Enable(history.CanRedo());
    ui.SetPrompt(StepPrompt(ID_EDIT_REDO, history.RedoLabel()));
}

bool CZelView::ShowRecordAfterStep(const std::vector<CEditHistory::ChangedRange>& changed) {
    if (changed.empty())
        return false;
    RebuildDutyLists();
    LoadStaffRows();
    LoadRowUnderlines();
    LoadComment();
    m_dateSelector.SetDateText(FieldText(m_pRecord->dateText));
    ShowDate();
    RefreshPlanViews();
    SelectChangedCells(changed);
    return true;
}

void CZelView::SelectChangedCells(const std::vector<CEditHistory::ChangedRange>& changed) {
    long top = kStaffRows + 1;
    long left = kLastColumn + 1;
    long bottom = 0;
    long right = 0;
    for (const CEditHistory::ChangedRange& range : changed) {
        const std::size_t begin = std::max(range.begin, kFirstStaffByte);
        const std::size_t end = std::min(range.end, kEndStaffByte);
        if (range.part != 0 || begin >= end)
            continue;
        const CCellGrid::CellPos first = StaffCellOf(begin);
        const CCellGrid::CellPos last = StaffCellOf(end - 1);
        top = std::min(top, first.row);
        bottom = std::max(bottom, last.row);
        // A change that runs on into the next row covers whole rows.
        const bool wholeRows = first.row != last.row;
        left = std::min({left, wholeRows ? 1L : first.column, last.column});
        right = std::max({right, wholeRows ? kLastColumn : first.column, last.column});
    }
    if (bottom != 0)
        m_pGrid->SelectRange(top, left, bottom, right);
}
