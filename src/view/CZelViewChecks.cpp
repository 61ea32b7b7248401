// The broken rules of the plan in the grid: a mark in the corner of each cell involved, and the
// cells of one rule selected on request.
#include "view/CZelView.h"

#include "grid/CCellGrid.h"

#include <algorithm>

namespace {

constexpr COLORREF kHardMark = 0x000000E0; // red
constexpr COLORREF kSoftMark = 0x0000A0FF; // amber

// The month's days a rule names; the previous month's tail (day 0 and before) has no cell.
std::pair<long, long> DaysInGrid(const Violation& violation) {
    return {std::max(violation.firstDay, 1), std::min(violation.lastDay, kDays)};
}

} // namespace

void CZelView::MarkViolations(const CheckResult& result) {
    m_pGrid->ClearMarks(CCellGrid::Corner::kTopRight);
    for (const Violation& violation : result.violations) {
        const auto [first, last] = DaysInGrid(violation);
        for (long day = first; day <= last; ++day) {
            const long column = day + 1;
            // Cover names no person: its day's caption carries the mark.
            const long row = violation.row;
            const std::optional<COLORREF> held =
                m_pGrid->GetCellMark(row, column, CCellGrid::Corner::kTopRight);
            if (held != kHardMark)
                m_pGrid->SetCellMark(row, column, CCellGrid::Corner::kTopRight,
                                     violation.hard ? kHardMark : kSoftMark);
        }
    }
}

void CZelView::SelectViolation(const Violation& violation) {
    const auto [first, last] = DaysInGrid(violation);
    if (first > last)
        return;
    if (violation.row == 0)
        m_pGrid->SelectRange(1, first + 1, kStaffRows, last + 1);
    else
        m_pGrid->SelectRange(violation.row, first + 1, violation.row, last + 1);
    m_pGrid->setFocus();
}
