/*
 * A Qt widget that keeps a table of cells, each holding raw text bytes that are converted for
 * display only when needed. Each cell can also have a tooltip, corner marks, edges and a
 * background, and each column a width, an alignment and a pick list. Cells live row-major in one
 * vector of rows × columns, and each setter ignores coordinates outside it. The selection runs
 * from the current cell to an end cell, and both are clamped into the grid. Fixed rows, fixed
 * columns and columns of zero width take no edit. A change to those counts or widths lays the grid
 * out again, cancels an edit that became invalid and refreshes the input method. Edits happen in a
 * child CCellEditor or CCellListPopup, whose signals return to accept or cancel them.
 */
#include "grid/CCellGrid.h"

#include "grid/CCellEditor.h"
#include "grid/CCellListPopup.h"
#include "grid/GridText.h"
#include "platform/qt/QtText.h"

#include <QScrollBar>
#include <algorithm>

namespace {

// This is the only id that SetRangeProperty acts on; it ignores any other.
constexpr long kBackColorProperty = 6;
// These two are the only SetSwitch ids with an effect: the grid line colour and whether grid lines
// show.
constexpr int kGridLineColorSwitch = 43;
constexpr int kGridLineStyleSwitch = 66;
// Cells of the Windows font "ＭＳ ゴシック" at 9 points: what the twips widths are made for.
constexpr int kFontPointSize = 9;

} // namespace

CCellGrid::CCellGrid(QWidget* parent)
    : QWidget(parent), m_pVerticalBar(new QScrollBar(Qt::Vertical, this)),
      m_pHorizontalBar(new QScrollBar(Qt::Horizontal, this)), m_pScrollCorner(new QWidget(this)),
      m_pEditor(new CCellEditor(this)), m_pListPopup(new CCellListPopup(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // The paint handler covers the whole widget, so Qt clears no background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont gridFont = font();
    gridFont.setPointSize(kFontPointSize);
    setFont(gridFont);
    // The square where the two scroll bars meet fills its own background.
    m_pScrollCorner->setAutoFillBackground(true);
    m_pEditor->hide();
    m_pEditor->installEventFilter(this); // for Tab
    m_pListPopup->installEventFilter(this);
    connect(m_pVerticalBar, &QScrollBar::valueChanged, this, &CCellGrid::OnScrollBarMoved);
    connect(m_pHorizontalBar, &QScrollBar::valueChanged, this, &CCellGrid::OnScrollBarMoved);
    connect(m_pEditor, &CCellEditor::Accepted, this, &CCellGrid::AcceptLineEdit);
    connect(m_pEditor, &CCellEditor::Cancelled, this, &CCellGrid::CancelEdit);
    // Losing focus keeps what was typed, just as Accepted does, rather than dropping it.
    connect(m_pEditor, &CCellEditor::FocusLost, this, &CCellGrid::AcceptLineEdit);
    connect(m_pListPopup, &CCellListPopup::Picked, this, &CCellGrid::AcceptListPick);
    connect(m_pListPopup, &CCellListPopup::Closed, this, &CCellGrid::CancelEdit);
    // The grid starts at two rows by two columns, with the selection clamped to cell (0, 0).
    Resize(2, 2);
}

CCellGrid::~CCellGrid() = default;

void CCellGrid::SetFontName(const std::string& face) {
    QFont gridFont(SjisToQt(face));
    // The point size is set again because a QFont built from a family name alone takes the default
    // size.
    gridFont.setPointSize(kFontPointSize);
    setFont(gridFont); // the FontChange event lays the grid out again
}

void CCellGrid::SetRowCount(long rows) {
    // A negative count becomes 0, and existing cells are kept wherever they still fit.
    Resize(std::max(rows, 0L), m_nColumns);
}

void CCellGrid::SetColumnCount(long columns) {
    Resize(m_nRows, std::max(columns, 0L));
}

void CCellGrid::SetHeaderCaptions(const std::string& listText) {
    // Captions go into row 0, so a grid with no rows takes none.
    if (m_nRows == 0)
        return;
    const std::vector<std::string> captions = grid::SplitList(listText);
    // Captions past the last column are dropped, and columns past the last caption keep their
    // text.
    const long count = std::min(static_cast<long>(captions.size()), m_nColumns);
    for (long column = 0; column < count; ++column)
        SetCellText(0, column, captions[static_cast<std::size_t>(column)]);
}

void CCellGrid::SetFixedRowCount(long rows) {
    m_nFixedRows = std::max(rows, 0L);
    // A new fixed count can turn the cell being edited into a fixed one, and UpdateEditability
    // then cancels that edit.
    UpdateEditability();
}

void CCellGrid::SetFixedColumnCount(long columns) {
    m_nFixedColumns = std::max(columns, 0L);
    UpdateEditability();
}

void CCellGrid::SetCurrentRow(long row) {
    // This collapses the selection to the one cell at the new row in the current column.
    SelectRange(row, m_nColumn, row, m_nColumn);
}

void CCellGrid::SetCurrentColumn(long column) {
    SelectRange(m_nRow, column, m_nRow, column);
}

void CCellGrid::SetSelectionEndRow(long row) {
    // Only the end of the selection moves, and on an empty grid it becomes 0; unlike SelectRange,
    // this neither scrolls nor clears a header selection.
    m_nEndRow = std::clamp(row, 0L, std::max(m_nRows - 1, 0L));
    update();
}

void CCellGrid::SetSelectionEndColumn(long column) {
    m_nEndColumn = std::clamp(column, 0L, std::max(m_nColumns - 1, 0L));
    update();
}

void CCellGrid::SelectRange(long row, long column, long endRow, long endColumn) {
    // On an empty grid the last index is 0, which keeps std::clamp's low bound from exceeding its
    // high bound.
    const long lastRow = std::max(m_nRows - 1, 0L);
    const long lastColumn = std::max(m_nColumns - 1, 0L);
    m_nRow = std::clamp(row, 0L, lastRow);
    m_nColumn = std::clamp(column, 0L, lastColumn);
    m_nEndRow = std::clamp(endRow, 0L, lastRow);
    m_nEndColumn = std::clamp(endColumn, 0L, lastColumn);
    // A range set this way selects cells, so typing reaches the current cell again (see
    // TakesTyping).
    m_bHeaderSelection = false;
    RequestScrollToCurrent();
    UpdateInputMethod();
    update();
}

void CCellGrid::SetBackColor(COLORREF color) {
    m_crBack = color;
    update();
}

std::vector<CCellGrid::PlacedCell> CCellGrid::PlaceSelectionText(const std::string& text) const {
    std::vector<PlacedCell> placed;
    if (m_nRows == 0 || m_nColumns == 0)
        return placed;
    const std::vector<std::vector<std::string>> block = grid::SplitCellBlock(text);
    const long blockRows = static_cast<long>(block.size());
    long blockColumns = 0;
    for (const auto& cells : block)
        blockColumns = std::max(blockColumns, static_cast<long>(cells.size()));

    const Range selection = SelectionRange();
    const long selectedRows = selection.bottom - selection.top + 1;
    const long selectedColumns = selection.right - selection.left + 1;
    // The block repeats only when the selection is a whole multiple of it in both directions and
    // larger in at least one. For example, a block of one row of two cells fills all twelve cells
    // of a 3 × 4 selection, but is placed once at the top left of a 3 × 3 selection.
    const bool repeat = selectedRows % blockRows == 0 && selectedColumns % blockColumns == 0 &&
                        (selectedRows > blockRows || selectedColumns > blockColumns);
    const long rows = repeat ? selectedRows : blockRows;
    const long columns = repeat ? selectedColumns : blockColumns;

    for (long i = 0; i < rows; ++i) {
        const auto& cells = block[static_cast<std::size_t>(i % blockRows)];
        for (long j = 0; j < columns; ++j) {
            const auto field = static_cast<std::size_t>(j % blockColumns);
            // Cells past the end of a row shorter than the widest are left as they are; positions
            // may also lie past the grid.
            if (field < cells.size())
                placed.push_back({selection.top + i, selection.left + j, cells[field]});
        }
    }
    return placed;
}

void CCellGrid::SetSelectionText(const std::string& text) {
    for (const PlacedCell& cell : PlaceSelectionText(text)) {
        // IsEditable also rejects cells past the grid, fixed cells and hidden columns, so a paste
        // never overwrites captions.
        if (IsEditable(cell.row, cell.column))
            SetCellText(cell.row, cell.column, cell.text);
    }
}

void CCellGrid::SetEditLimit(long bytes) {
    m_nEditLimit = std::max(bytes, 0L);
    m_pEditor->SetByteLimit(m_nEditLimit);
}

void CCellGrid::SetColumnAlignment(long column, long code) {
    if (column < 0 || column >= m_nColumns)
        return;
    m_columns[static_cast<std::size_t>(column)].alignment = code;
    update();
}

void CCellGrid::SetColumnWidth(long column, long twips) {
    if (column < 0 || column >= m_nColumns)
        return;
    // Any negative width is stored as -1, meaning the column has no width of its own (see
    // CellChanged).
    m_columns[static_cast<std::size_t>(column)].twips = twips < 0 ? -1 : twips;
    // A new width can hide the column being edited, so editability is checked again.
    UpdateEditability();
}

std::string CCellGrid::GetCellText(long row, long column) const {
    return Contains(row, column) ? CellAt(row, column).bytes : std::string();
}

void CCellGrid::SetCellText(long row, long column, const std::string& text) {
    if (!Contains(row, column))
        return;
    Cell& cell = CellAt(row, column);
    cell.bytes = text;
    // The cached display text is dropped, so Shown converts the new bytes the next time.
    cell.shown.reset();
    CellChanged(row, column);
}

void CCellGrid::SetCellToolTip(long row, long column, const std::string& text) {
    if (Contains(row, column))
        CellAt(row, column).toolTip = text;
}

void CCellGrid::SetCellMark(long row, long column, Corner corner, std::optional<COLORREF> colour) {
    if (!Contains(row, column))
        return;
    // Each corner holds one colour; nullopt removes that corner's mark.
    CellAt(row, column).marks[static_cast<std::size_t>(corner)] = colour;
    update();
}

void CCellGrid::ClearMarks(Corner corner) {
    for (Cell& cell : m_cells)
        cell.marks[static_cast<std::size_t>(corner)].reset();
    update();
}

std::optional<COLORREF> CCellGrid::GetCellMark(long row, long column, Corner corner) const {
    return Contains(row, column) ? CellAt(row, column).marks[static_cast<std::size_t>(corner)]
                                 : std::nullopt;
}

void CCellGrid::SetRangeBorder(COLORREF color, short left, short top, short right, short bottom,
                               short vertical, short horizontal) {
    if (m_nRows == 0 || m_nColumns == 0)
        return;
    const Range range = SelectionRange();
    // The outer sides take left, right, top and bottom. The lines between cells are set as the
    // right or bottom edge of the cell before them, so in a 3-column selection vertical goes on
    // the first two columns only.
    for (long row = range.top; row <= range.bottom; ++row) {
        SetEdge(row, range.left, kLeft, color, left);
        SetEdge(row, range.right, kRight, color, right);
        for (long column = range.left; column < range.right; ++column)
            SetEdge(row, column, kRight, color, vertical);
    }
    for (long column = range.left; column <= range.right; ++column) {
        SetEdge(range.top, column, kTop, color, top);
        SetEdge(range.bottom, column, kBottom, color, bottom);
        for (long row = range.top; row < range.bottom; ++row)
            SetEdge(row, column, kBottom, color, horizontal);
    }
    update();
}

void CCellGrid::SetRangeProperty(long id, long row1, long column1, long row2, long column2,
                                 COLORREF value) {
    if (id != kBackColorProperty)
        return;
    // The corners may come swapped, and the range is clipped; when none of it lies in the grid the
    // range is empty and nothing changes.
    const Range range = ClippedRange(row1, column1, row2, column2);
    for (long row = range.top; row <= range.bottom; ++row) {
        for (long column = range.left; column <= range.right; ++column)
            CellAt(row, column).back = value;
    }
    update();
}

void CCellGrid::SetColumnList(long column, const std::string& listText) {
    if (column < 0 || column >= m_nColumns)
        return;
    auto& list = m_columns[static_cast<std::size_t>(column)].list;
    // Empty text clears the list, so HasList then reports none for the column.
    list = listText.empty() ? std::vector<std::string>() : grid::SplitList(listText);
    UpdateInputMethod();
    update();
}

void CCellGrid::SetSwitch(int dispid, long value) {
    switch (dispid) {
    case kGridLineColorSwitch:
        m_crGridLines = static_cast<COLORREF>(value);
        break;
    case kGridLineStyleSwitch:
        // Any non-zero value shows the grid lines.
        m_bGridLines = value != 0;
        break;
    default:
        return; // 28, 65, 71, 103 and any other: no effect
    }
    update();
}

bool CCellGrid::Contains(long row, long column) const {
    return row >= 0 && row < m_nRows && column >= 0 && column < m_nColumns;
}

CCellGrid::Cell& CCellGrid::CellAt(long row, long column) {
    // The index is row-major: in a 4-column grid, cell (1, 2) is index 6. There is no bounds
    // check, so callers test Contains first.
    return m_cells[static_cast<std::size_t>(row * m_nColumns + column)];
}

const CCellGrid::Cell& CCellGrid::CellAt(long row, long column) const {
    return m_cells[static_cast<std::size_t>(row * m_nColumns + column)];
}

const QString& CCellGrid::Shown(const Cell& cell) const {
    // The text is converted once and cached in the cell; SetCellText clears the cache.
    if (!cell.shown)
        cell.shown = SjisToQt(cell.bytes);
    return *cell.shown;
}

void CCellGrid::Resize(long rows, long columns) {
    // An edit whose cell is about to vanish is cancelled first, while that cell still exists.
    if (m_edit && (m_edit->cell.row >= rows || m_edit->cell.column >= columns))
        CancelEdit();
    // The overlapping top-left block is moved across, and the rest start blank: going from 3 × 4
    // to 2 × 5, cell (1, 2) moves from index 6 to index 7.
    std::vector<Cell> cells(static_cast<std::size_t>(rows * columns));
    for (long row = 0; row < std::min(rows, m_nRows); ++row) {
        for (long column = 0; column < std::min(columns, m_nColumns); ++column)
            cells[static_cast<std::size_t>(row * columns + column)] =
                std::move(CellAt(row, column));
    }
    m_cells = std::move(cells);
    // Column settings past the new count are dropped, and new columns start with default settings.
    m_columns.resize(static_cast<std::size_t>(columns));
    m_nRows = rows;
    m_nColumns = columns;
    UpdateLayout();
    // The old selection is clamped into the new size and then scrolled into view.
    SelectRange(m_nRow, m_nColumn, m_nEndRow, m_nEndColumn);
}

long CCellGrid::EffectiveFixedRows() const {
    return std::min(m_nFixedRows, m_nRows);
}

long CCellGrid::EffectiveFixedColumns() const {
    return std::min(m_nFixedColumns, m_nColumns);
}

bool CCellGrid::IsFixed(long row, long column) const {
    // This uses the stored counts, so a fixed count larger than the grid makes every cell fixed.
    return row < m_nFixedRows || column < m_nFixedColumns;
}

bool CCellGrid::IsEditable(long row, long column) const {
    return Contains(row, column) && !IsFixed(row, column) && ColumnWidth(column) > 0;
}

bool CCellGrid::TakesTyping() const {
    // While a header is selected, typing reaches no cell.
    return !m_bHeaderSelection && IsEditable(m_nRow, m_nColumn);
}

void CCellGrid::UpdateEditability() {
    // Fixed rows and columns and hidden columns take no editor, nor, when current, typed input.
    UpdateLayout();
    if (m_edit && !IsEditable(m_edit->cell.row, m_edit->cell.column))
        CancelEdit();
    UpdateInputMethod();
}

bool CCellGrid::HasList(long column) const {
    return column >= 0 && column < m_nColumns &&
           !m_columns[static_cast<std::size_t>(column)].list.empty();
}

CCellGrid::Range CCellGrid::SelectionRange() const {
    return ClippedRange(m_nRow, m_nColumn, m_nEndRow, m_nEndColumn);
}

CCellGrid::Range CCellGrid::ClippedRange(long row1, long column1, long row2, long column2) const {
    // Empty (bottom above top) when nothing of it lies in the grid.
    return Range{std::max(std::min(row1, row2), 0L), std::max(std::min(column1, column2), 0L),
                 std::min(std::max(row1, row2), m_nRows - 1),
                 std::min(std::max(column1, column2), m_nColumns - 1)};
}

void CCellGrid::SetEdge(long row, long column, Side side, COLORREF color, short width) {
    // A negative width is stored as 0.
    CellAt(row, column).edges[side] = Edge{color, std::max<short>(width, 0)};
}

void CCellGrid::CellChanged(long row, long column) {
    // A caption can widen a column that has no width of its own.
    if (row < m_nFixedRows && m_columns[static_cast<std::size_t>(column)].twips < 0)
        UpdateLayout();
    else
        update();
}
