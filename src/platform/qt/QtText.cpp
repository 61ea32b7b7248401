/*
 * Converts text between Shift-JIS and QString through UTF-8, and QString paths to the file
 * system's local encoding.
 */
#include "platform/qt/QtText.h"

#include "platform/SjisText.h"

#include <QFile>

QString SjisToQt(std::string_view sjisText) {
    return QString::fromStdString(sjis::ToUtf8(sjisText));
}

std::string QtToSjis(const QString& text) {
    return sjis::FromUtf8(text.toStdString());
}

std::string LocalPath(const QString& path) {
    // QFile::encodeName encodes the path in the local 8-bit encoding that the file system expects.
    return QFile::encodeName(path).toStdString();
}
