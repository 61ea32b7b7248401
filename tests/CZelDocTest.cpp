/*
 * Tests the roster document's binary record and its file handling: the record layout and its text
 * fields, new, open and save round trips, version warnings, refusals for wrong sizes and unusable
 * paths, permission cases run in a child without root, saves through symbolic links, a full disk,
 * the plan file kept beside each roster, and one undo history for record and plan. Most tests use
 * the CZelDocFiles fixture, whose TempDir holds every file and whose MessageRecorder captures each
 * message box the document shows and can answer its questions with a preset button.
 * FilledRecordBytes builds files byte by byte, so a dropped or shifted byte changes every
 * comparison.
 */
#include "doc/CZelDoc.h"
#include "plan/PlanFile.h"
#include "plan/PlanJson.h"

#include "TestFiles.h"

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One record is a whole roster file: the open tests treat every other length as not a roster.
constexpr std::size_t kSize = sizeof(RosterRecord);

// Expected text after the path line when a file's length is not one record; kReadMessage is
// compared with no path line in front of it, since the short-read test calls Serialize directly.
const char kSizeMessage[] = "read file size err\n勤務表ファイルでない。または、ファイル版数が異なっています。";
const char kReadMessage[] = "read file read err\nファイル読み込みに失敗しました。";

// Copies the record's raw bytes, padding included, so comparisons cover every byte a save writes
// and an open fills.
std::string RecordBytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A record with something in every area, reserved bytes included.
std::string FilledRecordBytes(std::uint16_t version = 2) {
    // Byte i holds (i * 7 + 3) % 251, so neighbouring bytes differ and the pattern does not repeat
    // within 251 bytes: byte 0 is 3, byte 1 is 10, byte 36 wraps round to 4.
    std::string bytes(kSize, '\0');
    for (std::size_t i = 0; i < kSize; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 251);
    // The version then overwrites the first two bytes in host byte order; the default 2 opens
    // without a version message.
    std::memcpy(bytes.data(), &version, sizeof version);
    return bytes;
}

TEST(RosterRecord, FieldsLieAtTheirFileOffsets) {
    RosterRecord record{};
    const auto* base = reinterpret_cast<const char*>(&record);
    // Byte distance of a field from the record's start.
    auto offset = [base](const void* field) { return static_cast<const char*>(field) - base; };
    // Staff row r at 12 + 422 (r - 1); day d at row offset 11 + 5 (d - 1).
    EXPECT_EQ(offset(record.staff[4].name), 12 + 422 * 4);
    // Row 5 starts at 12 + 422 * 4 = 1700 and its tenth day code lies at 1700 + 11 + 45 = 1756, so
    // each row opens with an 11-byte name followed by 5-byte day codes.
    EXPECT_EQ(offset(record.staff[4].dayCode[9]), 12 + 422 * 4 + 11 + 5 * 9);
    // The last reserved byte of row 80 lies one before 12 + 422 * 80 = 33772, where the staff rows
    // end.
    EXPECT_EQ(offset(&record.staff[79].reserved[254]), 12 + 422 * 80 - 1);
    // Duty entry i of a column of width w at c + w (i - 1).
    EXPECT_EQ(offset(record.duty.name[2]), 34172 + 21 * 2);
    // Print page 80 sits at 39212 + 5 * 79 = 39607.
    EXPECT_EQ(offset(record.duty.printPage[79]), 39212 + 5 * 79);
    EXPECT_EQ(offset(&record.duty.underline[79]), 39691);
    EXPECT_EQ(offset(&record.reserved[1927]), 41659);
}

TEST(RosterRecord, StoreFieldTextCutsOnAWholeCharacterAndClearsTheRest) {
    RosterRecord record{};
    // Filling the name with x first lets the test see that the bytes after the kept text are
    // cleared, not left as they were.
    std::memset(record.staff[0].name, 'x', sizeof record.staff[0].name);
    // 12 bytes offered for a 10-byte name: "山田太郎" plus "ab"; the fifth character does not fit.
    const std::string stored =
        StoreFieldText(record.staff[0].name, "\x8E\x52\x93\x63\x91\xBE\x98\x59\x61\x62\x63");
    // The returned text is exactly what was kept, FieldText reads the same bytes back, and
    // name[10] is the field's terminator.
    EXPECT_EQ(stored, "\x8E\x52\x93\x63\x91\xBE\x98\x59\x61\x62");
    EXPECT_EQ(FieldText(record.staff[0].name), stored);
    EXPECT_EQ(record.staff[0].name[10], '\0');
    EXPECT_EQ(record.staff[0].dayCode[0][0], '\0') << "wrote beyond the field";

    // A 5-byte day code keeps at most four bytes; of the five offered, the fourth would be only
    // half of a two-byte character, so three are kept.
    EXPECT_EQ(StoreFieldText(record.staff[0].dayCode[0], "a\x93\xFA\x8B\xCE"), "a\x93\xFA");
    // The text ends at its first null, so cd is never stored.
    EXPECT_EQ(StoreFieldText(record.staff[0].dayCode[1], "ab\0cd"), "ab");
}

TEST(CZelDoc, NewRosterIsZeroWithVersion2) {
    CZelDoc doc;
    std::string expected(kSize, '\0');
    // The version field comes first in the record: on a little-endian host a fresh record is byte
    // 0 set to 2 and every other byte zero.
    expected[0] = 2;
    EXPECT_EQ(RecordBytes(doc.m_record), expected);

    // Dirtying every byte and the modified flag shows that OnNewDocument resets both and leaves
    // the title empty.
    std::memset(&doc.m_record, 0x55, kSize);
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(RecordBytes(doc.m_record), expected);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), "");
}

// Members are built in order and destroyed in reverse, so the recorder exists before the document
// and outlives it, and the folder outlives both.
class CZelDocFiles : public testing::Test {
protected:
    TempDir dir;
    MessageRecorder messages;
    CZelDoc doc;
};

TEST_F(CZelDocFiles, SaveAndOpenRoundTripByteForByte) {
    const std::string original = FilledRecordBytes();
    WriteBytes(dir.File("a.vkt"), original);
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt")));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(RecordBytes(doc.m_record), original);
    // The title is the file name without its folder.
    EXPECT_EQ(doc.GetTitle(), "a.vkt");

    // Saving under another name moves the path name to it and clears the modified flag.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("b.vkt")));
    EXPECT_EQ(ReadBytes(dir.File("b.vkt")), original);
    EXPECT_EQ(doc.GetPathName(), dir.File("b.vkt"));
    EXPECT_FALSE(doc.IsModified());

    // Saving over an existing file replaces it whole and leaves no temporary behind.
    doc.m_record.comment[0] = 'Z';
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    EXPECT_EQ(ReadBytes(dir.File("a.vkt")), RecordBytes(doc.m_record));
    // Two entries remain, a.vkt and b.vkt: a default plan writes no plan file.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u);
}

// Older files and older versions of this editor stored the day list's blank item, a space: such
// a cell looks empty and is empty to every rule, tally and export.
TEST_F(CZelDocFiles, SpaceOnlyCodesOpenAsBlank) {
    // The record lives on the heap and is zeroed byte for byte, so only the listed day cells
    // differ from an empty roster.
    auto record = std::make_unique<RosterRecord>();
    std::memset(record.get(), 0, sizeof(RosterRecord));
    record->version = kRecordVersion;
    const char* const codes[] = {" ", "    ", "\x81\x40", " \x81\x40", " A", "\x93\xFA"};
    for (std::size_t day = 0; day < std::size(codes); ++day)
        StoreFieldText(record->staff[0].dayCode[day], codes[day]);
    WriteBytes(dir.File("spaces.vkt"), RecordBytes(*record));
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("spaces.vkt")));
    // The first four codes hold nothing but blanks and open empty; " A" keeps its leading space
    // because it holds more than blanks, and the last code is kept as stored.
    const std::string opened[] = {"", "", "", "", " A", "\x93\xFA"};
    for (std::size_t day = 0; day < std::size(opened); ++day)
        EXPECT_EQ(FieldText(doc.m_record.staff[0].dayCode[day]), opened[day]) << day;
    // Clearing the blanks while reading is not an edit, so the roster opens unmodified.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CZelDocFiles, OlderVersionOpensWithAMessageAndKeepsItsVersion) {
    const std::string original = FilledRecordBytes(1);
    WriteBytes(dir.File("old.vkt"), original);
    // Version 1 is below the current 2: the open still succeeds and keeps every byte, and it shows
    // one warning whose first line is the file's path.
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("old.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(
        messages.Messages()[0].text,
        dir.File("old.vkt") + "\n" +
            "ファイル版数が異なります（このファイルは「ver.1」、現在は ver.2 で動作します）。\n"
            "内容はそのまま読み出しましたが、正しく表示されない場合があります。");
    EXPECT_EQ(messages.Messages()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(RecordBytes(doc.m_record), original);
    EXPECT_EQ(doc.GetTitle(), "old.vkt");

    // Another name is a new file: nothing to ask.
    messages.Clear();
    // A name that is not the file the record came from is saved without a question, and the old
    // version 1 stays in the first two bytes.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("again.vkt")));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(ReadBytes(dir.File("again.vkt")).substr(0, 2), std::string("\x01\x00", 2));

    // Over the file it came from, the first save asks; No keeps the file.
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("old.vkt")));
    doc.m_record.comment[0] = 'N';
    messages.Clear();
    messages.Answer(IDNO);
    // With No the save returns false and old.vkt keeps its original bytes, although the comment
    // byte changed.
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("old.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_NE(messages.Messages()[0].text.find(dir.File("old.vkt") +
                                               " はファイル版数 ver.1 の勤務表です"),
              std::string::npos)
        << messages.Messages()[0].text;
    EXPECT_EQ(ReadBytes(dir.File("old.vkt")), original);
    // Yes writes the edited record, still marked version 1.
    messages.Answer(IDYES);
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("old.vkt")));
    EXPECT_EQ(ReadBytes(dir.File("old.vkt")), RecordBytes(doc.m_record));
    EXPECT_EQ(ReadBytes(dir.File("old.vkt")).substr(0, 2), std::string("\x01\x00", 2));
    // This save asks nothing, so the count stays at two, one question answered No and one answered
    // Yes.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("old.vkt")));
    EXPECT_EQ(messages.Messages().size(), 2u) << "asked once";
}

TEST_F(CZelDocFiles, VersionIsShownUnsigned) {
    // Read as a signed number, 0xFFFF would be -1; the message must show 65535.
    WriteBytes(dir.File("v.vkt"), FilledRecordBytes(0xFFFF));
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("v.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("「ver.65535」"), std::string::npos);
}

// A wrong file length; name becomes the test's suffix through the instantiation's name generator.
struct BadFile {
    const char* name;
    std::size_t size;
};

class WrongSize : public CZelDocFiles, public testing::WithParamInterface<BadFile> {};

TEST_P(WrongSize, FailsTheOpenAndKeepsThePreviousRoster) {
    // A roster is opened and then edited, so a failed open can be seen to leave the record, its
    // path and its modified flag alone.
    WriteBytes(dir.File("mine.vkt"), FilledRecordBytes());
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("mine.vkt")));
    doc.m_record.staff[0].name[0] = 'M';
    doc.SetModifiedFlag(TRUE);
    const std::string before = RecordBytes(doc.m_record);

    // A file of GetParam().size bytes of x: its length alone must make the open fail.
    WriteBytes(dir.File("other.vkt"), std::string(GetParam().size, 'x'));
    EXPECT_FALSE(doc.OnOpenDocument(dir.File("other.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, dir.File("other.vkt") + "\n" + kSizeMessage);
    EXPECT_EQ(messages.Messages()[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(RecordBytes(doc.m_record), before);
    EXPECT_EQ(doc.GetPathName(), dir.File("mine.vkt"));
    EXPECT_TRUE(doc.IsModified());
}

// Empty, one byte short, one byte long and twice the size: each case lies on one side of kSize,
// the only length accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, WrongSize,
                         testing::Values(BadFile{"Empty", 0}, BadFile{"OneShort", kSize - 1},
                                         BadFile{"OneLong", kSize + 1}, BadFile{"Double", 2 * kSize}),
                         [](const auto& c) { return c.param.name; });

TEST_F(CZelDocFiles, HugeFileIsRefusedWithoutReadingIt) {
    // A sparse 64 GiB file: reading it would take minutes; the size check must not.
    const std::string path = dir.File("huge.vkt");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate to 64 << 30 gives a 68719476736-byte file without writing any data; the open must
    // fail on the size check, with the same message as any other wrong length.
    ASSERT_EQ(::ftruncate(fd, off_t{64} << 30), 0);
    ::close(fd);
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, path + "\n" + kSizeMessage);
}

// Claims the right length, then delivers fewer bytes (a file truncated while it is read).
class ShortFile : public CFile {
public:
    // Reports exactly kSize, so the length check passes and only the read can fail.
    std::uint64_t GetLength() const override { return kSize; }
    // Fills just the first half of the buffer with 0x77 and returns count / 2, so a read of the
    // whole record gets half of it.
    std::size_t Read(void* buffer, std::size_t count) override {
        std::memset(buffer, 0x77, count / 2);
        return count / 2;
    }
    bool Write(const void*, std::size_t) override { return false; }
};

TEST_F(CZelDocFiles, ShortReadLeavesTheRecordAsItWas) {
    doc.m_record.comment[0] = 'C';
    const std::string before = RecordBytes(doc.m_record);
    ShortFile file;
    // A load archive over the fake file runs Serialize with no path, so the message carries no
    // path line.
    CArchive ar(file, CArchive::load);
    EXPECT_FALSE(doc.Serialize(ar));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, kReadMessage);
    EXPECT_EQ(messages.Messages()[0].type, MB_OK | MB_ICONEXCLAMATION);
    // The record must equal the one taken before, byte for byte: the 0x77 bytes from the half read
    // must never reach m_record.
    EXPECT_EQ(RecordBytes(doc.m_record), before);
}

struct OpenFailure {
    const char* name;
    const char* expectedReason;
};

TEST_F(CZelDocFiles, UnopenablePathsSayWhyAndChangeNothing) {
    ::mkdir(dir.File("folder.vkt").c_str(), 0755);
    ::mkfifo(dir.File("pipe.vkt").c_str(), 0644);
    // A missing file, a folder and a named pipe: each must be refused with a reason and the name
    // in a single message.
    const OpenFailure cases[] = {
        {"missing.vkt", "ファイルが見つかりません。"},
        {"folder.vkt", "フォルダーは開けません。"},
        {"pipe.vkt", "通常のファイルではありません。"},
    };
    const std::string before = RecordBytes(doc.m_record);
    for (const OpenFailure& c : cases) {
        messages.Clear();
        EXPECT_FALSE(doc.OnOpenDocument(dir.File(c.name))) << c.name;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
        EXPECT_NE(messages.Messages()[0].text.find(c.expectedReason), std::string::npos)
            << messages.Messages()[0].text;
        EXPECT_NE(messages.Messages()[0].text.find(c.name), std::string::npos);
        EXPECT_EQ(RecordBytes(doc.m_record), before);
        // The path name stays empty, as the fixture's document never had a file.
        EXPECT_EQ(doc.GetPathName(), "");
    }
}

// Permissions mean nothing to root, and CI runs as root: such checks run in a child process
// that has given up root first. Returns the child's exit status, or -1.
int RunWithoutRoot(const std::function<int()>& check) {
    // fork copies the whole test process; the child reports only through its exit status and
    // leaves with _exit, so atexit handlers and buffered output do not run a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        // setgid comes before setuid because a process that has given up root may no longer change
        // its group; exit code 100 marks a failed drop.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal gives -1, which no check accepts
    // as success.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// 0 when exactly one message was shown and it contains reason.
int OneMessageSaying(const MessageRecorder& recorder, const char* reason) {
    // 2 means the count of messages was not one and 3 means the one message lacks the reason; the
    // callers use 1 for an operation that should have failed but did not.
    if (recorder.Messages().size() != 1)
        return 2;
    return recorder.Messages()[0].text.find(reason) == std::string::npos ? 3 : 0;
}

// 0 when a save to path, by a user other than root, fails with the refusal's message and leaves
// the roster modified.
int SaveIsRefusedWithoutRoot(const std::string& path) {
    return RunWithoutRoot([&] {
        MessageRecorder recorder;
        CZelDoc child;
        // The child's document starts modified, so the check sees that a refused save keeps the
        // flag set.
        child.SetModifiedFlag(TRUE);
        if (child.OnSaveDocument(path) || !child.IsModified())
            return 1;
        return OneMessageSaying(recorder, "書き込みが拒否されました");
    });
}

TEST_F(CZelDocFiles, UnreadableFileSaysAccessIsDenied) {
    ::chmod(dir.Path().c_str(), 0755);
    WriteBytes(dir.File("locked.vkt"), FilledRecordBytes());
    ::chmod(dir.File("locked.vkt").c_str(), 0);
    const std::string path = dir.File("locked.vkt");
    // Run in a child without root, where mode 0 really denies the open; 0 from the child means the
    // open failed with the access message.
    EXPECT_EQ(RunWithoutRoot([&] {
                  MessageRecorder recorder;
                  CZelDoc child;
                  if (child.OnOpenDocument(path))
                      return 1;
                  return OneMessageSaying(recorder, "アクセスが拒否されました");
              }),
              0);
}

TEST_F(CZelDocFiles, SaveIntoAMissingFolderFailsAndKeepsTheRosterModified) {
    doc.SetModifiedFlag(TRUE);
    // The save fails on the missing folders, keeps the flag set and sets no path.
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("no/such/folder/x.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("に保存できません。"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
}

TEST_F(CZelDocFiles, SaveIntoAReadOnlyFolderFails) {
    ::chmod(dir.Path().c_str(), 0755);
    ::mkdir(dir.File("ro").c_str(), 0555);
    const std::string path = dir.File("ro/x.vkt");
    EXPECT_EQ(SaveIsRefusedWithoutRoot(path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct LinkedSave {
    const char* name;
    const char* link;   // the path the roster is saved under
    const char* target; // where the link points, as stored in the link
    const char* file;   // the file that must receive the roster
};

// A save through a symbolic link writes the file it points to and leaves the link a link.
TEST_F(CZelDocFiles, SaveThroughASymbolicLinkWritesItsTarget) {
    ::mkdir(dir.File("elsewhere").c_str(), 0755);
    // An absolute target works from any folder; the string outlives cases, whose target points
    // into it.
    const std::string absoluteTarget = dir.File("elsewhere/abs.vkt");
    const LinkedSave cases[] = {
        {"relative", "rel-link.vkt", "rel.vkt", "rel.vkt"},
        {"other folder", "abs-link.vkt", absoluteTarget.c_str(), "elsewhere/abs.vkt"},
        {"chain", "chain-link.vkt", "rel-link.vkt", "rel.vkt"},
    };
    WriteBytes(dir.File("rel.vkt"), FilledRecordBytes());
    WriteBytes(absoluteTarget, FilledRecordBytes());
    // The links are made after their targets exist, so each one resolves; chain-link points at
    // rel-link, two hops from rel.vkt.
    for (const LinkedSave& c : cases)
        ASSERT_EQ(::symlink(c.target, dir.File(c.link).c_str()), 0) << c.name;

    for (const LinkedSave& c : cases) {
        // Each case stores a different first comment byte, so the file read back shows that this
        // save reached it.
        doc.m_record.comment[0] = c.name[0];
        ASSERT_TRUE(doc.OnSaveDocument(dir.File(c.link))) << c.name;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.File(c.link))) << c.name;
        EXPECT_EQ(ReadBytes(dir.File(c.file)), RecordBytes(doc.m_record)) << c.name;
        // The path name stays the link's own path, not its target's.
        EXPECT_EQ(doc.GetPathName(), dir.File(c.link)) << c.name;
    }
    EXPECT_TRUE(messages.Messages().empty());
    // Six entries: rel-link.vkt, abs-link.vkt, chain-link.vkt, rel.vkt, the elsewhere folder and
    // elsewhere/abs.vkt.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::recursive_directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 6u) << "three links, two files, one folder: no temporary is left";

    // A link to no file is no roster: it may be a trap set for whoever saves there first.
    ASSERT_EQ(::symlink("elsewhere/new.vkt", dir.File("new-link.vkt").c_str()), 0);
    // The save fails and creates no target file; its message names a link with no target.
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("new-link.vkt")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("elsewhere/new.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("リンク先のないリンク"), std::string::npos);
}

TEST_F(CZelDocFiles, SaveThroughALinkNeedsOnlyTheTargetsFolderWritable) {
    ::chmod(dir.Path().c_str(), 0755);
    ::mkdir(dir.File("links").c_str(), 0755);
    ::mkdir(dir.File("data").c_str(), 0755);
    ::chmod(dir.File("data").c_str(), 0777);
    // Under root, links (0755) stays closed to writes by the child once it gives up root, while
    // data is 0777 and roster.vkt is 0666, so only the target's folder and file are writable.
    WriteBytes(dir.File("data/roster.vkt"), FilledRecordBytes());
    ::chmod(dir.File("data/roster.vkt").c_str(), 0666);
    ASSERT_EQ(::symlink("../data/roster.vkt", dir.File("links/roster.vkt").c_str()), 0);
    const std::string link = dir.File("links/roster.vkt");
    // The child's new document saves through the link with no message; afterwards the data file
    // holds a new roster's bytes.
    EXPECT_EQ(RunWithoutRoot([&] {
                  MessageRecorder recorder;
                  CZelDoc child;
                  return child.OnSaveDocument(link) && recorder.Messages().empty() ? 0 : 1;
              }),
              0);
    EXPECT_TRUE(ReadBytes(dir.File("data/roster.vkt")) == RecordBytes(CZelDoc().m_record));
}

TEST_F(CZelDocFiles, SaveOverAReadOnlyRosterIsRefused) {
    // The folder lets anybody replace its files: only the file's own mode may stop the save.
    ::chmod(dir.Path().c_str(), 0777);
    const std::string original = FilledRecordBytes();
    const std::string path = dir.File("locked.vkt");
    WriteBytes(path, original);
    ::chmod(path.c_str(), 0444);
    // Mode 0444 must refuse the save even though the folder allows replacing the file; afterwards
    // both the bytes and the 0444 mode are unchanged.
    EXPECT_EQ(SaveIsRefusedWithoutRoot(path), 0);
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
}

TEST_F(CZelDocFiles, FullDiskKeepsTheOldFileAndTheRosterModified) {
    const std::string original = FilledRecordBytes();
    WriteBytes(dir.File("full.vkt"), original);
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("full.vkt")));
    doc.m_record.comment[0] = 'N';
    doc.SetModifiedFlag(TRUE);

    // A file-size limit below the record's size makes the disk look full to write().
    const BOOL saved_ok = [&] {
        // The limit lives only inside this lambda, so it is lifted before the checks read the
        // file; 4096 is well below one record, whose last checked byte lies at offset 41659.
        const FileSizeLimit limit(4096);
        return doc.OnSaveDocument(dir.File("full.vkt"));
    }();

    EXPECT_FALSE(saved_ok);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("ディスクの空き領域が足りません。"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("full.vkt")), original);
    EXPECT_TRUE(doc.IsModified());
    // Only full.vkt may remain: no temporary, and no plan file, since the plan is the default.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1u) << "a temporary file was left behind";
}

// The plan beside the roster: a ward that takes at least nine days off a month.
RosterPlan NineDaysOff() {
    // minDaysOff is optional; emplace creates it, and its value becomes 9.
    RosterPlan plan;
    plan.contract.minDaysOff.emplace().value = 9;
    return plan;
}

TEST_F(CZelDocFiles, PlanIsReadBesideTheRosterAndWrittenBesideWhereItIsSaved) {
    WriteBytes(dir.File("a.vkt"), FilledRecordBytes());
    std::string error;
    // The plan file shares the roster's name, with .vkp in place of .vkt.
    ASSERT_TRUE(WritePlanFile(dir.File("a.vkp"), NineDaysOff(), error)) << error;
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt")));
    EXPECT_EQ(doc.m_plan, NineDaysOff());
    EXPECT_TRUE(messages.Messages().empty());

    // Save As writes the plan beside the new name.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("b.vkt")));
    RosterPlan read;
    // Saving under b.vkt wrote b.vkp beside it.
    EXPECT_EQ(ReadPlanFile(dir.File("b.vkp"), read, error), PlanFileState::Read) << error;
    EXPECT_EQ(read, NineDaysOff());

    // A roster without a plan file opens with the default plan.
    WriteBytes(dir.File("c.vkt"), FilledRecordBytes());
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("c.vkt")));
    EXPECT_EQ(doc.m_plan, RosterPlan{});
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("c.vkt")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.vkp"))) << "no plan, no plan file";
    // A new roster also puts the plan back to the default.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_plan, RosterPlan{});
}

TEST_F(CZelDocFiles, DamagedPlanIsReportedAndReplacedOnlyWhenTheUserSays) {
    // Truncated JSON, so the plan file cannot be parsed.
    const std::string damaged = "{\"format\": \"varomel-plan\", \"version\": 1, ";
    const std::string roster = FilledRecordBytes();
    WriteBytes(dir.File("a.vkt"), roster);
    WriteBytes(dir.File("a.vkp"), damaged);
    // The roster still opens with one warning naming a.vkp; the plan falls back to the default,
    // and the damaged file is left as it is.
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt"))) << "the roster still opens";
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("a.vkp"), std::string::npos);
    EXPECT_EQ(messages.Messages()[0].type, UINT{MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(doc.m_plan, RosterPlan{});
    EXPECT_EQ(ReadBytes(dir.File("a.vkp")), damaged);
    doc.m_plan = NineDaysOff();
    doc.m_record.comment[0] = 'N';
    // CommitStep makes the plan and comment changes a history step, so the roster counts as
    // modified.
    doc.CommitStep(1);

    // Cancel saves nothing; the roster stays modified.
    messages.Clear();
    messages.Answer(IDCANCEL);
    // The question offers Yes, No and Cancel and names a.vkp.bak, the backup that Yes creates;
    // Cancel writes neither file.
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("a.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].type, UINT{MB_YESNOCANCEL | MB_ICONQUESTION});
    EXPECT_NE(messages.Messages()[0].text.find(dir.File("a.vkp.bak")), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("a.vkt")), roster);
    EXPECT_TRUE(doc.IsModified());

    // No saves the roster alone, and later saves keep the plan file without asking again.
    messages.Clear();
    messages.Answer(IDNO);
    // No writes the roster and leaves the damaged plan; the next save does not ask again, so the
    // message count stays at one.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    EXPECT_EQ(ReadBytes(dir.File("a.vkt")), RecordBytes(doc.m_record));
    EXPECT_EQ(ReadBytes(dir.File("a.vkp")), damaged);
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(ReadBytes(dir.File("a.vkp")), damaged);

    // Yes replaces it and keeps the old one beside it.
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt")));
    doc.m_plan = NineDaysOff();
    messages.Clear();
    messages.Answer(IDYES);
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].type, UINT{MB_YESNOCANCEL | MB_ICONQUESTION});
    // The damaged text moves to a.vkp.bak, and a.vkp now reads back as the new plan.
    EXPECT_EQ(ReadBytes(dir.File("a.vkp.bak")), damaged);
    RosterPlan read;
    std::string error;
    EXPECT_EQ(ReadPlanFile(dir.File("a.vkp"), read, error), PlanFileState::Read) << error;
    EXPECT_EQ(read, NineDaysOff());
}

// A disk that fills between the roster and its plan must not leave a roster whose rows no longer
// match its plan's: a plan larger than the roster meets a file-size limit between the two.
TEST_F(CZelDocFiles, RosterAndPlanAreSavedAsOne) {
    const std::string roster = FilledRecordBytes();
    WriteBytes(dir.File("a.vkt"), roster);
    std::string error;
    ASSERT_TRUE(WritePlanFile(dir.File("a.vkp"), NineDaysOff(), error)) << error;
    const std::string plan = ReadBytes(dir.File("a.vkp"));
    ASSERT_TRUE(doc.OnOpenDocument(dir.File("a.vkt")));
    doc.m_record.comment[0] = 'N';
    // The plan's unknown text alone is 60000 bytes, so its file is larger than the roster's.
    doc.m_plan.unknown = "{\"note\": \"" + std::string(60000, 'x') + "\"}";
    doc.CommitStep(1);

    const BOOL saved = [&] {
        // The limit lies between the roster's size and the plan's, so the failure comes between
        // the two writes.
        const FileSizeLimit limit(50000);
        return doc.OnSaveDocument(dir.File("a.vkt"));
    }();
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find("a.vkp"), std::string::npos);
    // Both files keep their old bytes and the document stays modified: the pair is written
    // together or not at all.
    EXPECT_EQ(ReadBytes(dir.File("a.vkt")), roster) << "the roster changed without its plan";
    EXPECT_EQ(ReadBytes(dir.File("a.vkp")), plan);
    EXPECT_TRUE(doc.IsModified());
    // Two entries, a.vkt and a.vkp, and no temporary file.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u) << "a temporary file was left behind";

    // Without the limit the same save succeeds and writes both files.
    ASSERT_TRUE(doc.OnSaveDocument(dir.File("a.vkt")));
    EXPECT_EQ(ReadBytes(dir.File("a.vkt")), RecordBytes(doc.m_record));
    EXPECT_NE(ReadBytes(dir.File("a.vkp")).find(std::string(60000, 'x')), std::string::npos);
}

TEST(CZelDocHistory, PlanChangesAreStepsOfTheSameHistory) {
    CZelDoc doc;
    // Two steps: a record edit labelled 1, then a plan edit labelled 2.
    doc.m_record.staff[0].name[0] = 'A';
    doc.CommitStep(1);
    doc.m_plan = NineDaysOff();
    doc.CommitStep(2);
    EXPECT_TRUE(doc.IsModified());
    // One Undo takes back only the plan step, and the name edit stays.
    doc.Undo();
    EXPECT_EQ(doc.m_plan, RosterPlan{});
    EXPECT_EQ(doc.m_record.staff[0].name[0], 'A');
    doc.Redo();
    EXPECT_EQ(doc.m_plan, NineDaysOff());
    // Two Undos return to the state before both steps, which is the unmodified state.
    doc.Undo();
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
}

TEST(CZelDocHistory, RecoveredRosterIsModifiedUnderItsOwnPath) {
    CZelDoc doc;
    RosterRecord record{};
    record.version = 2;
    record.comment[0] = 'R';
    const std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    // OpenUnsaved takes the record bytes and the plan JSON with a path name: the roster becomes
    // modified under that path and starts with no undo history.
    doc.OpenUnsaved({bytes, PlanToJson(NineDaysOff())}, "/home/nurse/ward.vkt");
    EXPECT_EQ(doc.m_record.comment[0], 'R');
    EXPECT_EQ(doc.m_plan, NineDaysOff());
    EXPECT_EQ(doc.GetPathName(), "/home/nurse/ward.vkt");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.History().CanUndo());
    doc.AcceptLoadedChanges(); // what the view does when it shows the roster
    EXPECT_TRUE(doc.IsModified()) << "still what no file holds";

    // A copy written before plans had a place opens with the default plan.
    doc.OpenUnsaved({bytes, ""}, "");
    EXPECT_EQ(doc.m_plan, RosterPlan{});
}

} // namespace
