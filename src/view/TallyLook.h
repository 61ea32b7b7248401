#pragma once
// What the tallies beside the grid share: the colours of a count against its bound, the hours
// of the month as h:mm, and their look.
#include <QColor>
#include <QString>

class QWidget;

namespace tally {

inline const QColor kBelow(0xF4, 0xB0, 0xB0); // fewer than the plan asks: red
inline const QColor kAbove(0xF8, 0xD8, 0x90); // more than it allows: amber
inline const QColor kPanel(0xF4, 0xF4, 0xEC);

// 525 minutes as "8:45"; negative never occurs in a month's sum.
QString Hours(int minutes);

// The panel's own background and the font of the grid it lines up with.
void UsePanelLook(QWidget& panel, const QWidget& grid);

} // namespace tally
