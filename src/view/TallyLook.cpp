#include "view/TallyLook.h"

#include <QWidget>

namespace tally {

QString Hours(int minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void UsePanelLook(QWidget& panel, const QWidget& grid) {
    panel.setAutoFillBackground(true);
    panel.setBackgroundRole(QPalette::Window); // not the strip's, which it would inherit
    QPalette look = panel.palette();
    look.setColor(QPalette::Window, kPanel);
    panel.setPalette(look);
    panel.setFont(grid.font());
}

} // namespace tally
