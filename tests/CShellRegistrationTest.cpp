/*
 * CShellRegistration takes a data home folder and a program path, and writes under that folder a
 * MIME package for the *.vkt type, a desktop entry that starts the program on a file, and two 48
 * by 48 icons. Register returns the paths it wrote, so an empty list means every file already
 * matched. A single stale file is rewritten alone. DesktopEntryText is checked for how it quotes
 * unusual program paths, and a folder that cannot be made must not stop the other files.
 */
#include "app/CShellRegistration.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives an empty string when the file cannot be opened, so a missing file fails the contains
// checks instead of stopping the test.
QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(CShellRegistration, WritesTypeEntryAndIconsOnceAndRepairsStaleFiles) {
    QTemporaryDir dataHome;
    // The space in the program path is what forces the quoted Exec line checked below.
    const CShellRegistration registration(dataHome.path(), "/opt/my tools/vkt");

    const QStringList written = registration.Register();
    EXPECT_TRUE(written.contains(registration.MimePackagePath()));
    EXPECT_TRUE(written.contains(registration.DesktopEntryPath()));

    const QString mime = ReadText(registration.MimePackagePath());
    EXPECT_TRUE(mime.contains("type=\"application/x-vkt\""));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vkt\"/>"));
    EXPECT_TRUE(mime.contains("<comment>Varomel ﾌｧｲﾙ</comment>"));

    const QString desktop = ReadText(registration.DesktopEntryPath());
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/my tools/vkt\" %f\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-vkt;\n"));
    EXPECT_TRUE(desktop.startsWith("[Desktop Entry]\n"));

    for (const char* icon : {"/icons/hicolor/48x48/apps/varomel.png",
                             "/icons/hicolor/48x48/mimetypes/application-x-vkt.png"}) {
        // QImage loads the file when it is constructed; a missing or unreadable icon leaves a null
        // image, whose size is not 48 by 48.
        const QImage image(dataHome.path() + icon);
        EXPECT_EQ(image.size(), QSize(48, 48)) << icon;
    }

    // A second Register over files it has just written must find each one current.
    EXPECT_TRUE(registration.Register().isEmpty()) << "an up-to-date registration writes nothing";

    // Replacing the entry with an older Exec line makes it differ from DesktopEntryText, so the
    // next Register must return that path alone and write the current text back.
    QFile stale(registration.DesktopEntryPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("[Desktop Entry]\nExec=/old/vkt %f\n");
    stale.close();
    EXPECT_EQ(registration.Register(), QStringList({registration.DesktopEntryPath()}));
    EXPECT_EQ(ReadText(registration.DesktopEntryPath()), registration.DesktopEntryText());
}

struct ExecCase {
    const char* executable;
    const char* execLine;
};

// Exec is a quoted argument inside a key file value: both escapings apply, the key file's last.
TEST(CShellRegistration, ExecQuotesTheProgramPathForDesktopEntries) {
    // Worked case: the backslash in back\slash becomes two under the argument's quoting, and the
    // key file doubles each of those, giving four. $, ` and " each gain one backslash, which the
    // key file then doubles. % is doubled as a literal percent sign in a desktop entry's Exec
    // line.
    const ExecCase cases[] = {
        {"/opt/my tools/vkt", R"(Exec="/opt/my tools/vkt" %f)"},
        {"/opt/$HOME/vkt", R"(Exec="/opt/\\$HOME/vkt" %f)"},
        {"/opt/`id`/vkt", R"(Exec="/opt/\\`id\\`/vkt" %f)"},
        {"/opt/100%/vkt", R"(Exec="/opt/100%%/vkt" %f)"},
        {R"(/opt/say "hi"/vkt)", R"(Exec="/opt/say \\"hi\\"/vkt" %f)"},
        {R"(/opt/back\slash/vkt)", R"(Exec="/opt/back\\\\slash/vkt" %f)"},
    };
    for (const ExecCase& c : cases) {
        // Only DesktopEntryText is asked for here; Register is never called, so the folder path is
        // never used.
        const QString text = CShellRegistration("/tmp/unused", c.executable).DesktopEntryText();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.execLine) + "\n")) << c.executable << "\n"
                                                                         << text.toStdString();
    }
}

TEST(CShellRegistration, UnwritableFolderDoesNotFailTheStart) {
    QTemporaryDir dataHome;
    // A plain file named mime blocks the MIME package's folder, so Register must still return,
    // leave that path out and write the desktop entry in its own folder.
    QFile blocker(dataHome.path() + "/mime");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const CShellRegistration registration(dataHome.path(), "/usr/bin/vkt");
    const QStringList written = registration.Register();
    EXPECT_FALSE(written.contains(registration.MimePackagePath()));
    EXPECT_TRUE(written.contains(registration.DesktopEntryPath()));
}

} // namespace
