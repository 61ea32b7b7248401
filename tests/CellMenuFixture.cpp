/*
 * Helpers that drive and read the grids and the clipboard as a user meets them. They trigger a
 * menu action by the command id kept in its data, fill and read cells in Shift-JIS or UTF-8, and
 * read underlines from rendered pixels. They also compare records byte by byte. The pixel reader
 * scrolls first and throws when the cell is not shown, so a wrong row fails loudly instead of
 * reading another cell.
 */
#include "CellMenuFixture.h"

#include "platform/SjisText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <cstring>
#include <stdexcept>

void TriggerCellMenu(QMenu* menu, UINT id) {
    for (QAction* action : menu->actions()) {
        // Matches the command id stored in each action's data, skipping separators; an id with no
        // action throws, so the test fails rather than doing nothing.
        if (!action->isSeparator() && action->data().toUInt() == id) {
            action->trigger();
            return;
        }
    }
    throw std::runtime_error("no such command in the cell menu");
}

void PutOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

const std::vector<NothingToPaste>& NothingToPasteCases() {
    // Built once on first use; each put replaces the clipboard's contents, and the "too large"
    // text is (1 << 20) + 1 characters.
    static const std::vector<NothingToPaste> cases = {
        {"empty", [] { QGuiApplication::clipboard()->clear(); }, false},
        {"an image",
         [] {
             // setMimeData takes ownership of the QMimeData, so it is not deleted here.
             auto* image = new QMimeData;
             image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
             QGuiApplication::clipboard()->setMimeData(image);
         },
         false},
        {"too large", [] { PutOnClipboard(QString((1 << 20) + 1, QLatin1Char('x'))); }, true},
    };
    return cases;
}

void FillCells(CCellGrid& grid, long row, long column,
               std::initializer_list<std::initializer_list<const char*>> cells) {
    // Rows walk down from row and columns right from column, each text converted from UTF-8 to
    // Shift-JIS.
    long r = row;
    for (const auto& line : cells) {
        long c = column;
        for (const char* text : line)
            grid.SetCellText(r, c++, sjis::FromUtf8(text));
        ++r;
    }
}

std::string CellUtf8(const CCellGrid& grid, long row, long column) {
    return sjis::ToUtf8(grid.GetCellText(row, column));
}

std::vector<std::string> AllCellTexts(const CCellGrid& grid) {
    std::vector<std::string> texts;
    // Starts at 0, so the fixed caption row and columns are included.
    for (long row = 0; row < grid.GetRowCount(); ++row) {
        for (long column = 0; column < grid.GetColumnCount(); ++column)
            texts.push_back(grid.GetCellText(row, column));
    }
    return texts;
}

namespace {

// The second pixel row from the bottom of the cell, the row scrolled into view first: a line
// of width 2 along the bottom, or else the cell's background.
QColor BottomLineColour(CCellGrid& grid, long row, long column) {
    // Scrolls the vertical bar to row - 5 so the row is in view before its rect is taken;
    // QScrollBar clamps values below its minimum.
    for (auto* bar : grid.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        if (bar->orientation() == Qt::Vertical)
            bar->setValue(static_cast<int>(row) - 5);
    }
    const QRect cell = grid.GetCellRect(row, column);
    if (cell.isEmpty())
        throw std::runtime_error("the cell is not shown");
    // bottom() - 1 is the sample row, inside a 2-pixel bottom line when one is drawn.
    return grid.grab().toImage().pixelColor(cell.center().x(), cell.bottom() - 1);
}

} // namespace

std::string LinesUnder(CCellGrid& grid, long column, std::initializer_list<long> rows) {
    std::string lines;
    for (long row : rows) {
        const QColor colour = BottomLineColour(grid, row, column);
        // Any colour other than exact black or exact blue counts as no line.
        const char* line = colour == QColor(Qt::black)  ? "black"
                           : colour == QColor(Qt::blue) ? "blue"
                                                        : "none";
        // Entries are joined by single spaces, with none before the first.
        lines += (lines.empty() ? "" : " ") + std::to_string(row) + ":" + line;
    }
    return lines;
}

Selection SelectionOf(const CCellGrid& grid) {
    // The current cell is the selection's start; the end fields give its far corner.
    return {grid.GetCurrentRow(), grid.GetCurrentColumn(), grid.GetSelectionEndRow(),
            grid.GetSelectionEndColumn()};
}

void FillWithoutTerminators(RosterRecord& record) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (std::size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<unsigned char>(0x21 + i % 90); // printable, never a NUL
    record.version = kRecordVersion;
    std::memcpy(record.dateText, "07D60715", 9);
}

long FirstDifference(const RosterRecord& expected, const RosterRecord& actual) {
    const auto* a = reinterpret_cast<const unsigned char*>(&expected);
    const auto* b = reinterpret_cast<const unsigned char*>(&actual);
    // Returns the offset of the first differing byte, or -1 when every byte matches.
    for (std::size_t i = 0; i < sizeof expected; ++i) {
        if (a[i] != b[i])
            return static_cast<long>(i);
    }
    return -1;
}
