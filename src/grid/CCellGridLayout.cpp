// CCellGrid: where rows and columns lie, scrolling.
#include "grid/CCellGrid.h"

#include "grid/CCellEditor.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int kCellPadding = 4;
constexpr double kTwipsPerInch = 1440.0;

} // namespace

// Recomputes the row height from the font and converts each column's width from twips to pixels at
// the widget's horizontal logical DPI. At 1440 twips per inch, 2880 twips at 96 DPI gives 192 px.
// A negative twips value means an automatic width from DefaultColumnWidth. Order matters:
// PlaceScrollBars decides which bars are hidden, CellArea depends on that, and ScrollTo clamps
// against CellArea. The editor is placed only after the scroll position is final.
void CCellGrid::UpdateLayout() {
    const QFontMetrics metrics(font());
    m_nRowHeight = metrics.height() + 8;
    m_columnPixels.resize(static_cast<std::size_t>(m_nColumns));
    for (long column = 0; column < m_nColumns; ++column) {
        const long twips = m_columns[static_cast<std::size_t>(column)].twips;
        m_columnPixels[static_cast<std::size_t>(column)] =
            twips < 0 ? DefaultColumnWidth(column)
                      : qRound(static_cast<double>(twips) * logicalDpiX() / kTwipsPerInch);
    }
    PlaceScrollBars();
    ScrollTo(m_nTopRow, m_nLeftColumn);
    PlaceEditor();
    emit ViewportChanged();
}

// Width is the wider of four zeros and the shown text of this column in every fixed row, plus
// padding on both sides. For example, a header 50 px wide against 28 px for the zeros gives 50 + 8
// = 58.
int CCellGrid::DefaultColumnWidth(long column) const {
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (long row = 0; row < EffectiveFixedRows(); ++row)
        width = std::max(width, metrics.horizontalAdvance(Shown(CellAt(row, column))));
    return width + 2 * kCellPadding;
}

// Sum of the frozen columns' widths, so it is zero when there are no fixed columns.
int CCellGrid::FixedWidth() const {
    int width = 0;
    for (long column = 0; column < EffectiveFixedColumns(); ++column)
        width += ColumnWidth(column);
    return width;
}

// All rows share m_nRowHeight, so the fixed rows' height is a single product.
int CCellGrid::FixedHeight() const {
    return static_cast<int>(EffectiveFixedRows()) * m_nRowHeight;
}

// The part of the widget left of the vertical bar and above the horizontal bar, counting only bars
// that are shown; it always starts at the origin.
QRect CCellGrid::CellArea() const {
    const int right = m_pVerticalBar->isHidden() ? width() : m_pVerticalBar->x();
    const int bottom = m_pHorizontalBar->isHidden() ? height() : m_pHorizontalBar->y();
    return QRect(0, 0, right, bottom);
}

// Fixed columns are laid out from x = 0 in order. Scrollable columns start after FixedWidth,
// counted from m_nLeftColumn. A column left of m_nLeftColumn gets a position under the fixed pane:
// with fixed width 40, left column 5 and columns 3 and 4 each 30 wide, column 3 lies at 40 - 60 =
// -20.
int CCellGrid::ColumnLeft(long column) const {
    int x = 0;
    if (column < EffectiveFixedColumns()) {
        for (long c = 0; c < column; ++c)
            x += ColumnWidth(c);
        return x;
    }
    x = FixedWidth();
    for (long c = m_nLeftColumn; c < column; ++c)
        x += ColumnWidth(c);
    for (long c = column; c < m_nLeftColumn; ++c)
        x -= ColumnWidth(c); // scrolled away to the left
    return x;
}

// Works like ColumnLeft for rows. With row height 20, one fixed row and top row 10, row 12 starts
// at 20 + 2 * 20 = 60; rows above m_nTopRow get positions under the header strip.
int CCellGrid::RowTop(long row) const {
    if (row < EffectiveFixedRows())
        return static_cast<int>(row) * m_nRowHeight;
    return FixedHeight() + static_cast<int>(row - m_nTopRow) * m_nRowHeight;
}

// The pane a cell may appear in, clipped to CellArea: the corner for fixed rows and columns, a
// header strip for either one, or the body otherwise.
QRect CCellGrid::CellBounds(long row, long column) const {
    const QRect area = CellArea();
    const bool fixedRow = row < EffectiveFixedRows();
    const bool fixedColumn = column < EffectiveFixedColumns();
    const int left = fixedColumn ? 0 : FixedWidth();
    const int top = fixedRow ? 0 : FixedHeight();
    const int right = fixedColumn ? FixedWidth() : area.width();
    const int bottom = fixedRow ? FixedHeight() : area.height();
    return QRect(left, top, right - left, bottom - top) & area;
}

// Resolves a queued scroll first, so the rectangle reflects the final view. Returns an empty rect
// for cells outside the grid, zero-width columns, or cells scrolled wholly out of their pane. A
// partly visible cell returns its full, unclipped rectangle.
QRect CCellGrid::GetCellRect(long row, long column) {
    ResolvePendingScroll();
    if (!Contains(row, column) || ColumnWidth(column) == 0)
        return QRect();
    const QRect rect(ColumnLeft(column), RowTop(row), ColumnWidth(column), m_nRowHeight);
    return rect.intersects(CellBounds(row, column)) ? rect : QRect();
}

// Accumulates widths from the start of the pane that x falls in; in the fixed pane the walk stops
// at the last fixed column. A zero-width column never matches, because x was already at or past
// that left edge. Positions right of the last column give nullopt.
std::optional<long> CCellGrid::ColumnAtX(int x) const {
    const long fixedColumns = EffectiveFixedColumns();
    const bool inFixed = x < FixedWidth();
    int left = inFixed ? 0 : FixedWidth();
    for (long column = inFixed ? 0 : m_nLeftColumn; column < m_nColumns; ++column) {
        if (inFixed && column >= fixedColumns)
            break;
        left += ColumnWidth(column);
        if (x < left)
            return column;
    }
    return std::nullopt;
}

std::optional<CCellGrid::CellPos> CCellGrid::CellAtPoint(QPoint point) const {
    if (!CellArea().contains(point))
        return std::nullopt;
    // With row height 20, fixed height 20 and top row 10, y = 65 gives 10 + 45 / 20 = 12.
    const long row = point.y() < FixedHeight()
                         ? point.y() / m_nRowHeight
                         : m_nTopRow + (point.y() - FixedHeight()) / m_nRowHeight;
    const std::optional<long> column = ColumnAtX(point.x());
    if (row >= m_nRows || !column)
        return std::nullopt;
    return CellPos{row, *column};
}

CCellGrid::CellPos CCellGrid::NearestDataCell(QPoint point) const {
    // Past an edge of the scrolled area the next row or column beyond it, so a drag scrolls.
    const QRect area = CellArea();
    long row = 0;
    if (point.y() < FixedHeight())
        row = m_nTopRow - 1;
    else if (point.y() >= area.bottom())
        row = m_nTopRow + VisibleRowCount();
    else
        row = m_nTopRow + (point.y() - FixedHeight()) / m_nRowHeight;
    long column = 0;
    if (point.x() < FixedWidth())
        column = StepColumn(m_nLeftColumn, -1);
    else if (point.x() >= area.right())
        column = StepColumn(LastVisibleColumn(), 1);
    else
        column = ColumnAtX(point.x()).value_or(LastDataColumn());
    // Only the row is clamped, to the data rows. A drag into the header gives m_nTopRow - 1, which
    // clamps back to the first data row when the view is already at the top.
    return CellPos{std::clamp(row, EffectiveFixedRows(), m_nRows - 1), column};
}

// Non-fixed columns with nonzero width, in ascending order. Horizontal scroll bar values are
// indices into this list, so hidden columns take no scroll step.
std::vector<long> CCellGrid::ScrollableColumns() const {
    std::vector<long> columns;
    for (long column = EffectiveFixedColumns(); column < m_nColumns; ++column) {
        if (ColumnWidth(column) > 0)
            columns.push_back(column);
    }
    return columns;
}

// The last nonzero-width column that fits whole in the area, walking from m_nLeftColumn. If not
// even the first column fits, the result is m_nLeftColumn itself.
long CCellGrid::LastVisibleColumn() const {
    const int right = CellArea().width();
    int x = FixedWidth();
    long last = m_nLeftColumn;
    for (long column = m_nLeftColumn; column < m_nColumns; ++column) {
        x += ColumnWidth(column);
        if (x > right)
            break;
        if (ColumnWidth(column) > 0)
            last = column;
    }
    return last;
}

int CCellGrid::VisibleRowCount() const {
    // Counts whole data rows below the fixed rows, at least one, so paging and clamping always
    // have a step. An area 230 high with fixed height 20 and rows 20 high gives 10.
    return std::max(1, (CellArea().height() - FixedHeight()) / m_nRowHeight);
}

long CCellGrid::LastTopRow() const {
    // The top row that shows the last row at the bottom: 100 rows with 10 visible gives 90. It is
    // never above the first data row.
    return std::max(EffectiveFixedRows(), m_nRows - VisibleRowCount());
}

int CCellGrid::LastLeftIndex(const std::vector<long>& columns) const {
    // The smallest first column that still shows the last one whole.
    const int available = CellArea().width() - FixedWidth();
    int used = 0;
    auto index = static_cast<int>(columns.size());
    // Walks back from the end while the widths still fit. With 100 px available and trailing
    // widths 40, 50, 30: 30 and then 80 fit, but 120 does not, so the walk stops two before the
    // end. The clamp returns the last index when even the last column is too wide, and 0 for an
    // empty list.
    while (index > 0 &&
           used + ColumnWidth(columns[static_cast<std::size_t>(index - 1)]) <= available) {
        used += ColumnWidth(columns[static_cast<std::size_t>(index - 1)]);
        --index;
    }
    return std::clamp(index, 0, std::max(static_cast<int>(columns.size()) - 1, 0));
}

void CCellGrid::PlaceScrollBars() {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int contentWidth = 0;
    for (long column = 0; column < m_nColumns; ++column)
        contentWidth += ColumnWidth(column);
    const long contentHeight = m_nRows * m_nRowHeight;
    // The vertical need is judged against the full height first, and the horizontal need against
    // the width left after a vertical bar. A horizontal bar that appears without a vertical one
    // takes height, so the vertical need is checked again. Content height includes the fixed rows.
    bool vertical = contentHeight > height();
    const bool horizontal = contentWidth > width() - (vertical ? extent : 0);
    if (horizontal && !vertical)
        vertical = contentHeight > height() - extent;

    const int barsRight = width() - (vertical ? extent : 0);
    const int barsBottom = height() - (horizontal ? extent : 0);
    m_pVerticalBar->setGeometry(barsRight, 0, extent, barsBottom);
    m_pHorizontalBar->setGeometry(0, barsBottom, barsRight, extent);
    m_pScrollCorner->setGeometry(barsRight, barsBottom, extent, extent);
    m_pVerticalBar->setHidden(!vertical);
    m_pHorizontalBar->setHidden(!horizontal);
    // The corner square shows only when both bars do.
    m_pScrollCorner->setHidden(!vertical || !horizontal);
}

void CCellGrid::ScrollTo(long topRow, long leftColumn) {
    const long previousTop = m_nTopRow;
    const long previousLeft = m_nLeftColumn;
    const std::vector<long> columns = ScrollableColumns();
    // Maps leftColumn to the first visible scrollable column at or after it. Capping the index at
    // LastLeftIndex stops the view from scrolling past the point where the last column fills the
    // right edge.
    const auto first = std::lower_bound(columns.begin(), columns.end(), leftColumn);
    const int leftIndex =
        std::min(static_cast<int>(first - columns.begin()), LastLeftIndex(columns));
    m_nTopRow = std::clamp(topRow, EffectiveFixedRows(), LastTopRow());
    m_nLeftColumn =
        columns.empty() ? EffectiveFixedColumns() : columns[static_cast<std::size_t>(leftIndex)];

    // QSignalBlocker suppresses every signal of both bars while their range and value are set, so
    // these updates emit nothing from the bars.
    const QSignalBlocker verticalBlocker(m_pVerticalBar);
    const QSignalBlocker horizontalBlocker(m_pHorizontalBar);
    // Vertical values count from the first data row; horizontal values are indices into
    // ScrollableColumns.
    m_pVerticalBar->setRange(0, static_cast<int>(LastTopRow() - EffectiveFixedRows()));
    m_pVerticalBar->setPageStep(VisibleRowCount());
    m_pVerticalBar->setValue(static_cast<int>(m_nTopRow - EffectiveFixedRows()));
    m_pHorizontalBar->setRange(0, LastLeftIndex(columns));
    m_pHorizontalBar->setPageStep(
        std::max(1, static_cast<int>(LastVisibleColumn() - m_nLeftColumn)));
    m_pHorizontalBar->setValue(leftIndex);
    update();
    // ViewportChanged is emitted only when the position actually moved.
    if (m_nTopRow != previousTop || m_nLeftColumn != previousLeft)
        emit ViewportChanged();
}

void CCellGrid::EnsureVisible(long row, long column) {
    long top = m_nTopRow;
    // A row outside the data rows leaves the top unchanged. Otherwise the view moves just enough
    // to bring the row to the top or bottom edge.
    if (row >= EffectiveFixedRows() && row < m_nRows) {
        if (row < top)
            top = row;
        else if (row >= top + VisibleRowCount())
            top = row - VisibleRowCount() + 1;
    }
    long left = m_nLeftColumn;
    // Fixed, out-of-range or zero-width columns leave the left column unchanged.
    if (column >= EffectiveFixedColumns() && column < m_nColumns && ColumnWidth(column) > 0) {
        if (column < left) {
            left = column;
        } else {
            const int right = CellArea().width();
            int span = 0; // from the left edge of column left to the right edge of column
            for (long c = left; c <= column; ++c)
                span += ColumnWidth(c);
            // Drops columns from the left until the target fits, or until it is the first column.
            // With fixed width 40, area 200, columns 50 wide, left 5 and target 8: span 200 gives
            // 240 > 200, dropping one gives 190, so the left column becomes 6.
            while (left < column && FixedWidth() + span > right)
                span -= ColumnWidth(left++);
        }
    }
    ScrollTo(top, left);
}

// Coalesces requests into one queued call; repeat calls before it runs return at once. GetCellRect
// and paintEvent may resolve the request earlier, and the queued call then finds the flag clear
// and does nothing.
void CCellGrid::RequestScrollToCurrent() {
    if (m_bScrollPending)
        return;
    m_bScrollPending = true;
    QMetaObject::invokeMethod(this, &CCellGrid::ResolvePendingScroll, Qt::QueuedConnection);
}

void CCellGrid::ResolvePendingScroll() {
    if (!m_bScrollPending)
        return;
    m_bScrollPending = false;
    EnsureVisible(m_nRow, m_nColumn);
}

void CCellGrid::OnScrollBarMoved() {
    // The user scrolls: an open editor is done, and the view stays where the user put it.
    AcceptLineEdit();
    // Discards a pending scroll to the current cell, so it cannot snap the view away from where
    // the bars now stand.
    m_bScrollPending = false;
    const std::vector<long> columns = ScrollableColumns();
    const auto index = static_cast<std::size_t>(m_pHorizontalBar->value());
    m_nTopRow = EffectiveFixedRows() + m_pVerticalBar->value();
    m_nLeftColumn =
        columns.empty() ? EffectiveFixedColumns() : columns[std::min(index, columns.size() - 1)];
    update();
    emit ViewportChanged();
}

void CCellGrid::PlaceEditor() {
    // Only the line editor is positioned; list editing is skipped.
    if (m_edit && !m_edit->list)
        m_pEditor->setGeometry(EditorRect());
}

QRect CCellGrid::EditorRect() {
    // The editor sits 2 px inside the cell on every side.
    return GetCellRect(m_edit->cell.row, m_edit->cell.column).adjusted(2, 2, -2, -2);
}
