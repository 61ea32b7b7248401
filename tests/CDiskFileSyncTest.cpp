// A save is durable only once the folder holding the renamed file is synced: watched with
// strace on the real program, whose --example form saves through the same atomic writer.
#include "ProgramRun.h"
#include "TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(CDiskFileSync, SaveSyncsTheFolderAfterTheRename) {
    // The test is skipped when no strace can be found on PATH.
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "needs strace (scripts/install-deps.sh --tests)";
    TempDir dir;
    const QString folder = QString::fromStdString(dir.Path());
    const QString roster = folder + "/saved.vkt";
    const QString log = folder + "/calls.txt";
    QProcess traced;
    traced.setProcessChannelMode(QProcess::ForwardedChannels);
    // strace follows forked children and threads with -f, drops its own attach and exit notes with
    // -qq, traces only renames, opens and fsyncs, and writes the trace to the log file rather than
    // to the forwarded channels.
    traced.start(strace, {"-f", "-qq", "-e", "trace=rename,renameat,renameat2,openat,fsync", "-o",
                          log, ProgramPath(), "--example", roster});
    ASSERT_TRUE(traced.waitForFinished(60000));
    ASSERT_EQ(traced.exitCode(), 0);

    QFile calls(log);
    ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(calls.readAll());
    // The first rename-family call naming the roster path; the later searches start from it, so an
    // open or sync done before the rename does not count.
    const qsizetype rename =
        text.indexOf(QRegularExpression("rename\\w*\\(.*\"" + QRegularExpression::escape(roster)));
    ASSERT_GE(rename, 0) << text.toStdString();
    // The captured number is the descriptor that openat returned for the folder.
    const QRegularExpressionMatch opened =
        QRegularExpression("openat\\(AT_FDCWD, \"" + QRegularExpression::escape(folder) +
                           "\", [^)]*O_DIRECTORY[^)]*\\) = (\\d+)")
            .match(text, rename);
    ASSERT_TRUE(opened.hasMatch()) << "the folder is not opened after the rename\n"
                                   << text.mid(rename).toStdString();
    // The fsync must use that same descriptor, succeed, and come after the open.
    const QRegularExpression synced("fsync\\(" + opened.captured(1) + "\\)\\s*= 0");
    EXPECT_TRUE(synced.match(text, opened.capturedEnd()).hasMatch())
        << text.mid(rename).toStdString();
}

} // namespace
