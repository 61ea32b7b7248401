// The staff's requests for days: set from the cell menu and Ctrl+K, shown in their cells.
#include "view/CZelView.h"

#include "dialogs/CRequestDlg.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/SjisText.h"
#include "res/Resource.h"

#include <algorithm>

namespace {

constexpr COLORREF kDayOffMark = 0x00C05000;   // blue
constexpr COLORREF kWantedMark = 0x00209020;   // green
constexpr COLORREF kUnwantedMark = 0x00A030A0; // purple

// Unwanted, and any value outside the three kinds, gets the purple mark.
COLORREF MarkOf(RequestKind kind) {
    switch (kind) {
    case RequestKind::DayOff:
        return kDayOffMark;
    case RequestKind::Wanted:
        return kWantedMark;
    case RequestKind::Unwanted:
        break;
    }
    return kUnwantedMark;
}

// "希望休 (必須)", "希望: 日 (重み 2)", "不可: 夜 (重み 3)", in Shift-JIS.
std::string TipOf(const Request& request) {
    // The prefix and the strength are built in UTF-8 and converted to Shift-JIS. The duty code is
    // appended unconverted between them, since it is already taken from the record as stored.
    const char* what = request.kind == RequestKind::DayOff ? "希望休"
                       : request.kind == RequestKind::Wanted ? "希望: "
                                                             : "不可: ";
    const std::string strength = request.strength.hard
                                     ? " (必須)"
                                     : " (重み " + std::to_string(request.strength.weight) + ")";
    std::string tip = sjis::FromUtf8(what);
    tip += request.duty;
    tip += sjis::FromUtf8(strength);
    return tip;
}

// Matches on day and kind only, so two requests of one kind on one day count as the same
// regardless of duty.
bool IsOn(const Request& request, int day, RequestKind kind) {
    return request.day == day && request.kind == kind;
}

} // namespace

std::vector<std::pair<int, int>> CZelView::SelectedStaffDays() const {
    // The current cell and the selection end are ordered, so a selection dragged in any direction
    // gives the same rectangle. Top is held at row 1 and left at column 2, the first day column.
    const long top = std::max(1L, std::min(m_pGrid->GetCurrentRow(), m_pGrid->GetSelectionEndRow()));
    const long bottom = std::max(m_pGrid->GetCurrentRow(), m_pGrid->GetSelectionEndRow());
    const long left = std::max(2L, std::min(m_pGrid->GetCurrentColumn(), m_pGrid->GetSelectionEndColumn()));
    const long right = std::max(m_pGrid->GetCurrentColumn(), m_pGrid->GetSelectionEndColumn());
    std::vector<std::pair<int, int>> cells;
    for (long row = top; row <= std::min(bottom, static_cast<long>(kStaffRows)); ++row) {
        for (long column = left; column <= std::min(right, kLastColumn); ++column) {
            // Locked cells are skipped. Each kept cell becomes (row, day) with day = column - 1: a
            // selection on row 2 from column 5 back to column 3 gives (2,2), (2,3), (2,4).
            if (m_pGrid->IsEditable(row, column))
                cells.emplace_back(static_cast<int>(row), static_cast<int>(column - 1));
        }
    }
    return cells;
}

void CZelView::OnRequestDayOff() {
    const std::vector<std::pair<int, int>> cells = SelectedStaffDays();
    auto& staff = m_pDoc->m_plan.staff;
    // Toggle: if every selected cell already has a day off, all are removed. Otherwise each cell
    // ends with exactly one. An empty selection makes all_of true, so nothing is added.
    const bool allSet = std::ranges::all_of(cells, [&staff](const auto& cell) {
        return std::ranges::any_of(staff[static_cast<std::size_t>(cell.first - 1)].requests,
                                   [&cell](const Request& r) { return IsOn(r, cell.second, RequestKind::DayOff); });
    });
    for (const auto& [row, cellDay] : cells) {
        const int day = cellDay; // a lambda does not take a structured binding in clang 14
        std::vector<Request>& requests = staff[static_cast<std::size_t>(row - 1)].requests;
        // Erasing before adding keeps a cell from holding two day-off requests.
        std::erase_if(requests, [day](const Request& r) { return IsOn(r, day, RequestKind::DayOff); });
        if (!allSet) {
            Request request;
            request.day = day;
            requests.push_back(request);
        }
    }
    CommitStep(ID_REQUEST_DAY_OFF);
}

void CZelView::OnRequestDuty(RequestKind kind) {
    const std::vector<std::pair<int, int>> cells = SelectedStaffDays();
    if (cells.empty())
        return;
    const auto [firstRow, firstDay] = cells.front();
    // The dialog is prefilled from the code now in the first selected cell. That cell's day d sits
    // at dayCode[d - 1].
    CRequestDlg dialog(kind, m_pRecord->duty,
                       FieldText(m_pRecord->staff[firstRow - 1].dayCode[firstDay - 1]), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const auto& [row, cellDay] : cells) {
        const int day = cellDay;
        std::vector<Request>& requests = m_pDoc->m_plan.staff[static_cast<std::size_t>(row - 1)].requests;
        // Only a request of the same kind on that day is replaced. Other kinds stay, so a day can
        // carry both a day off and a duty request.
        std::erase_if(requests, [day, kind](const Request& r) { return IsOn(r, day, kind); });
        requests.push_back(dialog.RequestFor(day));
    }
    CommitStep(kind == RequestKind::Wanted ? ID_REQUEST_WANTED : ID_REQUEST_UNWANTED);
}

void CZelView::OnRemoveRequests() {
    for (const auto& [row, cellDay] : SelectedStaffDays()) {
        const int day = cellDay;
        // Every request on the day goes, whatever its kind.
        std::erase_if(m_pDoc->m_plan.staff[static_cast<std::size_t>(row - 1)].requests,
                      [day](const Request& r) { return r.day == day; });
    }
    CommitStep(ID_REQUEST_REMOVE);
}

void CZelView::MarkRequests() {
    // The marks are rebuilt from the plan. Days outside 1 to kDays are skipped.
    m_pGrid->ClearMarks(CCellGrid::Corner::kTopLeft);
    for (long row = 1; row <= kStaffRows; ++row) {
        std::array<std::string, kDays> tips;
        for (const Request& request : m_pDoc->m_plan.staff[static_cast<std::size_t>(row - 1)].requests) {
            if (request.day < 1 || request.day > kDays)
                continue;
            std::string& tip = tips[static_cast<std::size_t>(request.day - 1)];
            // Several requests on one day share a tooltip, one per line. The mark colour is the
            // last one's.
            if (!tip.empty())
                tip += '\n';
            tip += TipOf(request);
            m_pGrid->SetCellMark(row, request.day + 1, CCellGrid::Corner::kTopLeft, MarkOf(request.kind));
        }
        // Every day's tooltip is set, an empty one where no request remains, so stale tips are
        // cleared.
        for (int day = 1; day <= kDays; ++day)
            m_pGrid->SetCellToolTip(row, day + 1, tips[static_cast<std::size_t>(day - 1)]);
    }
}
