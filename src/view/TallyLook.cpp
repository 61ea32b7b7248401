/*
 * Formats a month's minutes as hours text through MinutesAsHours, and gives a tally panel its own
 * filled background colour and the font of the grid it lines up with.
 */
#include "view/TallyLook.h"

#include "plan/DutyAttributes.h"

#include <QWidget>

namespace tally {

QString Hours(int minutes) {
    return QString::fromStdString(MinutesAsHours(minutes));
}

void UsePanelLook(QWidget& panel, const QWidget& grid) {
    // Without auto-fill the palette's Window colour would not be painted behind the panel.
    panel.setAutoFillBackground(true);
    panel.setBackgroundRole(QPalette::Window); // not the strip's, which it would inherit
    QPalette look = panel.palette();
    look.setColor(QPalette::Window, kPanel);
    panel.setPalette(look);
    panel.setFont(grid.font());
}

} // namespace tally
