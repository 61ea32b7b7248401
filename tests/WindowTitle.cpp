/*
 * Replaces the title's "[*]" marker with "*" when modified, else removes it.
 */
#include "WindowTitle.h"

#include <QWidget>

QString ShownTitle(const QWidget& window) {
    return window.windowTitle().replace(QStringLiteral("[*]"),
                                        window.isWindowModified() ? QStringLiteral("*") : "");
}
