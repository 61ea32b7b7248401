#pragma once
#include <QString>

class QWidget;

// The title as the window shows it: "[*]" is "*" while the roster has unsaved changes.
QString ShownTitle(const QWidget& window);
