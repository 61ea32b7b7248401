#pragma once
// What the roster grid and the duty table grid share: the commands of the cell menu (the
// selection walk behind copy, cut and delete, the paste, the questions of the underline and row
// commands), the keys on the edit cell, and the row numbers and page boundary of their set-up.
// The owner keeps its rows and flags; this class only drives the grid.
#include "grid/CCellGrid.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;

// Height and width less one of the block last copied, cut or deleted in either grid; -1 until
// the first. A paste takes its size from the clipboard's text instead, which another program
// may have replaced.
extern int g_nCopyRowSpan;
extern int g_nCopyColSpan;

class CGridMenuCommands {
public:
    // lastColumn: the grid's last column, where a row's underline ends.
    CGridMenuCommands(CCellGrid& grid, long lastColumn) : m_grid(grid), m_nLastColumn(lastColumn) {}

    // "%2d" of the row number in column 0 of every row but the captions.
    void WriteRowNumbers();
    // The blue line under the page boundary row; the current cell is then the caption corner.
    void DrawPageBoundary();

    // Delete clears the current cell, the one the user sees selected; Ctrl+C and Ctrl+V copy and
    // paste the selection as the cell menu does, so a block from a spreadsheet pastes with the
    // current cell as its corner. Only where the user could type at the current cell: captions,
    // row numbers, locked names and the days the month lacks are left alone. Delete needs a cell
    // picked as a cell: after a click on a locked name, the row's first day is no cell to clear.
    // True when cells may have changed, which Ctrl+V with nothing on the clipboard does not do.
    bool CurrentCellKey(short keyCode, short shift);
    // A right click opens the cell menu at the mouse cursor; other buttons open nothing.
    static void OpenMenuOnRightClick(QMenu& menu, short button);

    // The selected block, from whichever corner it was made, as clipboard text (TAB between
    // cells, LF between rows, nothing after the last), or, with clear, empties its cells and
    // returns only the separators. Sets the copy spans. Captions, row numbers, locked names and
    // hidden days are never cleared: the current cell is the caption corner after set-up and
    // after every row command.
    std::string WalkSelection(BOOL clear);

    void Copy();
    void Cut();
    void Delete();
    // The clipboard's block from the selection's top-left cell (see CCellGrid::SetSelectionText);
    // a single selected cell is widened to the block, clipped at the grid's edges, so that the
    // selection shows what was pasted. False when the clipboard has nothing to paste, and the
    // grid is then left as it was.
    bool Paste();
    // The clipboard's block as Paste would place it, the selection widened as Paste widens it,
    // without writing anything; empty when the clipboard has nothing to paste.
    std::vector<CCellGrid::PlacedCell> PlacePaste();

    // Asks to set or remove the underline of the current row, whose flag flagOf gives, and on
    // Yes stores and draws the answer. False when refused or declined.
    bool ToggleUnderline(const std::function<std::uint8_t&(long row)>& flagOf);
    void ApplyRowUnderline(long row, bool on);

    // The current row once the user has agreed to delete it / insert a row there; 0 otherwise.
    long ConfirmDeleteRow() const;
    long ConfirmInsertRow() const;

private:
    void SelectPastedBlock(const std::string& text);
    // The current row, or 0 after telling the user to select one with refusal.
    long SelectedRow(UINT refusal) const;
    long ConfirmRowCommand(UINT refusal, UINT question) const;

    CCellGrid& m_grid;
    long m_nLastColumn;
};
