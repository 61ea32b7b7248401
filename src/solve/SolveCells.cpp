/*
 * Builds masks of the day cells that auto-fill may change, with rows and days counted from 1. Each
 * mask starts all false, skips rows and days outside the table, and DaysWithin bounds a month's
 * length to 0..kDays.
 */
#include "solve/SolveCells.h"

#include <algorithm>

namespace {

bool IsNamed(const RosterRecord& record, int row) {
    return record.staff[row - 1].name[0] != '\0';
}

int DaysWithin(int days) {
    return std::clamp(days, 0, kDays);
}

} // namespace

CellMask EmptyCellsOfRows(const RosterRecord& record, std::span<const int> rows, int days) {
    CellMask cells{};
    for (int row : rows) {
        // Rows outside 1..kStaffRows are skipped rather than indexed, and an unnamed row gets no
        // cells.
        if (row < 1 || row > kStaffRows || !IsNamed(record, row))
            continue;
        for (int day = 1; day <= DaysWithin(days); ++day)
            cells[row - 1][day - 1] = record.staff[row - 1].dayCode[day - 1][0] == '\0';
    }
    return cells;
}

CellMask BlockCells(int firstRow, int lastRow, int firstDay, int lastDay) {
    CellMask cells{};
    for (int row = std::max(firstRow, 1); row <= std::min(lastRow, kStaffRows); ++row)
        for (int day = std::max(firstDay, 1); day <= std::min(lastDay, kDays); ++day)
            cells[row - 1][day - 1] = true;
    return cells;
}

CellMask CellsWithoutRequest(const RosterRecord& record, const RosterPlan& plan, int days) {
    CellMask cells{};
    for (int row = 1; row <= kStaffRows; ++row) {
        if (!IsNamed(record, row))
            continue;
        for (int day = 1; day <= DaysWithin(days); ++day)
            cells[row - 1][day - 1] = true;
        // A request frees its cell again only when that cell holds a code. A request on a blank
        // day 5 leaves day 5 changeable, so the search can fill it.
        for (const Request& request : plan.staff[row - 1].requests)
            if (request.day >= 1 && request.day <= DaysWithin(days) &&
                record.staff[row - 1].dayCode[request.day - 1][0] != '\0')
                cells[row - 1][request.day - 1] = false;
    }
    return cells;
}
