// Where the atomic writer refuses to write: files of another kind, links the kernel would not
// follow, links that lead nowhere.
#include "TestFiles.h"

#include "platform/CDiskFile.h"
#include "platform/FileErrorText.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool WriteKind(const std::string& path, FileKind kind, const std::string& bytes, int& error) {
    CDiskFile file;
    const bool written =
        file.OpenForWriting(path, kind) && file.Write(bytes.data(), bytes.size()) && file.Commit();
    error = file.Error();
    return written;
}

TEST(CDiskFile, RostersAndPlansAreReplacedOnlyByTheirOwnKind) {
    struct Case {
        const char* existing;
        FileKind kind;
        bool replaced;
    };
    const Case cases[] = {
        {"a.vkt", FileKind::Roster, true},    {"a.vkt", FileKind::Other, false},
        {"a.vkt", FileKind::Plan, false},     {"b.VKT", FileKind::Other, false},
        {"a.vkp", FileKind::Plan, true},      {"a.vkp", FileKind::Other, false},
        {"a.vkp", FileKind::Roster, false},   {"a.csv", FileKind::Other, true},
        {"a.vkp.bak", FileKind::Other, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File(c.existing);
        WriteBytes(path, "old");
        int error = 0;
        EXPECT_EQ(WriteKind(path, c.kind, "new", error), c.replaced) << c.existing;
        EXPECT_EQ(ReadBytes(path), c.replaced ? "new" : "old") << c.existing;
        if (!c.replaced) {
            EXPECT_EQ(error, kOtherKind) << c.existing;
        }
    }
    // A new roster name may be written by anything; only what is there is protected.
    TempDir dir;
    int error = 0;
    EXPECT_TRUE(WriteKind(dir.File("new.vkt"), FileKind::Other, "csv", error));
    // Through a link, the file it leads to decides.
    WriteBytes(dir.File("ward.vkt"), "roster");
    ASSERT_EQ(::symlink("ward.vkt", dir.File("ward.csv").c_str()), 0);
    EXPECT_FALSE(CDiskFile::WriteWhole(dir.File("ward.csv"), "csv", error));
    EXPECT_EQ(error, kOtherKind);
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), "roster");
}

TEST(CDiskFile, ALinkThatLeadsNowhereIsNotCreatedThrough) {
    TempDir dir;
    ASSERT_EQ(::symlink("missing/new.csv", dir.File("dangling.csv").c_str()), 0);
    ASSERT_EQ(::symlink("new.csv", dir.File("planted.csv").c_str()), 0);
    for (const char* name : {"dangling.csv", "planted.csv"}) {
        int error = 0;
        EXPECT_FALSE(CDiskFile::WriteWhole(dir.File(name), "csv", error)) << name;
        EXPECT_EQ(error, kDanglingLink) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File(name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.csv")));
}

// The link is made by another user, in a child that gives up root.
bool SymlinkAsNobody(const std::string& target, const std::string& link) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(::symlink(target.c_str(), link.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// In a sticky, world-writable folder (/tmp) a link planted by another user must not lead the
// program to the victim's files, as the kernel's fs.protected_symlinks would refuse it; the
// user's own links there, and links of the folder's owner, are followed as the kernel does.
TEST(CDiskFile, ALinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to plant a link as another user";
    TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::string shared = dir.File("shared");
    ::mkdir(shared.c_str(), 0777);
    ::chmod(shared.c_str(), 01777);
    const std::string victim = dir.File("victim.csv");
    WriteBytes(victim, "victim's");
    ASSERT_TRUE(SymlinkAsNobody(victim, shared + "/export.csv"));
    ASSERT_TRUE(SymlinkAsNobody(dir.File("created.csv"), shared + "/new.csv"));
    ASSERT_EQ(::symlink(victim.c_str(), (shared + "/own.csv").c_str()), 0);
    // A folder planted the same way: a calendar export would write into the victim's folder.
    ASSERT_TRUE(SymlinkAsNobody(dir.Path(), shared + "/calendars"));

    for (const char* planted : {"/export.csv", "/new.csv", "/calendars/01.ics"}) {
        int error = 0;
        EXPECT_FALSE(CDiskFile::WriteWhole(shared + planted, "export", error)) << planted;
        EXPECT_EQ(error, kUntrustedLink) << planted;
    }
    EXPECT_EQ(ReadBytes(victim), "victim's");
    EXPECT_FALSE(std::filesystem::exists(dir.File("created.csv")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("01.ics")));

    int error = 0;
    EXPECT_TRUE(CDiskFile::WriteWhole(shared + "/own.csv", "export", error)) << error;
    EXPECT_EQ(ReadBytes(victim), "export");
    // Outside a shared folder the kernel follows anybody's link, and so does the program.
    ::chmod(shared.c_str(), 0777);
    EXPECT_TRUE(CDiskFile::WriteWhole(shared + "/export.csv", "again", error)) << error;
    EXPECT_EQ(ReadBytes(victim), "again");
}

TEST(CDiskFile, SameFileSeesThroughLinksAndHardLinks) {
    TempDir dir;
    WriteBytes(dir.File("a.vkt"), "roster");
    WriteBytes(dir.File("b.vkt"), "roster");
    ASSERT_EQ(::symlink("a.vkt", dir.File("soft").c_str()), 0);
    ASSERT_EQ(::link(dir.File("a.vkt").c_str(), dir.File("hard").c_str()), 0);
    EXPECT_TRUE(CDiskFile::SameFile(dir.File("a.vkt"), dir.File("a.vkt")));
    EXPECT_TRUE(CDiskFile::SameFile(dir.File("soft"), dir.File("a.vkt")));
    EXPECT_TRUE(CDiskFile::SameFile(dir.File("hard"), dir.File("soft")));
    EXPECT_FALSE(CDiskFile::SameFile(dir.File("b.vkt"), dir.File("a.vkt")));
    EXPECT_FALSE(CDiskFile::SameFile(dir.File("missing"), dir.File("missing")));
}

} // namespace
