#pragma once
// The usual choices of cells for auto-fill.
#include "solve/SolveTypes.h"

// The blank day cells of the named rows among rows (1 to 80), within days.
CellMask EmptyCellsOfRows(const RosterRecord& record, std::span<const int> rows, int days);
// A block of rows and days, both inclusive, whether named or not.
CellMask BlockCells(int firstRow, int lastRow, int firstDay, int lastDay);
// Every day cell of a named row within days but those the row's plan asks something of and that
// hold a code: a blank one is filled as the request asks.
CellMask CellsWithoutRequest(const RosterRecord& record, const RosterPlan& plan, int days);
