// A second start of the real program hands its file to the editor served here, or opens a
// window of its own when that editor cannot answer.
#include "app/CInstanceChannel.h"
#include "app/CCommandLineInfo.h"
#include "app/CZelApp.h"
#include "doc/RosterRecord.h"

#include "ProgramRun.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Polls the condition and pumps this process's event loop in slices of up to 20 ms, so the
// listening channel and the app in this test process can react while the child runs. Returns false
// once the deadline passes with the condition still false; the default deadline is one minute.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Without this, no socket traffic or posted work in this process would be handled during
        // the wait, and a handed-over file could never arrive.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class SecondStart : public testing::Test {
protected:
    void SetUp() override {
        // The roster is a zero-filled buffer exactly the size of a RosterRecord, so the child
        // finds a file of record length; only the version byte is set.
        std::string roster(sizeof(RosterRecord), '\0');
        roster[0] = 2; // the version this program writes
        WriteBytes(dir.File("handed.vkt"), roster);
        // With the isolated environment, the child looks for the server under the same runtime
        // folder that ServerPath uses, and its desktop file lands in the data folder that
        // ChildOpenedAWindow checks.
        child.setProcessEnvironment(home.Environment());
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The relative argument "handed.vkt" resolves against this folder, which holds the roster
        // written above.
        child.setWorkingDirectory(QString::fromStdString(dir.Path()));
    }
    void TearDown() override {
        // A child still running, for example one that opened its own window, is killed and reaped
        // so it does not outlive the test.
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished();
        }
    }

    // Both sides use this path: the test's channel listens on it and the child connects to it.
    QString ServerPath() const {
        return CInstanceChannel::ServerPathIn(home.Folder("XDG_RUNTIME_DIR"));
    }
    void StartProgram(const QStringList& arguments) {
        child.start(ProgramPath(), arguments);
        ASSERT_TRUE(child.waitForStarted());
    }
    bool ChildEnded() const { return child.state() == QProcess::NotRunning; }
    // Only an editor that shows a window of its own registers the file type.
    bool ChildOpenedAWindow() const {
        return QFile::exists(home.Folder("XDG_DATA_HOME") + "/applications/varomel.desktop");
    }

    TempDir dir;
    IsolatedHome home;
    MessageRecorder messages;
    QProcess child;
};

TEST_F(SecondStart, HandsTheFileToTheRunningEditorWhichAsksAboutItsChangesFirst) {
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    // Together with the queued IDNO answer, the modified flag makes the editor ask about its
    // untitled changes before it loads the handed file. Answering No discards those changes.
    app.Document().SetModifiedFlag(TRUE);
    messages.Answer(IDNO);
    CInstanceChannel channel(ServerPath());
    // The callback runs in this process when the child hands over a path, and AcceptHandedOverFile
    // decides whether the editor takes it.
    ASSERT_TRUE(
        channel.Listen([&app](const QString& path) { return app.AcceptHandedOverFile(path); }));

    StartProgram({"handed.vkt"}); // relative to the second start's folder
    // The child ending by itself with code 0 and without registering the file type shows that it
    // handed the file off instead of opening a window.
    ASSERT_TRUE(WaitUntil([this] { return ChildEnded(); }));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(ChildOpenedAWindow());

    // The editor loads the file after the child has exited, hence the second wait of up to 5 s.
    // The absolute path checked next shows where the relative name was resolved.
    ASSERT_TRUE(WaitUntil([&app] { return app.Document().GetTitle() == "handed.vkt"; }, 5000));
    EXPECT_EQ(app.Document().GetPathName(), dir.File("handed.vkt"));
    // Exactly one message box is expected: the save question that names the untitled roster.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "無題 への変更を保存しますか?");
    EXPECT_TRUE(app.MainFrame()->isVisible());
}

// A second start on the roster the editor has open shows that editor as it is: no second
// window, no save question, no reload over its unsaved changes.
TEST_F(SecondStart, ASecondStartOnTheOpenRosterShowsTheEditorAsItIs) {
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_TRUE(app.OpenDocumentFile(QString::fromStdString(dir.File("handed.vkt"))));
    // Changing the first letter of the first staff name makes any reload visible, because the
    // letter would revert.
    app.Document().m_record.staff[0].name[0] = 'U';
    app.Document().SetModifiedFlag(TRUE);
    // Minimising lets the test see the editor being brought forward: the wait below ends once the
    // frame is no longer minimised.
    app.MainFrame()->showMinimized();
    CInstanceChannel channel(ServerPath());
    ASSERT_TRUE(
        channel.Listen([&app](const QString& path) { return app.AcceptHandedOverFile(path); }));

    StartProgram({"handed.vkt"});
    ASSERT_TRUE(WaitUntil([this] { return ChildEnded(); }));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(ChildOpenedAWindow());
    ASSERT_TRUE(WaitUntil([&app] { return !app.MainFrame()->isMinimized(); }, 5000));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(app.Document().m_record.staff[0].name[0], 'U');
    EXPECT_TRUE(app.Document().IsModified());
}

TEST_F(SecondStart, EditorInADialogLeavesTheFileToASecondWindow) {
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    CInstanceChannel channel(ServerPath());
    ASSERT_TRUE(
        channel.Listen([&app](const QString& path) { return app.AcceptHandedOverFile(path); }));
    // A modal dialog makes the editor busy. The channel is expected to decline the handoff, so the
    // child opens its own window and the editor's roster stays untouched.
    QDialog dialog(app.MainFrame());
    dialog.setModal(true);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    StartProgram({"handed.vkt"});
    // The wait ends on whichever outcome comes first. The next two checks then require that the
    // child is still running and has registered the file type.
    EXPECT_TRUE(WaitUntil([this] { return ChildOpenedAWindow() || ChildEnded(); }));
    EXPECT_FALSE(ChildEnded());
    EXPECT_TRUE(ChildOpenedAWindow());
    // Posted work is delivered first, so a file that was wrongly accepted would already show in
    // the title when it is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(app.Document().GetTitle(), "") << "the busy editor kept its roster";
}

// One case per way the child can go unanswered: nothing listening on the path, or a listener that
// never replies.
struct SilentServer {
    const char* what;
    bool listens;
};

TEST_F(SecondStart, WithoutAnAnswerInTimeTheSecondStartOpensItsOwnWindow) {
    // A server that accepts and never answers stands for an editor stuck in a long task.
    const SilentServer cases[] = {{"no editor running", false},
                                  {"editor that never answers", true}};
    for (const SilentServer& c : cases) {
        // The server is destroyed at the end of each pass, which frees the path for the next pass.
        QLocalServer stuck;
        if (c.listens) {
            ASSERT_TRUE(stuck.listen(ServerPath()));
        }
        // The desktop file is removed before each start so the check sees only this child's
        // window.
        QFile::remove(home.Folder("XDG_DATA_HOME") + "/applications/varomel.desktop");
        StartProgram({"handed.vkt"});
        EXPECT_TRUE(WaitUntil([this] { return ChildOpenedAWindow() || ChildEnded(); })) << c.what;
        EXPECT_FALSE(ChildEnded()) << c.what;
        EXPECT_TRUE(ChildOpenedAWindow()) << c.what;
        // Killed and reaped so the next pass starts without a running child.
        child.kill();
        child.waitForFinished();
    }
}

TEST_F(SecondStart, HeadlessFormsNeverHandOff) {
    int handedOver = 0;
    CInstanceChannel channel(ServerPath());
    // The callback counts every handoff. A count of zero after the child ends shows that the PDF
    // run never handed its file over.
    ASSERT_TRUE(channel.Listen([&handedOver](const QString&) { return ++handedOver > 0; }));
    // The --pdf form with an output name runs without a window and writes out.pdf into the child's
    // working folder.
    StartProgram({"--pdf", "out.pdf", "handed.vkt"});
    ASSERT_TRUE(WaitUntil([this] { return ChildEnded(); }));
    // A last round of events lets any pending connection reach the callback before the count is
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(handedOver, 0);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File("out.pdf"))));
}

// A socket file whose editor crashed: bound, never listened on.
void LeaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The path is copied without a terminating zero; the zero-initialised address supplies it.
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

TEST_F(SecondStart, StaleSocketIsTakenOverAndALiveOneIsLeftAlone) {
    LeaveStaleSocket(ServerPath());
    ASSERT_TRUE(QFile::exists(ServerPath()));
    // The first channel must succeed although the stale socket file is there. The second must fail
    // while the first is live, and the socket file must stay in place.
    CInstanceChannel first(ServerPath());
    EXPECT_TRUE(first.Listen([](const QString&) { return true; }));
    CInstanceChannel second(ServerPath());
    EXPECT_FALSE(second.Listen([](const QString&) { return true; }));
    EXPECT_TRUE(QFile::exists(ServerPath()));
}

} // namespace
