/*
 * Tests the CSV, XLSX and calendar exports when a write comes up short: the old file stays whole
 * and nothing is left beside it. Each failure fills FileError with a Japanese reason and the path
 * that was given. ReadImportFile is tested separately and refuses missing and oversized files. The
 * fixture fills a January ward and offers each export as a Writer aimed at a TempDir.
 */
#include "RecordFixture.h"
#include "TestFiles.h"

#include "export/RosterExportFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr RosterMonth kJanuary2027 = {2027, 1, 31};

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

class RosterExportFiles : public testing::Test {
protected:
    void SetUp() override { FillJanuaryWard(*record); }

    using Export = std::function<bool(const std::string& path, FileError& error)>;
    // The calendar writer takes a folder, and its target is one person's file inside it; the other
    // writers take the file path itself.
    struct Writer {
        const char* what;
        Export write;
        std::string target; // the file that the export replaces, inside dir
    };

    std::vector<Writer> Writers() const {
        return {
            {"csv",
             [this](const std::string& path, FileError& error) {
                 return WriteCsvFile(path, *record, plan, kJanuary2027, CsvEncoding::Utf8, error);
             },
             "out.csv"},
            {"xlsx",
             [this](const std::string& path, FileError& error) {
                 return WriteXlsxFile(path, *record, kJanuary2027, error);
             },
             "out.xlsx"},
            {"ics",
             [this](const std::string& folder, FileError& error) {
                 return WriteCalendarFiles(folder, *record, plan, kJanuary2027, error);
             },
             "01-山田.ics"},
        };
    }

    // Where each export writes: the file, or the folder its calendars go to.
    std::string Destination(const Writer& writer) const {
        return writer.target.ends_with(".ics") ? dir.Path() : dir.File(writer.target);
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    TempDir dir;
};

// As on a full disk: the file that was there stays, and no temporary is left beside it.
TEST_F(RosterExportFiles, AWriteThatComesUpShortKeepsTheOldFile) {
    for (const Writer& writer : Writers()) {
        WriteBytes(dir.File(writer.target), "old");
        FileError error;
        bool written = true;
        {
            // The limit is scoped so it ends before the checks and the cleanup run.
            const FileSizeLimit limit(200);
            written = writer.write(Destination(writer), error);
        }
        EXPECT_FALSE(written) << writer.what;
        EXPECT_EQ(error.reason, "ディスクの空き領域が足りません。") << writer.what;
        EXPECT_EQ(ReadBytes(dir.File(writer.target)), "old") << writer.what;
        // Only the old target remains: no temporary file is left in the folder.
        EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{writer.target})
            << writer.what;
        // Each writer starts from an empty folder.
        std::filesystem::remove(dir.File(writer.target));
    }
}

TEST_F(RosterExportFiles, AMissingFolderIsNamedWithItsReason) {
    // A regular file named "file", so the calendars' folder file/cal cannot be made inside it.
    WriteBytes(dir.File("file"), "");
    for (const Writer& writer : Writers()) {
        // Calendars make their folder, but not inside a file.
        const std::string path = writer.target.ends_with(".ics")
                                     ? dir.File("file/cal")
                                     : dir.File("none/" + writer.target);
        FileError error;
        EXPECT_FALSE(writer.write(path, error)) << writer.what;
        EXPECT_EQ(error.reason, "保存先のフォルダーが見つかりません。") << writer.what;
        EXPECT_EQ(error.path, path) << writer.what;
    }
    // No export left anything behind, not even a folder.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"file"});
}

TEST_F(RosterExportFiles, CalendarsIntoAFileSayItIsNoFolder) {
    WriteBytes(dir.File("cal"), "mine");
    FileError error;
    EXPECT_FALSE(WriteCalendarFiles(dir.File("cal"), *record, plan, kJanuary2027, error));
    EXPECT_EQ(error.reason, "保存先はフォルダーではなく、ファイルです。");
    EXPECT_EQ(error.path, dir.File("cal"));
    EXPECT_EQ(ReadBytes(dir.File("cal")), "mine");
}

TEST(ReadImportFile, RefusesAMissingFileAndOneTooLargeForATable) {
    const TempDir dir;
    // One byte over 1<<20 is refused; the small file's bytes come back as they are.
    WriteBytes(dir.File("big.csv"), std::string((1 << 20) + 1, 'a'));
    WriteBytes(dir.File("ok.csv"), "a,b\r\n");
    const struct {
        const char* name;
        const char* reason;
    } refusals[] = {{"none.csv", "ファイルが見つかりません。"},
                    {"big.csv", "ファイルが大きすぎます。"}};
    for (const auto& refusal : refusals) {
        FileError error;
        EXPECT_FALSE(ReadImportFile(dir.File(refusal.name), error)) << refusal.name;
        EXPECT_EQ(error.reason, refusal.reason);
        EXPECT_EQ(error.path, dir.File(refusal.name));
    }
    FileError error;
    EXPECT_EQ(ReadImportFile(dir.File("ok.csv"), error), "a,b\r\n");
}

} // namespace
