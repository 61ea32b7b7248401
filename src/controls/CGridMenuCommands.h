#pragma once
// What the roster grid and the duty table grid share: the commands of the cell menu (the
// selection walk behind copy, cut and delete, the paste, the questions of the underline and row
// commands), the keys on the edit cell, and the row numbers and page boundary of their set-up.
// The owner keeps its rows and flags; this class only drives the grid.
#include "grid/CCellGrid.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QMenu;

// Spans of the last selection walk in either grid, so that a block copied in one grid pastes
// in the other; -1 until the first walk.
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

    // Delete, Ctrl+C and Ctrl+V act on the current cell, the one the user sees selected, and
    // only where the user could type: captions, row numbers, locked names and the days the
    // month lacks are left alone.
    // The cell whose text was replaced, which Ctrl+V with nothing on the clipboard does not do.
    std::optional<CCellGrid::CellPos> CurrentCellKey(short keyCode, short shift);
    // A right click opens the cell menu at the mouse cursor; other buttons open nothing.
    static void OpenMenuOnRightClick(QMenu& menu, short button);

    // The selection as clipboard text (TAB between cells, CR between rows, nothing after the
    // last), or, with clear, empties the selected cells and returns only the separators.
    // Sets the copy spans; a selection ending above or left of its anchor walks no cells.
    // Captions, row numbers, locked names and hidden days are never cleared: the current cell is
    // the caption corner after set-up and after every row command.
    std::string WalkSelection(BOOL clear);

    void Copy();
    void Cut();
    void Delete();
    // False when no forward walk has set the spans yet or the clipboard has nothing to paste;
    // the grid is then left as it was. A single selected cell is widened to the spans first;
    // the grid clips the widening at its edges.
    bool Paste();

    // Asks to set or remove the underline of the current row, whose flag flagOf gives, and on
    // Yes stores and draws the answer. False when refused or declined.
    bool ToggleUnderline(const std::function<std::uint8_t&(long row)>& flagOf);
    void ApplyRowUnderline(long row, bool on);

    // The current row once the user has agreed to delete it / insert a row there; 0 otherwise.
    long ConfirmDeleteRow() const;
    long ConfirmInsertRow() const;

private:
    // The current row, or 0 after telling the user to select one with refusal.
    long SelectedRow(const char* refusal) const;
    long ConfirmRowCommand(const char* refusal, const char* question) const;

    CCellGrid& m_grid;
    long m_nLastColumn;
};
