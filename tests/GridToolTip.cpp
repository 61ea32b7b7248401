#include "GridToolTip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

std::string ToolTipOver(CCellGrid& grid, long row, long column) {
    const QRect rect = grid.GetCellRect(row, column);
    if (rect.isEmpty())
        return "(cell not shown)";
    const QPoint point = rect.center();
    QHelpEvent event(QEvent::ToolTip, point, grid.mapToGlobal(point));
    QApplication::sendEvent(&grid, &event);
    // A tip left from an earlier cell fades out slowly: only an accepted event shows one.
    return event.isAccepted() ? QToolTip::text().toStdString() : std::string();
}
