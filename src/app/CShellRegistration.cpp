/*
 * Registers the roster file type with a freedesktop-style desktop under one data folder: a
 * shared-mime-info package, a desktop entry that starts the executable with the file, and
 * application and document icons in four sizes. Register sends every file through WriteIfStale and
 * keeps only the paths that were actually rewritten. It hands that list to RefreshDatabases, which
 * starts a cache rebuild only for a kind of file that changed. Every path is built from
 * m_strDataHome, so the same code can write into any folder given to the constructor.
 */
#include "app/CShellRegistration.h"

#include "res/CAppIcons.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString kMimeType = QStringLiteral("application/x-vkt");
const QString kIconName = QStringLiteral("varomel");
// Must equal the icon name inside MimePackageText, so that the document icons Register writes are
// the ones the MIME type points to.
const QString kMimeIconName = QStringLiteral("application-x-vkt");
// Each size gets its own hicolor folder, such as "16x16" or "128x128".
constexpr int kIconSizes[] = {16, 32, 48, 128};

// Encodes in memory so that WriteIfStale can compare the bytes with the file already on disk.
QByteArray PngBytes(const QPixmap& pixmap) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// Writes only when the content differs, so a start with everything in place writes nothing.
bool WriteIfStale(const QString& path, const QByteArray& content) {
    QFile existing(path);
    // A file that is missing or cannot be read falls through to the write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    // Closed before QSaveFile replaces the same path.
    existing.close();
    // Missing parent folders are created; if that fails the path is not reported as written.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and renames it only on commit, so a short or failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    return file.commit();
}

// A desktop entry's Exec argument: inside double quotes ", `, $ and \ take a backslash and % is
// doubled; then the key file's own escaping doubles every backslash.
QString QuotedForExec(const QString& path) {
    QString quoted;
    // Worked example: /opt/a$b/%x becomes /opt/a\$b/%%x after the loop, then /opt/a\\$b/%%x after
    // the doubling, inside quotes.
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    // Every backslash is doubled here, including those the loop added, so one backslash in the
    // path ends up as four.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

CShellRegistration::CShellRegistration(QString dataHome, QString executable)
    : m_strDataHome(std::move(dataHome)), m_strExecutable(std::move(executable)) {}

QString CShellRegistration::MimePackagePath() const {
    return m_strDataHome + QStringLiteral("/mime/packages/varomel-vkt.xml");
}

QString CShellRegistration::DesktopEntryPath() const {
    return m_strDataHome + QStringLiteral("/applications/varomel.desktop");
}

QString CShellRegistration::MimePackageText() {
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-vkt\">\n"
        "    <comment>Varomel ﾌｧｲﾙ</comment>\n"
        "    <icon name=\"application-x-vkt\"/>\n"
        "    <glob pattern=\"*.vkt\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

QString CShellRegistration::DesktopEntryText() const {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Varomel\n"
                          "Comment=Monthly duty roster editor\n"
                          "Comment[ja]=月間勤務表の作成と印刷\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "Terminal=false\n"
                          "MimeType=%3;\n"
                          "Categories=Office;\n")
        .arg(QuotedForExec(m_strExecutable), kIconName, kMimeType);
}

// Returns the paths rewritten on this call; a start with everything up to date returns an empty
// list and starts no tool.
QStringList CShellRegistration::Register() const {
    QStringList written;
    auto write = [&written](const QString& path, const QByteArray& content) {
        if (WriteIfStale(path, content))
            written << path;
    };
    write(MimePackagePath(), MimePackageText().toUtf8());
    write(DesktopEntryPath(), DesktopEntryText().toUtf8());
    // At most ten files in all: the package, the entry, and two icons for each of the four sizes.
    for (int size : kIconSizes) {
        const QString folder = m_strDataHome + QStringLiteral("/icons/hicolor/%1x%1").arg(size);
        write(folder + QStringLiteral("/apps/") + kIconName + QStringLiteral(".png"),
              PngBytes(CAppIcons::ApplicationPixmap(size)));
        write(folder + QStringLiteral("/mimetypes/") + kMimeIconName + QStringLiteral(".png"),
              PngBytes(CAppIcons::DocumentPixmap(size)));
    }
    RefreshDatabases(written);
    return written;
}

// The desktop reads MIME types and desktop entries through caches; rebuild them in the
// background, where the tools exist.
void CShellRegistration::RefreshDatabases(const QStringList& written) const {
    // Each tool runs only when its own kind of file changed, and only on the folder that holds it.
    if (written.contains(MimePackagePath())) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // Detached: the start does not wait for the rebuild. Without the tool, the file is still
        // written but the cache is left as it is.
        if (!tool.isEmpty())
            QProcess::startDetached(tool, {m_strDataHome + QStringLiteral("/mime")});
    }
    if (written.contains(DesktopEntryPath())) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!tool.isEmpty())
            QProcess::startDetached(tool, {m_strDataHome + QStringLiteral("/applications")});
    }
}
