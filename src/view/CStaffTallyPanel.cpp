/*
 * Draws a fixed column block beside the grid with per-staff tallies. SetTallies picks the code
 * columns and reads each person's contract bounds into m_bounds, in the same order as
 * m_tallies.staff. Captions and RowTexts give the texts of each column. ValueColour compares a
 * value with those bounds. Rows are placed by asking the grid where its cells are, so they follow
 * its vertical scroll. Repainting happens whenever the grid's viewport changes.
 */
#include "view/CStaffTallyPanel.h"

#include "grid/CCellGrid.h"
#include "platform/qt/QtText.h"
#include "view/TallyLook.h"

#include <QPainter>

namespace {

// An unset limit stays unset; a set one gives just its value.
std::optional<int> ValueOf(const std::optional<Limit>& limit) {
    return limit ? std::optional<int>(limit->value) : std::nullopt;
}

} // namespace

CStaffTallyPanel::CStaffTallyPanel(CCellGrid& grid, QWidget* parent)
    : QWidget(parent), m_grid(grid) {
    setObjectName(QStringLiteral("STAFF_TALLIES"));
    tally::UsePanelLook(*this, grid);
    // qOverload<> picks the argument-less update(), so every viewport change repaints the rows at
    // their new places.
    connect(&grid, &CCellGrid::ViewportChanged, this, qOverload<>(&QWidget::update));
}

void CStaffTallyPanel::SetTallies(const PlanTallies& tallies, const RosterPlan& plan) {
    m_tallies = tallies;
    m_codeColumns.clear();
    // A code gets a column only if it is not a day-off code and some person holds it at least
    // once, in m_tallies.codes order. Once kMaxCodeColumns are taken, the remaining codes are
    // skipped.
    for (std::size_t code = 0; code < m_tallies.codes.size(); ++code) {
        if (static_cast<int>(m_codeColumns.size()) == kMaxCodeColumns ||
            m_tallies.attributes[code].dayOff)
            continue;
        for (const StaffTally& staff : m_tallies.staff) {
            if (staff.counts[code] > 0) {
                m_codeColumns.push_back(code);
                break;
            }
        }
    }
    // m_bounds is rebuilt in the same order as m_tallies.staff, so ValueColour can index it by a
    // tally's position.
    m_bounds.clear();
    for (const StaffTally& staff : m_tallies.staff) {
        const Contract contract = EffectiveContract(plan, staff.row);
        m_bounds.push_back({ValueOf(contract.minWorkedMinutes), ValueOf(contract.maxWorkedMinutes),
                            ValueOf(contract.minDaysOff)});
    }
    updateGeometry();
    update();
}

// Counts take three digits, hours "000:00".
int CStaffTallyPanel::ColumnWidth(int column) const {
    // Column indexes run codes, then 休, then 時間 and 夜勤. With 3 code columns, 3 is 休 and 4 and 5
    // are the hour columns.
    const bool hours = column >= static_cast<int>(m_codeColumns.size()) + 1;
    return QFontMetrics(font()).horizontalAdvance(hours ? QStringLiteral("000:00")
                                                        : QStringLiteral("000")) + 8;
}

// Starts 4 pixels in and adds the width of each earlier column.
int CStaffTallyPanel::ColumnLeft(int column) const {
    int left = 4;
    for (int i = 0; i < column; ++i)
        left += ColumnWidth(i);
    return left;
}

int CStaffTallyPanel::PreferredWidth() const {
    // The left of the column after the last caption, plus a 4-pixel right margin.
    return ColumnLeft(static_cast<int>(Captions().size())) + 4;
}

QStringList CStaffTallyPanel::Captions() const {
    QStringList captions;
    for (std::size_t code : m_codeColumns)
        captions << SjisToQt(m_tallies.codes[code]);
    return captions << QStringLiteral("休") << QStringLiteral("時間") << QStringLiteral("夜勤");
}

// A linear search by grid row; null for a row with no tally.
const StaffTally* CStaffTallyPanel::TallyOf(int row) const {
    for (const StaffTally& staff : m_tallies.staff) {
        if (staff.row == row)
            return &staff;
    }
    return nullptr;
}

QStringList CStaffTallyPanel::RowTexts(int row) const {
    const StaffTally* staff = TallyOf(row);
    if (staff == nullptr)
        return {};
    QStringList texts;
    // One text per caption, in the same order, so column indexes match Captions.
    for (std::size_t code : m_codeColumns)
        texts << QString::number(staff->counts[code]);
    return texts << QString::number(staff->daysOff) << tally::Hours(staff->workedMinutes)
                 << tally::Hours(staff->nightMinutes);
}

std::optional<QColor> CStaffTallyPanel::ValueColour(int row, int column) const {
    const StaffTally* staff = TallyOf(row);
    if (staff == nullptr)
        return std::nullopt;
    // The pointer difference is the tally's index in m_tallies.staff, which is also its index in
    // m_bounds.
    const Bounds& bounds = m_bounds[static_cast<std::size_t>(staff - m_tallies.staff.data())];
    const int codes = static_cast<int>(m_codeColumns.size());
    if (column == codes && bounds.minDaysOff && staff->daysOff < *bounds.minDaysOff)
        return tally::kBelow;
    if (column == codes + 1) {
        if (bounds.minMinutes && staff->workedMinutes < *bounds.minMinutes)
            return tally::kBelow;
        if (bounds.maxMinutes && staff->workedMinutes > *bounds.maxMinutes)
            return tally::kAbove;
    }
    if (column == codes + 2 && staff->nightMinutes > kNightMinutesLimit)
        return tally::kAbove;
    return std::nullopt;
}

int CStaffTallyPanel::RowTop(int row) {
    const QRect cell = m_grid.GetCellRect(row, 0);
    // Converts the grid cell's y into this panel's coordinates through their shared parent. For
    // example, grid at 40, cell at 25 and panel at 40 give 25. An empty cell rect gives -1.
    return cell.isEmpty() ? -1 : m_grid.y() + cell.y() - y();
}

QRect CStaffTallyPanel::ValueRect(int row, int column) {
    const int top = RowTop(row);
    if (top < 0)
        return {};
    return QRect(ColumnLeft(column), top, ColumnWidth(column), m_grid.GetCellRect(row, 0).height());
}

void CStaffTallyPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QStringList captions = Captions();
    for (int column = 0; column < captions.size(); ++column)
        painter.drawText(ValueRect(0, column), Qt::AlignCenter, captions[column]);
    // Rows below the caption row and above the grid's own bottom edge, as the grid shows them.
    const QRect captionRow = ValueRect(0, 0);
    // The clip runs from just below the caption row to the grid's cell-area bottom. Rows scrolled
    // under the captions or past the grid's visible edge are therefore cut off.
    const int bottom = m_grid.y() + m_grid.CellArea().bottom() - y();
    painter.setClipRect(QRect(0, captionRow.bottom() + 1, width(), bottom - captionRow.bottom()));
    for (const StaffTally& staff : m_tallies.staff) {
        const QStringList texts = RowTexts(staff.row);
        for (int column = 0; column < texts.size(); ++column) {
            const QRect rect = ValueRect(staff.row, column);
            if (rect.isEmpty())
                continue;
            if (const std::optional<QColor> colour = ValueColour(staff.row, column))
                painter.fillRect(rect.adjusted(1, 1, -1, -1), *colour);
            painter.drawText(rect, Qt::AlignCenter, texts[column]);
        }
    }
}
