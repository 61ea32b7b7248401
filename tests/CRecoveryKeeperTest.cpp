// The recovery copy of unsaved changes: kept while the roster is modified, offered at the next
// interactive start when the run that wrote it has ended.
#include "app/CCommandLineInfo.h"
#include "app/CZelApp.h"
#include "doc/CRecoveryCopy.h"
#include "plan/PlanFile.h"
#include "plan/PlanJson.h"
#include "plan/StaffIds.h"
#include "platform/CProcessIdentity.h"

#include "RecordFixture.h"
#include "TestFiles.h"
#include "WindowTitle.h"

#include "plan/StaffIds.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// This is the start-up question about changes a previous run left unsaved. Each offer appends
// either the roster's path or the untitled title in full-width parentheses.
const char kQuestion[] = "前回、保存されずに終了した編集内容があります。復元しますか?";

// A roster of July 2006 with the given first staff name.
std::string RosterBytes(const char* name) {
    // In these tests the first staff name is what tells rosters and copies apart; the version and
    // date are the same for all of them.
    RosterRecord record = FilledRoster();
    record.version = 2;
    StoreFieldText(record.dateText, "07D6070A");
    SetStaffName(record, 1, name);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Copies the document's record as raw bytes so it can be compared directly with RosterBytes.
std::string DocumentBytes(CZelApp& app) {
    return std::string(reinterpret_cast<const char*>(&app.Document().m_record),
                       sizeof(RosterRecord));
}

// The identity of a process that was started and killed: its pid is dead.
CProcessIdentity KilledRun() {
    // A real process that has since ended gives an identity whose pid is dead. The process is
    // waited for, so it is reaped before its identity is used.
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    EXPECT_TRUE(sleeper.waitForStarted());
    const CProcessIdentity identity = CProcessIdentity::OfProcess(sleeper.processId());
    sleeper.kill();
    sleeper.waitForFinished();
    return identity;
}

// Only the minimum days off is set, so a recovered plan stands out from a default one.
RosterPlan PlanWithMinDaysOff(int days) {
    RosterPlan plan;
    plan.contract.minDaysOff.emplace().value = days;
    return plan;
}

class Recovery : public testing::Test {
protected:
    // Recovery copies go under this temporary state folder (see Folder), and the cleared settings
    // keep earlier tests from affecting start-up.
    void SetUp() override {
        m_previousState = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Path()));
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt").clear();
    }
    void TearDown() override {
        if (sleeper.state() != QProcess::NotRunning) {
            sleeper.kill();
            sleeper.waitForFinished();
        }
        qputenv("XDG_STATE_HOME", m_previousState);
    }

    QString Folder() const { return QString::fromStdString(state.Path()) + "/varomel/recovery"; }
    // Only .vkr files count as copies.
    QStringList CopiesOnDisk() const { return QDir(Folder()).entryList({"*.vkr"}, QDir::Files); }
    QString Roster(const char* name, const char* staff) const {
        WriteBytes(dir.File(name), RosterBytes(staff));
        return QString::fromStdString(dir.File(name));
    }
    // What a run left: the copy of roster (empty: untitled) holding staff as its first name.
    QString LeaveCopy(const CProcessIdentity& owner, const QString& roster, const char* staff,
                      qint64 ageSeconds = 60) const {
        // Builds a copy as the given run would leave it: named after the owner's Name, and with
        // its modification time set back by ageSeconds so that copies of different ages can be
        // ordered.
        CRecoveryCopy copy;
        copy.m_record = RosterBytes(staff);
        copy.m_strPlan = PlanToJson(PlanWithMinDaysOff(9));
        // Path and title are stored in the local 8-bit file-name encoding, not as QString text.
        copy.m_strPathName = QFile::encodeName(roster).toStdString();
        copy.m_strTitle = QFile::encodeName(QFileInfo(roster).fileName()).toStdString();
        copy.m_strOwner = owner.Name();
        const QDateTime written = QDateTime::currentDateTime().addSecs(-ageSeconds);
        copy.m_nWrittenAt = written.toSecsSinceEpoch();
        QDir().mkpath(Folder());
        const QString file = Folder() + "/" + QString::fromStdString(owner.Name()) + ".vkr";
        EXPECT_TRUE(copy.Write(QFile::encodeName(file).toStdString()));
        QFile(file).setFileTime(written, QFileDevice::FileModificationTime);
        return file;
    }
    // Changes both the record and the plan, so a copy that dropped either part would show it.
    // Setting the modified flag is what starts the keeper's timer.
    static void Change(CZelApp& app, char staffInitial) {
        app.Document().m_record.staff[0].name[0] = staffInitial;
        app.Document().m_plan.contract.minDaysOff.emplace().value = staffInitial;
        app.Document().SetModifiedFlag(TRUE);
    }

    TempDir state;
    TempDir dir;
    MessageRecorder messages;
    QProcess sleeper;

private:
    QByteArray m_previousState;
};

TEST_F(Recovery, CopyFollowsTheChangesAndGoesWhenTheRosterIsSavedOrUnmodified) {
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_TRUE(app.OpenDocumentFile(Roster("kept.vkt", "A")));
    const QTimer& timer = app.Recovery().WriteTimer();
    // Merely opening a roster starts no write.
    EXPECT_FALSE(timer.isActive());

    Change(app, 'X');
    // The first change arms the timer with an interval no longer than kQuietMs.
    EXPECT_TRUE(timer.isActive());
    EXPECT_LE(timer.interval(), CRecoveryKeeper::kQuietMs);
    EXPECT_TRUE(CopiesOnDisk().isEmpty()) << "no copy on every keystroke";
    app.Recovery().WriteCopy(); // what the timer does
    // Writing the copy stops the timer.
    EXPECT_FALSE(timer.isActive());
    // Exactly one copy exists, at the keeper's own CopyPath.
    ASSERT_EQ(CopiesOnDisk(), QStringList({QFileInfo(app.Recovery().CopyPath()).fileName()}));
    CRecoveryCopy copy;
    ASSERT_EQ(CRecoveryCopy::Read(QFile::encodeName(app.Recovery().CopyPath()).toStdString(), copy),
              CRecoveryCopy::ReadResult::Read);
    EXPECT_EQ(copy.m_record, DocumentBytes(app));
    EXPECT_EQ(copy.m_strPlan, PlanToJson(app.Document().m_plan));
    EXPECT_EQ(copy.m_strPathName, dir.File("kept.vkt"));
    EXPECT_EQ(copy.m_strTitle, "kept.vkt");
    EXPECT_EQ(copy.m_strOwner, CProcessIdentity::Current().Name());

    app.Document().SetModifiedFlag(FALSE); // undone back to what was saved
    // Clearing the modified flag removes the copy at once and stops the timer.
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
    EXPECT_FALSE(timer.isActive());

    Change(app, 'Y');
    app.Recovery().WriteCopy();
    EXPECT_EQ(CopiesOnDisk().size(), 1);
    // A successful save removes the copy as well.
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// Each case gives how long a change has waited unwritten, in ms, and the delay expected before the
// write.
struct Delay {
    qint64 pendingFor;
    int delay;
};

TEST_F(Recovery, SteadyEditsAreWrittenWithinTwoSecondsOfTheFirstUnwrittenChange) {
    // Worked values: a change pending 500 ms waits 1500 more, one pending 1200 ms waits 800, and
    // from 2000 ms on the write is due at once. A fresh change also waits 1500, not 2000.
    const Delay delays[] = {{0, 1500}, {500, 1500}, {1200, 800}, {1999, 1}, {2000, 0}, {9000, 0}};
    for (const Delay& d : delays)
        EXPECT_EQ(CRecoveryKeeper::DelayBeforeWrite(d.pendingFor), d.delay) << d.pendingFor;
}

TEST_F(Recovery, ClosingWithoutSavingRemovesTheCopyAndCancelKeepsIt) {
    auto app = std::make_unique<CZelApp>();
    ASSERT_TRUE(app->InitInstance(CCommandLineInfo()));
    Change(*app, 'X');
    app->Recovery().WriteCopy();
    // Cancel keeps the window open and the copy on disk. No lets the window close, and the copy is
    // gone once the app object is destroyed.
    messages.Answer(IDCANCEL);
    EXPECT_FALSE(app->MainFrame()->close());
    EXPECT_EQ(CopiesOnDisk().size(), 1);
    messages.Answer(IDNO);
    EXPECT_TRUE(app->MainFrame()->close());
    app.reset(); // the program's normal end
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

TEST_F(Recovery, KilledRunsChangesComeBackUnderTheirOwnNameAndSaveThere) {
    const QString roster = Roster("勤務.vkt", "saved");
    // The copy belongs to a run whose process is dead, so the next start offers it.
    const QString left = LeaveCopy(KilledRun(), roster, "unsaved");
    CZelApp app;
    // The answer is queued before InitInstance because the question comes during start-up.
    messages.Answer(IDYES);
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              std::string(kQuestion) + "\n（" + dir.File("勤務.vkt") + "）");
    EXPECT_EQ(messages.Messages()[0].type, MB_YESNO | MB_ICONQUESTION);

    EXPECT_EQ(DocumentBytes(app), RosterBytes("unsaved"));
    // The plan of the copy, with the staff ids its named rows get as it opens.
    RosterPlan recovered = PlanWithMinDaysOff(9);
    // The expected plan gets the staff ids that opening assigns to named rows.
    MakeStaffIds(app.Document().m_record, recovered);
    EXPECT_EQ(app.Document().m_plan, recovered);
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(app.Document().GetPathName(), dir.File("勤務.vkt"));
    // The asterisk after the name marks the recovered changes as unsaved.
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "勤務.vkt* - Varomel");
    EXPECT_EQ(ReadBytes(dir.File("勤務.vkt")), RosterBytes("saved")) << "nothing saved unasked";
    // The left copy is removed once it has been taken over, and this run keeps its own copy at its
    // own CopyPath.
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(app.Recovery().CopyPath())) << "this run keeps the changes safe";

    // Saving writes the roster and its .vkp plan beside it, then removes every copy.
    ASSERT_TRUE(app.OnFileSave());
    EXPECT_EQ(ReadBytes(dir.File("勤務.vkt")), RosterBytes("unsaved"));
    RosterPlan saved;
    std::string error;
    EXPECT_EQ(ReadPlanFile(dir.File("勤務.vkp"), saved, error), PlanFileState::Read) << error;
    EXPECT_EQ(saved, recovered);
    EXPECT_TRUE(CopiesOnDisk().isEmpty());
}

// A copy is only a file in a folder: one that names a file other than a roster must not save
// over it.
TEST_F(Recovery, ACopyNamingAFileThatIsNoRosterComesBackUntitled) {
    // The named file is a short text file, not a roster. The copy comes back untitled, and the
    // text file stays byte for byte as it was.
    WriteBytes(dir.File("notes.txt"), "seventeen bytes!\n");
    LeaveCopy(KilledRun(), QString::fromStdString(dir.File("notes.txt")), "unsaved");
    CZelApp app;
    messages.Answer(IDYES);
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, std::string(kQuestion) + "\n（無題）");
    EXPECT_EQ(DocumentBytes(app), RosterBytes("unsaved"));
    EXPECT_EQ(app.Document().GetPathName(), "");
    EXPECT_EQ(ReadBytes(dir.File("notes.txt")), "seventeen bytes!\n");
}

// Links in the recovery folder, or in its place, lead nowhere: no other file is written and no
// other folder's mode changes.
TEST_F(Recovery, LinksInAndForTheFolderAreNotFollowed) {
    WriteBytes(dir.File("victim.txt"), "victim's");
    {
        CZelApp app;
        ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
        QDir().mkpath(Folder());
        // A link sits at the copy's own path and points at another file. Writing must replace the
        // link with a regular file instead of writing through it.
        ASSERT_TRUE(
            QFile::link(QString::fromStdString(dir.File("victim.txt")), app.Recovery().CopyPath()));
        Change(app, 'L');
        app.Recovery().WriteCopy();
        EXPECT_EQ(ReadBytes(dir.File("victim.txt")), "victim's");
        EXPECT_FALSE(QFileInfo(app.Recovery().CopyPath()).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(app.Recovery().CopyPath()));
        // Clearing the flag removes the copy, as the first test shows.
        app.Document().SetModifiedFlag(FALSE);
    }
    ASSERT_TRUE(QDir(Folder()).removeRecursively());
    const std::string elsewhere = dir.File("elsewhere");
    ::mkdir(elsewhere.c_str(), 0755);
    // The recovery folder itself is now a link to a folder with mode 0755. After a write, that
    // folder must keep its mode and stay empty.
    ASSERT_TRUE(QFile::link(QString::fromStdString(elsewhere), Folder()));
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    Change(app, 'F');
    app.Recovery().WriteCopy();
    struct stat info {};
    ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
    // Masking with 07777 compares only the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    EXPECT_TRUE(QDir(QString::fromStdString(elsewhere)).isEmpty());
    app.Document().SetModifiedFlag(FALSE);
}

// Answering No deletes the copy and starts with an unmodified untitled roster.
TEST_F(Recovery, NoRemovesTheCopyAndStartsWithANewRoster) {
    const QString left = LeaveCopy(KilledRun(), "", "unsaved");
    CZelApp app;
    messages.Answer(IDNO);
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, std::string(kQuestion) + "\n（無題）");
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "無題 - Varomel");
}

TEST_F(Recovery, CopiesOfLiveRunsAreLeftAlone) {
    sleeper.start("sleep", {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());
    // One copy belongs to a live process and another to a different host. Neither is offered, and
    // both stay on disk.
    const QString others = LeaveCopy(CProcessIdentity::OfProcess(sleeper.processId()), "", "live");
    CProcessIdentity elsewhere = KilledRun();
    elsewhere.m_strHost += "-other-machine";
    const QString remote = LeaveCopy(elsewhere, "", "remote");
    CZelApp app;
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(QFile::exists(others));
    EXPECT_TRUE(QFile::exists(remote));
}

struct DamagedCopy {
    const char* what;
    std::string bytes;
};

TEST_F(Recovery, DamagedCopyIsReportedAndRemovedNeverOpened) {
    CRecoveryCopy whole;
    whole.m_record = RosterBytes("damaged");
    const std::string good = whole.Encode();
    std::string badChecksum = good;
    badChecksum[100] ^= 0x20;
    // The damage is applied to a real encoding: half of it, a flipped bit, a replaced magic, or
    // nothing at all.
    const DamagedCopy cases[] = {
        {"short", good.substr(0, good.size() / 2)},
        {"bad checksum", badChecksum},
        {"wrong magic", "NOTACOPY" + good.substr(8)},
        {"empty", ""},
    };
    for (const DamagedCopy& c : cases) {
        // A good copy is written first so the file has a real owner name and age; its bytes are
        // then overwritten with the damaged ones.
        const QString file = LeaveCopy(KilledRun(), "", "x");
        WriteBytes(QFile::encodeName(file).toStdString(), c.bytes);
        // Each pass starts a new app, so the recorded messages are cleared per pass.
        messages.Clear();
        CZelApp app;
        ASSERT_TRUE(app.InitInstance(CCommandLineInfo())) << c.what;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.what;
        // Each damaged copy brings one warning with an OK button and is deleted, and the document
        // stays empty.
        EXPECT_NE(messages.Messages()[0].text.find("壊れているため、復元できません。"),
                  std::string::npos)
            << messages.Messages()[0].text;
        EXPECT_EQ(messages.Messages()[0].type, MB_OK | MB_ICONEXCLAMATION) << c.what;
        EXPECT_FALSE(QFile::exists(file)) << c.what;
        EXPECT_FALSE(app.Document().IsModified()) << c.what;
        EXPECT_EQ(app.Document().m_record.staff[0].name[0], '\0') << c.what;
    }
}

TEST_F(Recovery, SeveralCopiesAreOfferedNewestFirstEachThroughTheSaveQuestion) {
    // Copies are offered newest first by written time: new.vkt, written 60 s ago, comes before
    // old.vkt, written 3600 s ago. Taking the older one while the newer one is open and modified
    // brings the save question.
    const QString older = LeaveCopy(KilledRun(), Roster("old.vkt", "o"), "older", 3600);
    const QString newer = LeaveCopy(KilledRun(), Roster("new.vkt", "n"), "newer", 60);
    CZelApp app;
    messages.Answer(IDYES);    // the newer
    messages.Answer(IDYES);    // the older
    messages.Answer(IDCANCEL); // "new.vkt への変更を保存しますか?"
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].text,
              std::string(kQuestion) + "\n（" + dir.File("new.vkt") + "）");
    EXPECT_EQ(messages.Messages()[1].text,
              std::string(kQuestion) + "\n（" + dir.File("old.vkt") + "）");
    EXPECT_EQ(messages.Messages()[2].text, "new.vkt への変更を保存しますか?");
    // Cancel keeps the newer roster on screen and the older copy for the next start.
    EXPECT_EQ(DocumentBytes(app), RosterBytes("newer"));
    EXPECT_FALSE(QFile::exists(newer));
    EXPECT_TRUE(QFile::exists(older));
}

TEST_F(Recovery, FileOnTheCommandLineOpensAfterTheRecoveredChangesAreAskedAbout) {
    LeaveCopy(KilledRun(), "", "unsaved");
    const QString named = Roster("named.vkt", "named");
    CZelApp app;
    messages.Answer(IDYES);
    messages.Answer(IDNO);
    // The recovery question comes first. Opening the named file then asks to save the recovered
    // untitled changes, and No discards them so the named roster opens.
    ASSERT_TRUE(app.InitInstance(CCommandLineInfo::Parse({named})));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, std::string(kQuestion) + "\n（無題）");
    EXPECT_EQ(messages.Messages()[1].text, "無題 への変更を保存しますか?");
    EXPECT_EQ(ShownTitle(*app.MainFrame()), "named.vkt - Varomel");
    EXPECT_EQ(DocumentBytes(app), RosterBytes("named"));
}

TEST_F(Recovery, HeadlessRunsOfferNothingAndKeepNoCopy) {
    const QString left = LeaveCopy(KilledRun(), "", "unsaved");
    const QString roster = Roster("print.vkt", "p");
    CZelApp app;
    // With --pdf the run has no window: InitInstance returns false with exit code 0, nothing is
    // offered, the old copy stays, and a change does not start the write timer.
    EXPECT_FALSE(app.InitInstance(
        CCommandLineInfo::Parse({"--pdf", QString::fromStdString(dir.File("out.pdf")), roster})));
    EXPECT_EQ(app.ExitCode(), 0);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(QFile::exists(left));
    Change(app, 'X');
    EXPECT_FALSE(app.Recovery().WriteTimer().isActive());
}

} // namespace
