#pragma once
// The one place where Shift-JIS texts cross into Qt and back, and file names out of Qt.
#include <QString>
#include <string>
#include <string_view>

QString SjisToQt(std::string_view sjisText);
std::string QtToSjis(const QString& text);
// A path as the file system takes it, for the Qt-free file classes.
std::string LocalPath(const QString& path);
