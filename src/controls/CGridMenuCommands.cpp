/*
 * Runs the cell-menu commands, edit-cell keys and set-up drawing on a CCellGrid it borrows but
 * does not own. Copy, cut and delete all go through WalkSelection, which orders the selection's
 * corners, records the block's spans in the two globals, and either collects the cells' text or
 * empties the editable ones. Paste and PlacePaste first widen a single-cell selection to the
 * clipboard block's size, then write or only place it. Row commands read the current row, refuse
 * row 0, and ask a yes/no question with the row number. Any step that selects a range ends by
 * putting the current cell back on the caption corner.
 */
#include "controls/CGridMenuCommands.h"

#include "doc/RosterRecord.h"
#include "grid/CCellGrid.h"
#include "grid/GridText.h"
#include "platform/MessageBox.h"
#include "platform/qt/Clipboard.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VirtualKey.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <cstdio>

// Written by every WalkSelection, including the clearing walks of Cut and Delete.
int g_nCopyRowSpan = -1;
int g_nCopyColSpan = -1;

namespace {

// COLORREF holds blue in its high byte (0x00BBGGRR), so this is pure blue.
constexpr COLORREF kPageBoundaryBlue = 0x00FF0000;

// Shows a resource string with only an OK button, for a command that cannot run.
void Refuse(UINT text) {
    VktMessageBox(QtToSjis(LoadQString(text)), MB_OK | MB_ICONINFORMATION);
}

// The question's %1 becomes the row number; true only when the user answers Yes.
bool AskAboutRow(UINT question, long row) {
    const QString text = LoadQString(question).arg(row);
    return VktMessageBox(QtToSjis(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

// Row 0 holds the captions, so numbering starts at 1; "%2ld" pads to two places, so row 7 shows "
// 7" and row 12 shows "12".
void CGridMenuCommands::WriteRowNumbers() {
    for (long row = 1; row < m_grid.GetRowCount(); ++row) {
        char number[24]; // room for any long
        std::snprintf(number, sizeof number, "%2ld", row);
        m_grid.SetCellText(row, 0, number);
    }
}

// After drawing, the selection goes back to cell (0,0), which WalkSelection relies on to never
// clear captions by accident.
void CGridMenuCommands::DrawPageBoundary() {
    m_grid.SelectRange(kPageBoundaryRow, 0, kPageBoundaryRow, m_nLastColumn);
    m_grid.SetRangeBorder(kPageBoundaryBlue, 0, 0, 0, 2, 0, 0);
    m_grid.SelectRange(0, 0, 0, 0);
}

// Editability is checked first, so no key acts on captions, row numbers or locked cells.
bool CGridMenuCommands::CurrentCellKey(short keyCode, short shift) {
    const long row = m_grid.GetCurrentRow();
    const long column = m_grid.GetCurrentColumn();
    if (!m_grid.IsEditable(row, column))
        return false;
    // Delete also needs the grid to take typing at the cell; otherwise the key is left to the
    // grid.
    if (keyCode == VK_DELETE) {
        if (!m_grid.TakesTyping())
            return false;
        m_grid.SetCellText(row, column, "");
        return true;
    }
    // Ctrl alone: Ctrl+Shift+C or Ctrl+Alt+V are other keys.
    if (keyCode == 'C' && shift == CTRL_MASK)
        Copy();
    // Ctrl+C has already copied and falls through to false, since copying changes no cell; Ctrl+V
    // reports whatever Paste reports.
    if (keyCode == 'V' && shift == CTRL_MASK)
        return Paste();
    return false;
}

// Button 2 is the right button; the menu opens at the global cursor position, not at the clicked
// cell.
void CGridMenuCommands::OpenMenuOnRightClick(QMenu& menu, short button) {
    if (button == 2)
        menu.popup(QCursor::pos());
}

// The current cell and the selection end can be any two corners, so min and max put them in order:
// current (5,3) with end (2,1) walks rows 2 to 5 and columns 1 to 3, and sets the spans to 3 and
// 2.
std::string CGridMenuCommands::WalkSelection(BOOL clear) {
    const long top = std::min(m_grid.GetCurrentRow(), m_grid.GetSelectionEndRow());
    const long bottom = std::max(m_grid.GetCurrentRow(), m_grid.GetSelectionEndRow());
    const long left = std::min(m_grid.GetCurrentColumn(), m_grid.GetSelectionEndColumn());
    const long right = std::max(m_grid.GetCurrentColumn(), m_grid.GetSelectionEndColumn());
    g_nCopyRowSpan = static_cast<int>(bottom - top);
    g_nCopyColSpan = static_cast<int>(right - left);

    std::string result;
    for (long row = top; row <= bottom; ++row) {
        for (long column = left; column <= right; ++column) {
            if (column != left)
                result += '\t';
            // In clear mode only the TAB and LF separators are added, so a 2 by 2 block returns
            // "\t\n\t"; cells that are not editable are skipped but still count in the block.
            if (!clear)
                result += m_grid.GetCellText(row, column);
            else if (m_grid.IsEditable(row, column))
                m_grid.SetCellText(row, column, "");
        }
        if (row != bottom)
            result += '\n';
    }
    return result;
}

void CGridMenuCommands::Copy() {
    SetClipboardText(WalkSelection(FALSE));
}

// Copy runs first, so the clipboard gets the text before the cells are emptied.
void CGridMenuCommands::Cut() {
    Copy();
    WalkSelection(TRUE);
}

// The returned text is dropped; the walk still updates the copy spans.
void CGridMenuCommands::Delete() {
    WalkSelection(TRUE);
}

bool CGridMenuCommands::Paste() {
    // An empty or refused clipboard pastes nothing: as text it would clear the selected cells.
    const std::string text = GetClipboardText();
    if (text.empty())
        return false;
    // The selection is widened before the text is written, so that the selection afterwards covers
    // the pasted block.
    SelectPastedBlock(text);
    m_grid.SetSelectionText(text);
    return true;
}

// Widens the selection exactly as Paste does, so the cells placed here are the ones Paste would
// write.
std::vector<CCellGrid::PlacedCell> CGridMenuCommands::PlacePaste() {
    const std::string text = GetClipboardText();
    if (text.empty())
        return {};
    SelectPastedBlock(text);
    return m_grid.PlaceSelectionText(text);
}

// A selection of several cells is kept as the user made it; only a single selected cell is
// widened.
void CGridMenuCommands::SelectPastedBlock(const std::string& text) {
    const long row = m_grid.GetCurrentRow();
    const long column = m_grid.GetCurrentColumn();
    if (row != m_grid.GetSelectionEndRow() || column != m_grid.GetSelectionEndColumn())
        return;
    // The widest row sets the width: "a\tb\tc\nd" gives 2 rows with at most 3 cells, so from
    // current cell (4,2) the selection end becomes (5,4).
    const std::vector<std::vector<std::string>> block = grid::SplitCellBlock(text);
    std::size_t widest = 0;
    for (const std::vector<std::string>& cells : block)
        widest = std::max(widest, cells.size());
    m_grid.SetSelectionEndColumn(column + static_cast<long>(widest) - 1);
    m_grid.SetSelectionEndRow(row + static_cast<long>(block.size()) - 1);
}

// SelectedRow returns 0 after it has already told the user, so that case returns without a second
// message.
bool CGridMenuCommands::ToggleUnderline(const std::function<std::uint8_t&(long row)>& flagOf) {
    const long row = SelectedRow(IDS_UNDERLINE_NO_ROW);
    if (row == 0)
        return false;
    // The underline is the same kind of border as the blue page line, so the boundary row is
    // refused rather than having its line redrawn.
    if (row == kPageBoundaryRow) {
        Refuse(IDS_UNDERLINE_PAGE_ROW);
        return false;
    }
    std::uint8_t& flag = flagOf(row);
    // Only a flag of exactly 1 counts as on; any other value asks to turn the underline on.
    const bool on = flag != 1;
    if (!AskAboutRow(on ? IDS_UNDERLINE_ADD : IDS_UNDERLINE_REMOVE, row))
        return false;
    // The flag changes only after Yes, so declining leaves both the flag and the drawing as they
    // were.
    flag = on ? 1 : 0;
    ApplyRowUnderline(row, on);
    return true;
}

void CGridMenuCommands::ApplyRowUnderline(long row, bool on) {
    m_grid.SelectRange(row, 0, row, m_nLastColumn);
    // Black at width 2 draws the underline and width 0 removes it; the selection then goes back to
    // the caption corner.
    m_grid.SetRangeBorder(0x00000000, 0, 0, 0, on ? 2 : 0, 0, 0);
    m_grid.SelectRange(0, 0, 0, 0);
}

long CGridMenuCommands::ConfirmDeleteRow() const {
    return ConfirmRowCommand(IDS_DELETE_ROW_NO_ROW, IDS_DELETE_ROW_QUESTION);
}

long CGridMenuCommands::ConfirmInsertRow() const {
    return ConfirmRowCommand(IDS_INSERT_ROW_NO_ROW, IDS_INSERT_ROW_QUESTION);
}

// Row 0 is the caption row, so a current row below 1 means no roster row is selected.
long CGridMenuCommands::SelectedRow(UINT refusal) const {
    const long row = m_grid.GetCurrentRow();
    if (row >= 1)
        return row;
    Refuse(refusal);
    return 0;
}

// Returns 0 both when no row is selected and when the user answers No, so callers need only test
// for 0.
long CGridMenuCommands::ConfirmRowCommand(UINT refusal, UINT question) const {
    const long row = SelectedRow(refusal);
    return row != 0 && AskAboutRow(question, row) ? row : 0;
}
