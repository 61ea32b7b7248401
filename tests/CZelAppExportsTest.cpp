// The File menu's exports and import on the real application, its dialogs answered by the
// test; the exports compared with what the command line's forms write, run as the real program.
#include "app/CCommandLineInfo.h"
#include "app/CZelApp.h"
#include "doc/CZelDoc.h"
#include "grid/CCellGrid.h"
#include "platform/MessageEcho.h"
#include "res/Resource.h"
#include "view/CZelView.h"

#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The application with the dialogs of the exports and the import answered by the test.
class ExportingApp : public CZelApp {
public:
    // Each prompt hands back fileAnswer. The file-name prompt also stores its filter list in
    // filters and returns filterAnswer as the chosen filter.
    QString fileAnswer;
    int filterAnswer = 0;
    QString suggested; // what the last dialog proposed
    QStringList filters;

protected:
    QString PromptForImportFileName() override { return fileAnswer; }
    // Copies the proposed path and the filter list out before answering, so a test can check both
    // after the command has run; filterIndex carries the chosen filter back to the caller.
    QString PromptForExportFileName(UINT, const QString& suggestedPath, const QStringList& types,
                                    int& filterIndex) override {
        suggested = suggestedPath;
        filters = types;
        filterIndex = filterAnswer;
        return fileAnswer;
    }
    // The calendar export asks for a folder, not a file; only suggested is recorded here, so
    // filters keeps the list from the last file-name prompt.
    QString PromptForExportFolder(UINT, const QString& suggestedFolder) override {
        suggested = suggestedFolder;
        return fileAnswer;
    }
};

// The record's raw bytes, sizeof RosterRecord of them, so two records compare equal only when
// every byte matches. Used to show that a failed export or a refused import left the roster
// untouched.
std::string Bytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A file without the parts that tell when it was written: a calendar's DTSTAMP, a PDF's
// CreationDate, a workbook's created and modified (inside its zip, read by Python's zipfile).
QByteArray WithoutTimes(const std::string& path) {
    // Both patterns are replaced with TIME below, so two files written seconds apart compare equal
    // when nothing else differs.
    static const QRegularExpression times(
        QStringLiteral("DTSTAMP:\\d{8}T\\d{6}Z|/CreationDate \\(D:[^)]*\\)"));
    QByteArray bytes = QByteArray::fromStdString(ReadBytes(path));
    // A leading PK marks a zip, which a workbook is. Python's zipfile writes each member out as
    // its name, a newline and its contents, so the comparison sees the unpacked contents rather
    // than compressed bytes or header times that may differ between two writes.
    if (bytes.startsWith("PK")) {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {"-c",
                      "import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "for n in z.namelist():\n"
                      "    sys.stdout.buffer.write(n.encode() + b'\\n' + z.read(n))\n",
                      QString::fromStdString(path)});
        // Waits up to sixty seconds; a timeout fails the check, and whatever output was read is
        // compared anyway.
        EXPECT_TRUE(python.waitForFinished(60000));
        bytes = python.readAllStandardOutput();
        // The workbook's created and modified stamps are ISO-style date-times ending in Z; they
        // are replaced in the UTF-8 text of the members.
        static const QRegularExpression w3cTimes(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT[\\d:]+Z"));
        return QString::fromUtf8(bytes).replace(w3cTimes, QStringLiteral("TIME")).toUtf8();
    }
    // Latin-1 maps each byte to one character and back, so binary PDF bytes survive the
    // replacement unchanged; decoding them as UTF-8 would alter invalid sequences.
    return QString::fromLatin1(bytes).replace(times, QStringLiteral("TIME")).toLatin1();
}

class FileMenuExports : public testing::Test {
protected:
    // The profile is cleared so that recent files from an earlier test do not carry over. The heap
    // record is filled, written to ward.vkt and opened, and sendPostedEvents then runs whatever
    // the open posted before any test compares bytes.
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Varomel", "vkt").clear();
        ASSERT_TRUE(app.InitInstance(CCommandLineInfo()));
        FillJanuaryWard(*ward);
        WriteBytes(dir.File("ward.vkt"), Bytes(*ward));
        ASSERT_TRUE(app.OpenDocumentFile(File("ward.vkt")));
        QCoreApplication::sendPostedEvents();
    }

    QString File(const std::string& name) const { return QString::fromStdString(dir.File(name)); }
    void Trigger(UINT id) { app.MainFrame()->RouteCommand(id); }
    // Sets the answers before triggering, because the command calls the prompts while it runs;
    // filter 0 is the first entry of the list that the prompt offers.
    void Export(UINT id, const std::string& name, int filter = 0) {
        app.fileAnswer = File(name);
        app.filterAnswer = filter;
        Trigger(id);
    }
    void Import(const std::string& name) {
        app.fileAnswer = File(name);
        Trigger(ID_FILE_IMPORT_CSV);
    }
    // Runs the program with these arguments in an isolated home. Any output on standard error
    // fails the test, and the exit status is returned for the caller to check.
    int RunCommandLine(const QStringList& arguments) const {
        const ProgramOutput run = RunProgramForOutput(arguments, home.Environment());
        EXPECT_EQ(run.err, "") << arguments.join(' ').toStdString();
        return run.status;
    }
    const RosterRecord& Record() { return app.Document().m_record; }

    TempDir dir;
    IsolatedHome home;
    MessageRecorder messages;
    ExportingApp app;
    // Kept apart from the document as the bytes the roster must still have after a failed export,
    // a refused import or an undo.
    std::unique_ptr<RosterRecord> ward = std::make_unique<RosterRecord>();
};

TEST_F(FileMenuExports, EachWritesWhatItsCommandLineFormWrites) {
    const struct {
        const char* what;
        UINT command;
        int filter;
        const char* proposed;
        QStringList arguments; // OUT and FILE come first
    } cases[] = {
        {"csv", ID_FILE_EXPORT_CSV, 0, "ward.csv", {"--export-csv"}},
        {"csv cp932", ID_FILE_EXPORT_CSV, 1, "ward.csv", {"--export-csv", "--encoding", "cp932"}},
        {"xlsx", ID_FILE_EXPORT_XLSX, 0, "ward.xlsx", {"--export-xlsx"}},
        {"monthly pdf", ID_FILE_EXPORT_MONTHLY_PDF, 0, "ward.pdf", {"--pdf"}},
        {"day pdf", ID_FILE_EXPORT_DAY_PDF, 0, "ward.pdf", {"--pdf-day"}},
    };
    for (const auto& c : cases) {
        Export(c.command, "menu.out", c.filter);
        // The proposal is the roster's path with its extension changed, ward.vkt to ward.csv,
        // whichever filter is chosen.
        EXPECT_EQ(app.suggested, File(c.proposed)) << c.what;
        // Both inserts go at index 1, so the second lands before the first: {--export-csv,
        // --encoding, cp932} becomes {--export-csv, line.out, ward.vkt, --encoding, cp932}.
        QStringList arguments = c.arguments;
        arguments.insert(1, File("ward.vkt"));
        arguments.insert(1, File("line.out"));
        ASSERT_EQ(RunCommandLine(arguments), 0) << c.what;
        const QByteArray menu = WithoutTimes(dir.File("menu.out"));
        // Guards against both writers failing the same way, since two empty files would compare
        // equal.
        ASSERT_FALSE(menu.isEmpty()) << c.what;
        EXPECT_EQ(menu, WithoutTimes(dir.File("line.out"))) << c.what;
    }
    // filters was last set by the day PDF case, so only that prompt's list is checked: a single
    // PDF filter.
    EXPECT_EQ(app.filters, QStringList{"PDF (*.pdf)"});
    EXPECT_TRUE(messages.Messages().empty());
    // Exports only read the roster: none may raise a message or mark it modified.
    EXPECT_FALSE(app.Document().IsModified());
}

TEST_F(FileMenuExports, CalendarsGoIntoTheChosenFolderAsFromTheCommandLine) {
    QDir(File("")).mkdir("menu");
    Export(ID_FILE_EXPORT_ICS, "menu");
    // File("") is the temporary folder's path with a trailing separator, which chopped(1) removes;
    // the folder prompt proposes the roster's own folder.
    EXPECT_EQ(app.suggested, File("").chopped(1));
    ASSERT_EQ(RunCommandLine({"--export-ics", File("line"), File("ward.vkt")}), 0);
    const QStringList names = QDir(File("line")).entryList(QDir::Files);
    EXPECT_EQ(names, QStringList({"01-山田.ics", "03-ｽｽﾞｷ.ics", "04-佐藤.ics"}));
    // The menu export must write the same set of files into the chosen folder, and each must match
    // its command-line twin once times are removed.
    EXPECT_EQ(QDir(File("menu")).entryList(QDir::Files), names);
    for (const QString& name : names) {
        const std::string file = name.toStdString();
        EXPECT_EQ(WithoutTimes(dir.File("menu/" + file)), WithoutTimes(dir.File("line/" + file)))
            << file;
    }
}

// A missing folder, and a disk that fills up: the user is told which file and why, the file
// that was there stays as it was, and the roster is untouched.
TEST_F(FileMenuExports, AFailedExportSaysWhyAndLeavesNoCutFile) {
    const struct {
        UINT command;
        const char* file;
    } exports[] = {{ID_FILE_EXPORT_CSV, "out.csv"},
                   {ID_FILE_EXPORT_XLSX, "out.xlsx"},
                   {ID_FILE_EXPORT_MONTHLY_PDF, "out.pdf"},
                   {ID_FILE_EXPORT_DAY_PDF, "out.pdf"},
                   {ID_FILE_EXPORT_ICS, "01-山田.ics"}};
    for (const auto& e : exports) {
        // The calendar export takes a folder, so its missing folder is ward.vkt/cal, under a file
        // rather than a folder; the others write into none/, which does not exist.
        const bool folder = e.command == ID_FILE_EXPORT_ICS;
        messages.Clear();
        Export(e.command, folder ? "ward.vkt/cal" : std::string("none/") + e.file);
        ASSERT_EQ(messages.Messages().size(), 1u) << e.file;
        // The text must be the path the user chose followed by the missing-folder reason, word for
        // word.
        EXPECT_EQ(messages.Messages()[0].text,
                  app.fileAnswer.toStdString() +
                      " に書き出せません。\n保存先のフォルダーが見つかりません。");

        messages.Clear();
        QDir(File("")).mkdir("full");
        // A file holding old sits where each export will write, so a write cut off part way would
        // show up as changed bytes.
        WriteBytes(dir.File("full/" + std::string(e.file)), "old");
        {
            // The FileSizeLimit of 200 bytes lives only for this export, so the export runs out of
            // room while the checks that follow do not.
            const FileSizeLimit limit(200);
            Export(e.command, folder ? "full" : "full/" + std::string(e.file));
        }
        ASSERT_EQ(messages.Messages().size(), 1u) << e.file;
        EXPECT_TRUE(messages.Messages()[0].text.ends_with(
            " に書き出せません。\nディスクの空き領域が足りません。"))
            << messages.Messages()[0].text;
        EXPECT_EQ(ReadBytes(dir.File("full/" + std::string(e.file))), "old") << e.file;
        // Exactly one entry, hidden files included, means no temporary or partial file was left
        // beside the old one.
        EXPECT_EQ(QDir(File("full")).entryList(QDir::Files | QDir::Hidden).size(), 1) << e.file;
        // Removed so that the next case starts with an empty folder and its own old file.
        std::filesystem::remove_all(dir.File("full"));
    }
    // After all ten failed exports the record bytes match the untouched copy, and the roster is
    // not marked modified.
    EXPECT_EQ(Bytes(Record()), Bytes(*ward));
    EXPECT_FALSE(app.Document().IsModified());
}

// Twelve unknown codes after a long name: the message lists ten and counts the rest.
std::string TableWithProblems() {
    std::string table = "担当者,1(金),2(土)\r\n山田山田山田,日,夜\r\n";
    for (int row = 2; row <= 13; ++row)
        table += "人" + std::to_string(row) + ",x,休\r\n";
    return table;
}

TEST_F(FileMenuExports, ImportWithProblemsListsThemAndTakesNothingOnNo) {
    WriteBytes(dir.File("bad.csv"), TableWithProblems());
    // No declines importing the valid part, so the record, the undo history and the modified flag
    // must all stay as they were when opened.
    messages.Answer(IDNO);
    Import("bad.csv");
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string& text = messages.Messages()[0].text;
    EXPECT_TRUE(
        text.starts_with("bad.csv には次の問題があります。\n\n"
                         "2行目: 担当者名「山田山田山田」は12バイトです。10バイトまでです。\n"
                         "3行目: 勤務「x」は勤務名称にありません。\n"))
        << text;
    EXPECT_NE(text.find("11行目: 勤務「x」は勤務名称にありません。\n...ほか 3 件\n\n"
                        "問題のない項目だけを読み込みますか？"),
              std::string::npos)
        << text;
    EXPECT_EQ(messages.Messages()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(Bytes(Record()), Bytes(*ward));
    EXPECT_FALSE(app.Document().History().CanUndo());
    EXPECT_FALSE(app.Document().IsModified());
}

TEST_F(FileMenuExports, ImportRefusesATableInAnEncodingItWouldGarble) {
    // The UTF-16 file is the little-endian byte order mark followed by a,b in two-byte units; the
    // length 6 is passed because the text holds NUL bytes. mixed.csv has a UTF-8 first line and a
    // second line converted by Sjis.
    WriteBytes(dir.File("utf16.csv"), "\xFF\xFE" + std::string("a\0,\0b\0", 6));
    WriteBytes(dir.File("mixed.csv"), "\xE5\xB1\xB1,a\r\n" + Sjis("山田,日") + "\r\n");
    struct {
        const char* file;
        const char* problem;
    } const cases[] = {
        {"utf16.csv", "UTF-16 のファイル"},
        {"mixed.csv", "2行目は UTF-8 ではありませんが、1行目は UTF-8 です。"},
    };
    for (const auto& [file, problem] : cases) {
        messages.Clear();
        // Yes is queued to show that the refusal is an OK box, not a question, and that the roster
        // stays as it was whatever the answer.
        messages.Answer(IDYES);
        Import(file);
        ASSERT_EQ(messages.Messages().size(), 1u) << file;
        const std::string& text = messages.Messages()[0].text;
        EXPECT_TRUE(text.starts_with(std::string(file) + " は読み込めません。\n\n" + problem))
            << text;
        EXPECT_EQ(messages.Messages()[0].type, UINT(MB_OK | MB_ICONEXCLAMATION)) << file;
        EXPECT_EQ(Bytes(Record()), Bytes(*ward)) << file;
    }
}

TEST_F(FileMenuExports, ANameOfAlmostAMegabyteIsCutInTheImportQuestion) {
    // (1 << 20) - 2 bytes of name plus CR LF make a file of exactly 1,048,576 bytes holding one
    // overlong name.
    WriteBytes(dir.File("long.csv"), std::string((1 << 20) - 2, 'n') + "\r\n");
    messages.Answer(IDNO);
    Import("long.csv");
    ASSERT_EQ(messages.Messages().size(), 1u);
    const std::string& text = messages.Messages()[0].text;
    // The question echoes only the first kEchoCharacters characters and an ellipsis, which keeps
    // the whole message under 1000 bytes.
    EXPECT_NE(text.find("1行目: 担当者名「" + std::string(kEchoCharacters, 'n') + "…」は"),
              std::string::npos)
        << text.substr(0, 200);
    EXPECT_LT(text.size(), 1000u);
}

TEST_F(FileMenuExports, ImportOfTheValidPartIsOneStepThatUndoes) {
    WriteBytes(dir.File("bad.csv"), TableWithProblems());
    int checks = 0;
    // Counts CheckUpdated signals so the test can see that the rule check ran again after the
    // import.
    QObject::connect(app.View(), &CZelView::CheckUpdated, [&checks] { ++checks; });
    messages.Answer(IDYES);
    Import("bad.csv");
    const StaffRow* staff = Record().staff;
    EXPECT_EQ(FieldText(staff[0].name), "");
    EXPECT_EQ(FieldText(staff[0].dayCode[1]), Sjis("夜"));
    EXPECT_EQ(FieldText(staff[12].name), Sjis("人13"));
    EXPECT_EQ(FieldText(staff[12].dayCode[0]), "");
    EXPECT_EQ(FieldText(staff[12].dayCode[1]), Sjis("休"));
    EXPECT_EQ(FieldText(staff[13].name), "");
    // The grid shows staff row i at grid row i + 1 and day d at column d + 1. staff[12]'s name is
    // at row 13, column 1, and staff[0]'s day 2 is at row 1, column 3.
    EXPECT_EQ(app.View()->Grid()->GetCellText(13, 1), Sjis("人13"));
    EXPECT_EQ(app.View()->Grid()->GetCellText(1, 3), Sjis("夜"));
    EXPECT_GT(checks, 0);
    EXPECT_TRUE(app.Document().IsModified());
    EXPECT_EQ(app.Document().History().UndoLabel(), IDS_STEP_CSV_IMPORT);

    // One undo reverses the whole import: the bytes equal the opened roster's, nothing more can be
    // undone, the flag is back to unmodified and the grid shows the original name again.
    Trigger(ID_EDIT_UNDO);
    EXPECT_EQ(Bytes(Record()), Bytes(*ward));
    EXPECT_FALSE(app.Document().History().CanUndo());
    EXPECT_FALSE(app.Document().IsModified());
    EXPECT_EQ(app.View()->Grid()->GetCellText(1, 1), Sjis("山田"));
}

// Exported, taken into a roster without staff, exported again: the same file, in either
// encoding, and no question on the way.
TEST_F(FileMenuExports, ImportOfAnExportGivesTheSameTable) {
    // A copy of the ward with every staff row zeroed and everything else kept, so the import has
    // to fill the rows in.
    auto empty = std::make_unique<RosterRecord>(*ward);
    std::memset(empty->staff, 0, sizeof empty->staff);
    WriteBytes(dir.File("empty.vkt"), Bytes(*empty));
    // Filters 0 and 1 are the two encodings the CSV prompt offers, as in the cp932 case above.
    for (int filter : {0, 1}) {
        ASSERT_TRUE(app.OpenDocumentFile(File("ward.vkt")));
        Export(ID_FILE_EXPORT_CSV, "out.csv", filter);
        ASSERT_TRUE(app.OpenDocumentFile(File("empty.vkt")));
        Import("out.csv");
        EXPECT_EQ(app.Document().History().UndoLabel(), IDS_STEP_CSV_IMPORT);
        EXPECT_EQ(FieldText(Record().staff[1].name), Sjis("ｽｽﾞｷ"));
        Export(ID_FILE_EXPORT_CSV, "again.csv", filter);
        EXPECT_EQ(ReadBytes(dir.File("again.csv")), ReadBytes(dir.File("out.csv"))) << filter;
        // Cleared so that the next round's open of ward.vkt asks no save question, which would
        // break the final check that no message was shown.
        app.Document().SetModifiedFlag(FALSE);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace
