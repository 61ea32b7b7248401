#pragma once
// Drives the cell menu of either grid as the user does: the menu's action of a command id.
#include "doc/RosterRecord.h"
#include "grid/CCellGrid.h"
#include "platform/WinTypes.h"

#include <QMenu>
#include <QString>
#include <functional>
#include <string>
#include <vector>

void TriggerCellMenu(QMenu* menu, UINT id);

// The clipboard as other programs see it.
void PutOnClipboard(const QString& text);
QString ClipboardText();

// Clipboards with nothing to paste: empty (as X11 leaves it when its owner quits), holding no
// text, or holding more text than the program takes, which it refuses with a message.
struct NothingToPaste {
    const char* name;
    std::function<void()> put;
    bool refused;
};
const std::vector<NothingToPaste>& NothingToPasteCases();
inline constexpr const char* kClipboardTooLarge =
    "クリップボードのデータが大きすぎるため、貼り付けできません。";

// Fills the block from (row, column) with the Shift-JIS texts of rows of UTF-8 cells.
void FillCells(CCellGrid& grid, long row, long column,
               std::initializer_list<std::initializer_list<const char*>> cells);
// The cell's text as UTF-8.
std::string CellUtf8(const CCellGrid& grid, long row, long column);
// The texts of all cells, row by row.
std::vector<std::string> AllCellTexts(const CCellGrid& grid);

// The lines the grid shows along the bottom of the rows, in one column, as "row:black",
// "row:blue" or "row:none" separated by spaces: "5:black 6:none".
std::string LinesUnder(CCellGrid& grid, long column, std::initializer_list<long> rows);

struct Selection {
    long row;
    long column;
    long endRow;
    long endColumn;
    friend bool operator==(const Selection&, const Selection&) = default;
};
Selection SelectionOf(const CCellGrid& grid);

// Every text field filled to its last byte, without a terminator, as older files have them;
// version 2 and a valid date, which the view writes back on loading.
void FillWithoutTerminators(RosterRecord& record);
// Offset of the first byte in which the records differ; -1 when they are the same.
long FirstDifference(const RosterRecord& expected, const RosterRecord& actual);
