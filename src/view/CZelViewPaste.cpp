// A pasted block, checked against the roster before it changes anything.
#include "view/CZelView.h"

#include "doc/RosterRecord.h"
#include "plan/CDutyCodeIndex.h"
#include "platform/MessageBox.h"
#include "platform/SjisText.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/ProblemList.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr std::size_t kNameBytes = sizeof(StaffRow::name) - 1;

bool IsBlankCode(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

} // namespace

bool CZelView::PasteChecked() {
    const std::vector<CCellGrid::PlacedCell> placed = CellCommands().PlacePaste();
    if (placed.empty())
        return false;
    QStringList problems;
    const std::vector<CCellGrid::PlacedCell> accepted = ReviewPaste(placed, problems);
    if (!problems.isEmpty()) {
        const QString text = LoadQString(IDS_PASTE_PROBLEMS).arg(ProblemListText(problems));
        if (VktMessageBox(QtToSjis(text), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
    }
    for (const CCellGrid::PlacedCell& cell : accepted)
        m_pGrid->SetCellText(cell.row, cell.column, cell.text);
    return !accepted.empty();
}

// Names over their bytes go in cut, as typing would leave them; codes the duty table lacks
// stay out, as the CSV import leaves them; cells past row 80 or the month's last day cannot go
// anywhere. Locked names, captions and row numbers are left alone without a word.
std::vector<CCellGrid::PlacedCell>
CZelView::ReviewPaste(const std::vector<CCellGrid::PlacedCell>& placed,
                      QStringList& problems) const {
    const CDutyCodeIndex codes(m_pRecord->duty);
    std::vector<CCellGrid::PlacedCell> accepted;
    long outside = 0;
    for (const CCellGrid::PlacedCell& cell : placed) {
        const bool inGrid = cell.row <= kStaffRows && cell.column <= kLastColumn;
        if (!inGrid || (cell.row >= 1 && cell.column > kNameColumn &&
                        !m_pGrid->IsEditable(cell.row, cell.column))) {
            ++outside;
            continue;
        }
        if (!m_pGrid->IsEditable(cell.row, cell.column))
            continue;
        if (cell.column == kNameColumn && cell.text.size() > kNameBytes) {
            problems << LoadQString(IDS_PASTE_LONG_NAME)
                            .arg(cell.row)
                            .arg(SjisToQt(cell.text))
                            .arg(cell.text.size())
                            .arg(SjisToQt(std::string(sjis::FitPrefix(cell.text, kNameBytes))));
        } else if (cell.column > kNameColumn && !IsBlankCode(cell.text) &&
                   codes.Find(cell.text) == CDutyCodeIndex::kNone) {
            problems << LoadQString(IDS_PASTE_UNKNOWN_CODE)
                            .arg(cell.row)
                            .arg(cell.column - kNameColumn)
                            .arg(SjisToQt(cell.text));
            continue;
        }
        accepted.push_back(cell);
    }
    if (outside > 0)
        problems << LoadQString(IDS_PASTE_OUTSIDE).arg(outside);
    return accepted;
}
