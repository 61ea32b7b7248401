// CCellGrid: painting.
#include "grid/CCellGrid.h"

#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kTextPadding = 3;
// Share of the highlight colour blended into selected data cells.
constexpr double kSelectionTint = 0.22;
// Passed to QColor::darker, so a value above 100 darkens selected headers slightly.
constexpr int kHeaderDarkening = 115;

// Builds an opaque QColor from the red, green and blue bytes of a COLORREF.
QColor ColorOf(COLORREF color) {
    return QColor(static_cast<int>(GetRValue(color)), static_cast<int>(GetGValue(color)),
                  static_cast<int>(GetBValue(color)));
}

// Linear blend per channel, truncated toward zero. Mixing 255 toward 0 at 0.22 gives 255 - 56.1 =
// 198.9, which truncates to 198.
QColor Mix(const QColor& base, const QColor& tint, double share) {
    const auto channel = [share](int from, int to) {
        return static_cast<int>(from + (to - from) * share);
    };
    return QColor(channel(base.red(), tint.red()), channel(base.green(), tint.green()),
                  channel(base.blue(), tint.blue()));
}

} // namespace

void CCellGrid::paintEvent(QPaintEvent*) {
    // Resolves a queued scroll first, so the painting uses the final top row and left column.
    ResolvePendingScroll();
    QPainter painter(this);
    painter.fillRect(CellArea(), palette().color(QPalette::Window));
    // The body is painted first and the frozen corner last. Each region is clipped to its own
    // pane.
    for (const Region region : {Region::kBody, Region::kLeft, Region::kTop, Region::kCorner})
        PaintRegion(painter, region);
}

QRect CCellGrid::RegionBounds(Region region) const {
    const QRect area = CellArea();
    // Capped at the cell area, so fixed panes wider or taller than the view leave an empty body
    // that PaintRegion skips.
    const int fixedWidth = std::min(FixedWidth(), area.width());
    const int fixedHeight = std::min(FixedHeight(), area.height());
    const bool fixedRows = region == Region::kCorner || region == Region::kTop;
    const bool fixedColumns = region == Region::kCorner || region == Region::kLeft;
    const int left = fixedColumns ? 0 : fixedWidth;
    const int top = fixedRows ? 0 : fixedHeight;
    return QRect(left, top, (fixedColumns ? fixedWidth : area.width()) - left,
                 (fixedRows ? fixedHeight : area.height()) - top);
}

void CCellGrid::PaintRegion(QPainter& painter, Region region) const {
    const QRect bounds = RegionBounds(region);
    if (bounds.isEmpty())
        return;
    const bool fixedRows = region == Region::kCorner || region == Region::kTop;
    const bool fixedColumns = region == Region::kCorner || region == Region::kLeft;
    const long firstRow = fixedRows ? 0 : m_nTopRow;
    const long endRow = fixedRows ? EffectiveFixedRows() : m_nRows;
    const long firstColumn = fixedColumns ? 0 : m_nLeftColumn;
    const long endColumn = fixedColumns ? EffectiveFixedColumns() : m_nColumns;

    // Cells, then the border lines over them, so that no cell paints over its neighbour's line.
    painter.save();
    painter.setClipRect(bounds);
    for (const bool edges : {false, true}) {
        // QRect::bottom() and right() are one less than top + height and left + width, hence the +
        // 1. The loops stop at the first row or column starting past the pane.
        for (long row = firstRow, y = RowTop(firstRow); row < endRow && y < bounds.bottom() + 1;
             ++row, y += m_nRowHeight) {
            for (long column = firstColumn, x = ColumnLeft(firstColumn);
                 column < endColumn && x < bounds.right() + 1; x += ColumnWidth(column++)) {
                // x still advances by zero in the loop header, so hidden columns cost no space.
                if (ColumnWidth(column) == 0)
                    continue;
                const QRect rect(static_cast<int>(x), static_cast<int>(y), ColumnWidth(column),
                                 m_nRowHeight);
                if (edges)
                    PaintEdges(painter, row, column, rect);
                else
                    PaintCell(painter, row, column, rect);
            }
        }
    }
    // Drawn only in the body pane while its clip is active, so the frame never covers headers.
    if (region == Region::kBody)
        PaintSelectionFrame(painter);
    painter.restore();
}

// Draws the background, corner marks, text, then only the right and bottom grid lines; left and
// top come from the neighbouring cells. Fixed cells always get lines in the palette's Mid colour,
// and data cells only when m_bGridLines is set.
void CCellGrid::PaintCell(QPainter& painter, long row, long column, const QRect& rect) const {
    const bool fixed = IsFixed(row, column);
    painter.fillRect(rect, BackgroundOf(row, column));
    const QString& text = Shown(CellAt(row, column));
    PaintMarks(painter, CellAt(row, column), rect);
    if (!text.isEmpty()) {
        painter.setPen(palette().color(fixed ? QPalette::ButtonText : QPalette::Text));
        painter.drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0),
                         static_cast<int>(AlignmentOf(row, column)) | Qt::TextSingleLine, text);
    }
    if (!fixed && !m_bGridLines)
        return;
    painter.setPen(fixed ? palette().color(QPalette::Mid) : ColorOf(m_crGridLines));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
}

// A third of the row high: seen beside the text, in the light weekday colours too.
void CCellGrid::PaintMarks(QPainter& painter, const Cell& cell, const QRect& rect) const {
    // At least 4 px; a row 21 high gives 7.
    const int size = std::max(4, m_nRowHeight / 3);
    for (const Corner corner : {Corner::kTopLeft, Corner::kTopRight}) {
        const std::optional<COLORREF>& colour = cell.marks[static_cast<std::size_t>(corner)];
        if (!colour)
            continue;
        // QRect::topRight() is one pixel left of the true right edge, so 1 is added. The negative
        // step makes the right-hand triangle point inward.
        const QPoint tip = corner == Corner::kTopLeft ? rect.topLeft() : rect.topRight() + QPoint(1, 0);
        const int step = corner == Corner::kTopLeft ? size : -size;
        const QPolygon triangle({tip, tip + QPoint(step, 0), tip + QPoint(0, size)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColorOf(*colour));
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    }
}

// Each side with a nonzero width is filled as a strip inside the cell, capped at the row height.
// This runs in the second pass, so neighbours' fills do not cover it.
void CCellGrid::PaintEdges(QPainter& painter, long row, long column, const QRect& rect) const {
    const std::array<Edge, 4>& edges = CellAt(row, column).edges;
    const auto strip = [&rect](Side side, int width) {
        switch (side) {
        case kLeft:
            return QRect(rect.left(), rect.top(), width, rect.height());
        case kTop:
            return QRect(rect.left(), rect.top(), rect.width(), width);
        case kRight:
            return QRect(rect.right() + 1 - width, rect.top(), width, rect.height());
        case kBottom:
            break;
        }
        return QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width);
    };
    for (const Side side : {kLeft, kTop, kRight, kBottom}) {
        const Edge& edge = edges[side];
        if (edge.width > 0)
            painter.fillRect(strip(side, std::min<int>(edge.width, m_nRowHeight)),
                             ColorOf(edge.color));
    }
}

void CCellGrid::PaintSelectionFrame(QPainter& painter) const {
    const std::optional<Range> selection = DataSelection();
    if (!selection)
        return;
    // Spans from the left edge of the left column to the right edge of the right column. It uses
    // the same ColumnLeft and RowTop positions, so parts scrolled away fall outside the clip.
    const QRect frame(ColumnLeft(selection->left), RowTop(selection->top),
                      ColumnLeft(selection->right) + ColumnWidth(selection->right) -
                          ColumnLeft(selection->left),
                      static_cast<int>(selection->bottom - selection->top + 1) * m_nRowHeight);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // The 2 px pen is centred on the path, so insetting by 1 keeps the line inside the frame.
    painter.drawRect(QRectF(frame).adjusted(1, 1, -1, -1));

    const QRect button = ListButtonRect();
    if (button.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = button;
    option.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    option.rect = button.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

QRect CCellGrid::ListButtonRect() const {
    // Shown only when no editor is open, the grid takes typing, the current column has a list, and
    // the current cell is not scrolled away above or left.
    if (m_edit || !TakesTyping() || !HasList(m_nColumn) || m_nRow < m_nTopRow ||
        m_nColumn < m_nLeftColumn)
        return QRect();
    const QRect cell(ColumnLeft(m_nColumn), RowTop(m_nRow), ColumnWidth(m_nColumn), m_nRowHeight);
    // A square at most 16 px, 4 px less than the row height, set 1 px from the cell's right edge
    // and centred vertically. A row 18 high gives 14.
    const int size = std::min(m_nRowHeight - 4, 16);
    return QRect(cell.right() - size - 1, cell.top() + (cell.height() - size) / 2, size, size);
}

// The selection without its header rows and columns. Returns nullopt when it lies wholly in the
// headers.
std::optional<CCellGrid::Range> CCellGrid::DataSelection() const {
    const Range selection = SelectionRange();
    const Range cells{std::max(selection.top, EffectiveFixedRows()),
                      std::max(selection.left, EffectiveFixedColumns()), selection.bottom,
                      selection.right};
    if (cells.top > cells.bottom || cells.left > cells.right)
        return std::nullopt;
    return cells;
}

QColor CCellGrid::BackgroundOf(long row, long column) const {
    const Cell& cell = CellAt(row, column);
    const bool fixed = IsFixed(row, column);
    // Uses the cell's own colour first, then the palette's Button colour for fixed cells, then
    // m_crBack.
    const QColor base = cell.back ? ColorOf(*cell.back)
                        : fixed   ? palette().color(QPalette::Button)
                                  : ColorOf(m_crBack);
    const std::optional<Range> selection = DataSelection();
    if (!selection)
        return base;
    const bool rowSelected = row >= selection->top && row <= selection->bottom;
    const bool columnSelected = column >= selection->left && column <= selection->right;
    if (fixed) {
        // Headers of the selected rows and columns, as spreadsheets mark them.
        const bool header =
            (row < EffectiveFixedRows() && column >= EffectiveFixedColumns() && columnSelected) ||
            (column < EffectiveFixedColumns() && row >= EffectiveFixedRows() && rowSelected);
        return header ? base.darker(kHeaderDarkening) : base;
    }
    const bool current = row == m_nRow && column == m_nColumn;
    // The current cell keeps its plain background inside the selection.
    if (rowSelected && columnSelected && !current)
        return Mix(base, palette().color(QPalette::Highlight), kSelectionTint);
    return base;
}

Qt::Alignment CCellGrid::AlignmentOf(long row, long column) const {
    // Header rows are always centred.
    if (row < EffectiveFixedRows())
        return Qt::AlignCenter;
    const long code = m_columns[static_cast<std::size_t>(column)].alignment;
    // Codes 0 to 8 pick horizontal by code / 3 and vertical by code % 3, so 5 gives AlignHCenter |
    // AlignBottom. Other codes give left, vertically centred.
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}
