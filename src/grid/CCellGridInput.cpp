// CCellGrid: keys, mouse and cell editing.
#include "grid/CCellGrid.h"

#include "grid/CCellEditor.h"
#include "grid/CCellListPopup.h"
#include "grid/GridText.h"
#include "platform/qt/QtText.h"
#include "platform/qt/VirtualKey.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int kWheelStep = 40; // a wheel notch (120) scrolls three rows or columns

// A key counts as typing when its text starts with a printable character and no Ctrl, Alt or Meta
// is held; Shift is allowed, so Shift+A types "A".
bool IsTyping(const QKeyEvent& event) {
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The keypad flag is masked out so the keypad's Enter counts like Return; F2, Return and Enter
// open the editor only with no modifier, Alt+Down only with Alt alone.
bool OpensEditor(const QKeyEvent& event) {
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return modifiers == Qt::NoModifier;
    case Qt::Key_Down:
        return modifiers == Qt::AltModifier; // opens a list, as in a drop-down box
    default:
        return false;
    }
}

// Gives the button codes of MouseUp; any other button gives 0, and mouseReleaseEvent then emits
// nothing.
short MouseButtonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

bool CCellGrid::event(QEvent* event) {
    // Keys the grid answers must come as key presses even where the window has a shortcut for
    // them (Ctrl+C and Ctrl+V are edit commands of the main window).
    if (event->type() == QEvent::ShortcutOverride && IsGridKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key to this widget as a KeyPress instead of
        // firing the window's shortcut.
        event->accept();
        return true;
    }
    // Tab moves along the row, as in a spreadsheet; QWidget would move the focus out instead.
    // Ctrl+Tab leaves the grid, as in Qt's own item views, so the keyboard still reaches the
    // other controls and a dialog's buttons.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab keys go straight to keyPressEvent, because QWidget::event would spend them on moving
        // the focus.
        if (TabStep(*key) != 0) {
            keyPressEvent(key);
            return true;
        }
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Forward only for plain Ctrl+Tab; Ctrl+Shift+Tab or Backtab moves the focus
            // backwards.
            focusNextPrevChild(key->key() == Qt::Key_Tab &&
                               !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    // The tool tip event is always taken here, so QWidget's own tool tip never shows for the grid.
    if (event->type() == QEvent::ToolTip) {
        ShowCellToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

bool CCellGrid::eventFilter(QObject* watched, QEvent* event) {
    // Tab in a cell editor or list ends the edit and moves on, before it can take the focus away.
    if (event->type() == QEvent::KeyPress && m_edit) {
        // The Tab is consumed and never reaches the editor or list; every other key passes on
        // unchanged.
        if (const int step = TabStep(*static_cast<QKeyEvent*>(event))) {
            AcceptAndMoveAcross(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool CCellGrid::IsGridKey(const QKeyEvent& event) const {
    // Shift is dropped with the keypad flag, so Shift+arrows and Shift+Tab are grid keys as well;
    // with Alt or Meta held no key is one.
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event.key();
    // Qt::Key_Left to Qt::Key_Down span the four arrow keys, so Ctrl with an arrow counts too.
    if (modifiers == Qt::ControlModifier)
        return key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_Home || key == Qt::Key_End ||
               (key >= Qt::Key_Left && key <= Qt::Key_Down);
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return IsTyping(event);
    }
}

void CCellGrid::keyPressEvent(QKeyEvent* event) {
    if (m_edit) {
        // While an editor is open the grid neither reports KeyDown nor moves.
        QWidget::keyPressEvent(event); // a key the editor left alone goes on to the window
        return;
    }
    // Settles a scroll a programmatic selection asked for before the key moves or edits anything.
    ResolvePendingScroll();
    // Only keys with a virtual-key code are reported; a handler that zeroes the code stops
    // navigation and editing as well.
    if (const short code = VirtualKeyOf(*event)) {
        short keyCode = code;
        emit KeyDown(&keyCode, ShiftMaskOf(event->modifiers()));
        if (keyCode == 0)
            return; // swallowed by the handler
    }
    if (HandleNavigationKey(*event))
        return;
    // TakesTyping is false for a selection picked by a header, so typing there opens nothing;
    // Return on a current cell that is editable but header-picked reaches QWidget, while Return on
    // a non-editable one steps down.
    const bool editable = TakesTyping();
    if (OpensEditor(*event) && editable) {
        BeginEdit(QString(), false);
    } else if (event->key() == Qt::Key_Backspace && editable) {
        // Backspace opens the editor empty, so the cell's text is replaced rather than shortened.
        BeginEdit(QString(), true);
    } else if (IsTyping(*event) && editable) {
        BeginEdit(event->text(), true);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               !IsEditable(m_nRow, m_nColumn)) {
        MoveCurrent(1, 0, false); // from a header into the cells
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool CCellGrid::HandleNavigationKey(const QKeyEvent& event) {
    // Tab is checked before the Alt test below, so it moves even with Alt held.
    if (const int step = TabStep(event)) {
        MoveCurrent(0, step, false);
        return true;
    }
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool toEdge = event.modifiers() & Qt::ControlModifier;
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Ctrl's steps are longer than either dimension and are clamped at the edge: with 30 rows,
    // Ctrl+Down from row 5 asks for row 35 and lands on row 29.
    const long far = std::max(m_nRows, m_nColumns); // a step that ends at the last cell
    switch (event.key()) {
    case Qt::Key_Left:
        MoveCurrent(0, toEdge ? -far : -1, extend);
        return true;
    case Qt::Key_Right:
        MoveCurrent(0, toEdge ? far : 1, extend);
        return true;
    case Qt::Key_Up:
        MoveCurrent(toEdge ? -far : -1, 0, extend);
        return true;
    case Qt::Key_Down:
        MoveCurrent(toEdge ? far : 1, 0, extend);
        return true;
    case Qt::Key_PageUp:
        // PageUp and PageDown step by the rows currently visible; MoveCurrent clamps the result.
        MoveCurrent(-VisibleRowCount(), 0, extend);
        return true;
    case Qt::Key_PageDown:
        MoveCurrent(VisibleRowCount(), 0, extend);
        return true;
    case Qt::Key_Home:
        // Home and End always run to the first or last shown data column; with Ctrl they also run
        // to the first data row or the last row.
        MoveCurrent(toEdge ? -far : 0, -far, extend);
        return true;
    case Qt::Key_End:
        MoveCurrent(toEdge ? far : 0, far, extend);
        return true;
    default:
        return false;
    }
}

void CCellGrid::MoveCurrent(long rowStep, long columnStep, bool extend) {
    // Without a row past the fixed ones or any shown data column there is no cell to move to, and
    // the selection stays.
    if (!HasDataArea())
        return;
    // Extending moves the end cell from where it is and keeps the anchor; otherwise both corners
    // collapse onto the new cell and the header flag clears so typing works again.
    const long fromRow = extend ? m_nEndRow : m_nRow;
    const long fromColumn = extend ? m_nEndColumn : m_nColumn;
    const long row = std::clamp(fromRow + rowStep, EffectiveFixedRows(), m_nRows - 1);
    const long column = StepColumn(fromColumn, columnStep);
    if (extend) {
        m_nEndRow = row;
        m_nEndColumn = column;
    } else {
        m_nRow = m_nEndRow = row;
        m_nColumn = m_nEndColumn = column;
        m_bHeaderSelection = false;
    }
    EnsureVisible(row, column);
    UpdateInputMethod();
    update();
}

long CCellGrid::StepColumn(long column, long step) const {
    // Steps over the shown data columns. From a header or a hidden column the first step lands
    // on the shown neighbour in its direction (step 0: the next shown one).
    const std::vector<long> columns = ScrollableColumns();
    if (columns.empty())
        return column;
    // With shown columns 2, 3, 5, 6: from 3 a step of 1 gives 5, skipping hidden 4; from header 0
    // the index is pulled back one, so a step of 1 gives 2; from hidden 4 a step of -1 gives 3 and
    // a step of 0 gives 5.
    const auto at = std::lower_bound(columns.begin(), columns.end(), column);
    const long next = at - columns.begin();
    long index = next + step;
    if ((at == columns.end() || *at != column) && step > 0)
        --index;
    // Clamping makes long steps stop at the row's ends rather than wrapping.
    index = std::clamp(index, 0L, static_cast<long>(columns.size()) - 1);
    return columns[static_cast<std::size_t>(index)];
}

long CCellGrid::LastDataColumn() const {
    const std::vector<long> columns = ScrollableColumns();
    // With no shown data column it falls back to the grid's last column.
    return columns.empty() ? m_nColumns - 1 : columns.back();
}

bool CCellGrid::HasDataArea() const {
    return m_nRows > EffectiveFixedRows() && !ScrollableColumns().empty();
}

void CCellGrid::inputMethodEvent(QInputMethodEvent* event) {
    // Composing Japanese on a cell opens its editor, which takes this and all later input.
    if (!m_edit && TakesTyping() && !HasList(m_nColumn))
        BeginEdit(QString(), true);
    // The editor was opened empty just above and now gets this and later compositions; in a list
    // column the event is ignored.
    if (m_edit && !m_edit->list)
        QCoreApplication::sendEvent(m_pEditor, event);
    else
        event->ignore();
}

QVariant CCellGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImCursorRectangle:
        // The current cell's rectangle tells the input method where to place its candidate window.
        if (Contains(m_nRow, m_nColumn))
            return QRect(ColumnLeft(m_nColumn), RowTop(m_nRow), ColumnWidth(m_nColumn),
                         m_nRowHeight);
        return QRect();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void CCellGrid::UpdateInputMethod() {
    // Typed cells take Japanese input; cells edited from a list take none.
    const bool enabled = TakesTyping() && !HasList(m_nColumn);
    // Nothing is done when the state is unchanged; the input method is told only while the grid
    // has the focus.
    if (testAttribute(Qt::WA_InputMethodEnabled) == enabled)
        return;
    setAttribute(Qt::WA_InputMethodEnabled, enabled);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void CCellGrid::mousePressEvent(QMouseEvent* event) {
    ResolvePendingScroll();
    // An open line editor is accepted before the click acts, so EditCommitted and EditFinished
    // come before the selection changes; an open list is left alone.
    AcceptLineEdit();
    const std::optional<CellPos> cell = CellAtPoint(event->position().toPoint());
    if (!cell || !HasDataArea())
        return;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton) {
        if (ListButtonRect().contains(event->position().toPoint())) {
            // BeginEdit opens on the current cell, not on the cell under the click.
            BeginEdit(QString(), false);
            return;
        }
        SelectByMouse(*cell, extend);
    } else if (event->button() == Qt::RightButton) {
        // A right click outside the selection selects the cell, so its menu acts on it.
        const Range selection = SelectionRange();
        const bool inside = cell->row >= selection.top && cell->row <= selection.bottom &&
                            cell->column >= selection.left && cell->column <= selection.right;
        // A right click on a fixed cell outside the selection leaves the selection unchanged.
        if (!inside && !IsFixed(cell->row, cell->column))
            SelectByMouse(*cell, false);
    }
}

void CCellGrid::ShowCellToolTip(QHelpEvent& event) {
    const std::optional<CellPos> cell = CellAtPoint(event.pos());
    // Hiding and ignoring the event clears any tip still shown from a neighbouring cell.
    if (!cell || CellAt(cell->row, cell->column).toolTip.empty()) {
        QToolTip::hideText();
        event.ignore();
        return;
    }
    // The tip stays while the mouse stays on its cell.
    QToolTip::showText(event.globalPos(), SjisToQt(CellAt(cell->row, cell->column).toolTip), this,
                       GetCellRect(cell->row, cell->column));
}

void CCellGrid::SelectByMouse(CellPos cell, bool extend) {
    const bool headerRow = cell.row < EffectiveFixedRows();
    const bool headerColumn = cell.column < EffectiveFixedColumns();
    m_dragRegion = headerRow ? (headerColumn ? Region::kCorner : Region::kTop)
                             : (headerColumn ? Region::kLeft : Region::kBody);
    const long firstRow = EffectiveFixedRows();
    const long lastRow = m_nRows - 1;
    // The first shown data column; with 1 fixed row and column, 10 rows and shown columns 1 to 5,
    // a click on caption row 0 column 3 selects rows 1 to 9 of column 3 and makes (1, 3) current.
    const long firstColumn = StepColumn(EffectiveFixedColumns(), 0);
    const long lastColumn = LastDataColumn();
    // A header selects its whole column or row; the corner selects every cell.
    Range target{cell.row, cell.column, cell.row, cell.column};
    if (headerRow)
        target = Range{firstRow, cell.column, lastRow, cell.column};
    if (headerColumn)
        target = Range{cell.row, firstColumn, cell.row, lastColumn};
    if (headerRow && headerColumn)
        target = Range{firstRow, firstColumn, lastRow, lastColumn};
    // From a header the end goes to the last row or column so the block spans whole columns or
    // rows; a corner click never extends.
    if (extend && *m_dragRegion != Region::kCorner) {
        m_nEndRow = headerRow ? lastRow : target.bottom;
        m_nEndColumn = headerColumn ? lastColumn : target.right;
    } else {
        m_nRow = target.top;
        m_nColumn = target.left;
        m_nEndRow = target.bottom;
        m_nEndColumn = target.right;
        m_bHeaderSelection = headerRow || headerColumn;
    }
    // Header picks do not scroll, since they cover a whole row or column.
    if (!headerRow && !headerColumn)
        EnsureVisible(cell.row, cell.column);
    UpdateInputMethod();
    update();
}

void CCellGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !m_dragRegion || !HasDataArea() ||
        *m_dragRegion == Region::kCorner)
        return;
    const CellPos cell = NearestDataCell(event->position().toPoint());
    // A drag started in the top header changes only the end column, one from the left header only
    // the end row; a corner press drags nothing.
    if (*m_dragRegion != Region::kTop)
        m_nEndRow = cell.row;
    if (*m_dragRegion != Region::kLeft)
        m_nEndColumn = cell.column;
    // The axis a header drag does not change keeps its present scroll position.
    EnsureVisible(*m_dragRegion == Region::kTop ? m_nTopRow : cell.row,
                  *m_dragRegion == Region::kLeft ? m_nLeftColumn : cell.column);
    update();
}

void CCellGrid::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared first, so a later move without a new press never extends the selection.
    m_dragRegion.reset();
    if (const short button = MouseButtonCode(event->button())) {
        const QPointF position = event->position();
        emit MouseUp(button, ShiftMaskOf(event->modifiers()), static_cast<float>(position.x()),
                     static_cast<float>(position.y()));
    }
}

void CCellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<CellPos> cell = CellAtPoint(event->position().toPoint());
    // The first press of the double click has already made the cell current; a double click
    // anywhere else acts as a plain press.
    if (event->button() == Qt::LeftButton && cell && cell->row == m_nRow &&
        cell->column == m_nColumn && IsEditable(cell->row, cell->column))
        BeginEdit(QString(), false);
    else
        mousePressEvent(event);
}

void CCellGrid::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // A sideways delta or Shift scrolls the columns; a forward turn lowers the bar's value,
    // scrolling up or left.
    const bool sideways = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    QScrollBar* bar = sideways ? m_pHorizontalBar : m_pVerticalBar;
    // Deltas add up: a notch of 120 gives 3 steps and no remainder, a touchpad delta of 50 gives 1
    // step and keeps 10; C++ keeps the remainder's sign, so -50 gives -1 and keeps -10.
    m_nWheelRemainder += delta.x() != 0 ? delta.x() : delta.y();
    const int steps = m_nWheelRemainder / kWheelStep;
    m_nWheelRemainder %= kWheelStep;
    if (steps != 0)
        bar->setValue(bar->value() - steps);
    event->accept();
}

void CCellGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The cell editor follows the grid's font, and the layout is recomputed with it.
        m_pEditor->setFont(font());
        UpdateLayout();
    }
    QWidget::changeEvent(event);
}

void CCellGrid::resizeEvent(QResizeEvent*) {
    UpdateLayout();
}

void CCellGrid::BeginEdit(const QString& typed, bool replace) {
    // Guards against a second editor and against header-picked or non-editable current cells.
    if (m_edit || !TakesTyping())
        return;
    const CellPos cell{m_nRow, m_nColumn};
    // The cell is scrolled into view before the handler runs, so the editor opens over a shown
    // cell.
    EnsureVisible(cell.row, cell.column);
    BOOL cancel = FALSE;
    emit EditStarting(cell.row, cell.column, &cancel);
    // Editability is checked again because the EditStarting handler may call back into the grid
    // and change it.
    if (cancel || !IsEditable(cell.row, cell.column))
        return;
    const QString& original = Shown(CellAt(cell.row, cell.column));
    m_edit = Edit{cell, original, HasList(cell.column)};
    if (m_edit->list) {
        const QRect rect = GetCellRect(cell.row, cell.column);
        m_pListPopup->Open(m_columns[static_cast<std::size_t>(cell.column)].list,
                           CellAt(cell.row, cell.column).bytes,
                           QRect(mapToGlobal(rect.topLeft()), rect.size()), typed);
    } else {
        // Replacing opens the editor empty, else with the cell's text; the typed text is inserted
        // afterwards so the key that opened the editor is not lost.
        m_pEditor->Open(replace ? QString() : original, m_nEditLimit, EditorRect(),
                        BackgroundOf(cell.row, cell.column));
        if (!typed.isEmpty())
            m_pEditor->insert(typed);
    }
    update();
}

void CCellGrid::AcceptLineEdit() {
    if (!m_edit || m_edit->list)
        return;
    // Copied before CloseEditor resets m_edit; the comparison is with the text shown when the
    // editor opened.
    const Edit edit = *m_edit;
    const QString text = m_pEditor->text();
    CloseEditor();
    if (text != edit.original)
        StoreEditedText(edit.cell, grid::SingleLine(QtToSjis(text)));
    else
        emit EditFinished();
}

void CCellGrid::AcceptListPick(const QByteArray& item) {
    if (!m_edit || !m_edit->list)
        return;
    const CellPos cell = m_edit->cell;
    CloseEditor();
    std::string bytes = item.toStdString();
    // A pick is compared by bytes with what the cell holds, so picking the present item only
    // finishes the edit.
    if (bytes != CellAt(cell.row, cell.column).bytes)
        StoreEditedText(cell, std::move(bytes));
    else
        emit EditFinished();
}

void CCellGrid::AcceptAndMoveAcross(int columnStep) {
    // From the edited cell, whatever an EditFinished handler selected (the view steps down).
    const CellPos cell = m_edit->cell;
    if (m_edit->list)
        m_pListPopup->PickCurrent();
    else
        AcceptLineEdit();
    const long column = StepColumn(cell.column, columnStep);
    SelectRange(cell.row, column, cell.row, column);
}

void CCellGrid::FinishEdit() {
    // An open list closes without a pick; with no editor open nothing happens.
    if (m_edit && !m_edit->list)
        AcceptLineEdit();
    else
        CancelEdit();
}

void CCellGrid::CancelEdit() {
    if (!m_edit)
        return;
    CloseEditor();
    emit EditFinished();
}

void CCellGrid::CloseEditor() {
    // Cleared first: taking the focus back and hiding the editor report focus changes.
    m_edit.reset();
    // The focus comes back to the grid only when the editor held it or a list was open.
    if (m_pEditor->hasFocus() || m_pListPopup->isVisible())
        setFocus(Qt::OtherFocusReason);
    m_pEditor->hide();
    m_pListPopup->hide();
    update();
}

void CCellGrid::StoreEditedText(CellPos cell, std::string bytes) {
    // The text is stored before the signals, so handlers read it with GetCellText; EditCommitted
    // always comes before EditFinished.
    SetCellText(cell.row, cell.column, bytes);
    emit EditCommitted(cell.row, cell.column);
    emit EditFinished();
}
