#pragma once
// The tool tip the grid shows when the mouse rests on a cell, as the window system asks for it.
#include "grid/CCellGrid.h"

#include <string>

// UTF-8; empty when the grid shows no tip there, "(cell not shown)" for a cell out of view.
std::string ToolTipOver(CCellGrid& grid, long row, long column);
