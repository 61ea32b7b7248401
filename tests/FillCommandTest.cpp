// vkt --fill, run as the real program on a ward whose best rosters are known.
#include "FillFixture.h"
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include "plan/PlanFile.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The raw bytes of the record, written as a whole ward file in the same layout that Written reads
// back.
std::string Bytes(const RosterRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// Counts how many of rows 1 and 2 hold 日 on the given day; day and row are 1-based and the arrays
// are 0-based.
int CountOn(const RosterRecord& record, int day) {
    int count = 0;
    for (int row : {1, 2})
        count += FieldText(record.staff[row - 1].dayCode[day - 1]) == Sjis("日") ? 1 : 0;
    return count;
}

// One on 日 each day, at most 16 days each; A asks day 3 off.
class FillCommand : public testing::Test {
protected:
    void SetUp() override {
        FillTwoStaffWard(*record);
        // This asks for exactly one 日 a day and at most 16 each. Two people give at most 32, which
        // covers the 31 days, and B must take day 3, which A has asked off.
        plan = DayCoverPlan(1, 1, 16);
        plan.staff[0].requests.push_back({3, RequestKind::DayOff, "", {}, {}});
    }

    void WriteWard() {
        // The plan goes beside the ward file as ward.vkp; the first test expects it copied
        // unchanged to out.vkp.
        WriteBytes(dir.File("ward.vkt"), Bytes(*record));
        std::string error;
        ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    }

    QString File(const std::string& name) const { return QString::fromStdString(dir.File(name)); }

    ProgramOutput Fill(const QStringList& options = {}) const {
        // The program writes to out.vkt and reads ward.vkt. The isolated home keeps the run away
        // from the user's real settings.
        return RunProgramForOutput(
            QStringList{"--fill", File("out.vkt"), File("ward.vkt")} + options, home.Environment());
    }

    std::unique_ptr<RosterRecord> Written() const {
        const std::string bytes = ReadBytes(dir.File("out.vkt"));
        auto written = std::make_unique<RosterRecord>();
        // The size check reports a short or missing output file; std::min stops the copy from
        // reading past the bytes that were read.
        EXPECT_EQ(bytes.size(), sizeof(RosterRecord));
        std::memcpy(written.get(), bytes.data(), std::min(bytes.size(), sizeof(RosterRecord)));
        return written;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    TempDir dir;
    IsolatedHome home;
};

TEST_F(FillCommand, FindsARosterThatBreaksNothingAndWritesItWithItsPlan) {
    // B is given 日 on day 5 before the fill; the checks below expect it kept.
    SetDayCode(*record, 2, 5, Sjis("日"));
    WriteWard();
    const std::string ward = ReadBytes(dir.File("ward.vkt"));

    const ProgramOutput run = Fill();
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The result line goes to stdout; stderr carries the "vkt: " prefix and the time taken in
    // seconds before the same counts.
    EXPECT_EQ(run.out, "hard 0, penalty 0\n");
    EXPECT_TRUE(run.err.startsWith("vkt: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(" s, hard 0, penalty 0\n")) << run.err.toStdString();

    const std::unique_ptr<RosterRecord> written = Written();
    for (int day = 1; day <= kFillWardDays; ++day)
        EXPECT_EQ(CountOn(*written, day), 1) << "day " << day;
    EXPECT_EQ(FieldText(written->staff[0].dayCode[2]), "") << "A's day off";
    EXPECT_EQ(FieldText(written->staff[1].dayCode[4]), Sjis("日")) << "B's day 5 was given";
    EXPECT_EQ(FieldText(written->staff[0].name), "A");
    RosterPlan writtenPlan;
    std::string error;
    ASSERT_EQ(ReadPlanFile(dir.File("out.vkp"), writtenPlan, error), PlanFileState::Read) << error;
    EXPECT_EQ(writtenPlan, plan);
    // The input ward file must come out byte for byte as it was.
    EXPECT_EQ(ReadBytes(dir.File("ward.vkt")), ward);
}

TEST_F(FillCommand, EmptyKeepsTheCodesGivenAndAllChangesThem) {
    // Both on 日 on day 5: one too many, which only --cells all may mend.
    SetDayCode(*record, 1, 5, Sjis("日"));
    SetDayCode(*record, 2, 5, Sjis("日"));
    WriteWard();
    struct Case {
        const char* cells;
        int status;
        const char* result;
        int onDay5;
    };
    // With empty cells the two 日 on day 5 stay and break the maximum of 1, giving status 1 and
    // hard 1; with all cells one of them may move. A's day off on day 3 must hold either way.
    const Case cases[] = {
        {"empty", 1, "hard 1, penalty 0\n", 2},
        {"all", 0, "hard 0, penalty 0\n", 1},
    };
    for (const Case& c : cases) {
        // Both outputs are removed first, because the program will not replace a roster file that
        // already exists.
        QFile::remove(File("out.vkt"));
        QFile::remove(File("out.vkp"));
        // A fixed seed and a short time keep the search brief.
        const ProgramOutput run = Fill({"--cells", c.cells, "--seconds", "0.5", "--seed", "7"});
        EXPECT_EQ(run.status, c.status) << c.cells << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.result) << c.cells;
        EXPECT_EQ(CountOn(*Written(), 5), c.onDay5) << c.cells;
        EXPECT_EQ(FieldText(Written()->staff[0].dayCode[2]), "") << c.cells;
    }
}

TEST_F(FillCommand, BadArgumentsOrInputEndWithTwoAndWriteNothing) {
    WriteWard();
    WriteBytes(dir.File("short.vkt"), "too short");
    auto noMonth = std::make_unique<RosterRecord>(*record);
    StoreFieldText(noMonth->dateText, "");
    WriteBytes(dir.File("nomonth.vkt"), Bytes(*noMonth));
    const QString out = File("out.vkt");
    const QString ward = File("ward.vkt");
    struct Case {
        const char* what;
        QStringList arguments;
        const char* reason;
    };
    // Every bad argument or input must end with status 2 and leave out.vkt unwritten.
    // 18446744073709551616 is 2^64, one past the largest 64-bit unsigned value. The
    // hundred-thousand-digit seed must be quoted back cut short, ending in an ellipsis.
    const Case cases[] = {
        {"one file", {"--fill", out}, "needs the roster file to write"},
        {"no time", {"--fill", out, ward, "--seconds", "0"}, "--seconds needs"},
        {"a word for time", {"--fill", out, ward, "--seconds", "soon"}, "--seconds needs"},
        {"a time with a tail", {"--fill", out, ward, "--seconds", "1abc"}, "--seconds needs"},
        {"no thread", {"--fill", out, ward, "--threads", "0"}, "--threads needs"},
        {"threads beyond reason",
         {"--fill", out, ward, "--threads", "100000"},
         "--threads needs a number from 1 to 64, not \"100000\""},
        {"a seed past its range",
         {"--fill", out, ward, "--seed", "18446744073709551616"},
         "--seed needs"},
        {"a seed of a hundred thousand digits",
         {"--fill", out, ward, "--seed", QString(100000, QLatin1Char('9'))},
         "not \"9999999999999999999999999999999999999999…\""},
        {"a negative seed", {"--fill", out, ward, "--seed", "-1"}, "--seed needs"},
        {"other cells", {"--fill", out, ward, "--cells", "some"}, "--cells takes empty or all"},
        {"an option without value", {"--fill", out, ward, "--seed"}, "need a value"},
        {"an unknown option", {"--fill", out, ward, "--fast"}, "unknown option --fast"},
        {"a missing roster", {"--fill", out, File("none.vkt")}, "cannot read"},
        {"a roster of the wrong size", {"--fill", out, File("short.vkt")}, "cannot read"},
        {"a roster without a month", {"--fill", out, File("nomonth.vkt")}, "names no month"},
    };
    for (const Case& c : cases) {
        const ProgramOutput run = RunProgramForOutput(c.arguments, home.Environment());
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_TRUE(run.err.contains(c.reason)) << c.what << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
}

// An existing output file gives status 1 and keeps its content, here the bytes "mine".
TEST_F(FillCommand, ARosterAlreadyThereIsNotReplaced) {
    WriteWard();
    WriteBytes(dir.File("out.vkt"), "mine");
    const ProgramOutput run = Fill();
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("exists already")) << run.err.toStdString();
    EXPECT_EQ(ReadBytes(dir.File("out.vkt")), "mine");
}

// A roster that cannot be written is said before the search, not after its whole time.
TEST_F(FillCommand, AFolderThatCannotTakeTheRosterIsSaidBeforeTheSearch) {
    WriteWard();
    // The output path sits in a folder that does not exist; the two seconds of search must not be
    // spent.
    const ProgramOutput run =
        RunProgramForOutput({"--fill", File("missing/out.vkt"), File("ward.vkt"), "--seconds", "2"},
                            home.Environment());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("保存先のフォルダーが見つかりません")) << run.err.toStdString();
    // Only the search reports a penalty, so its absence shows the error came before the search.
    EXPECT_FALSE(run.err.contains("penalty")) << "the search ran: " << run.err.toStdString();
}

TEST(FillHelp, NamesTheFormAndItsOptions) {
    const ProgramOutput run = RunProgramForOutput({"--help"}, IsolatedHome().Environment());
    EXPECT_EQ(run.status, 0);
    // The usage text wraps onto a second line indented to line up under the options.
    EXPECT_TRUE(run.out.contains("vkt --fill OUT.vkt FILE.vkt [--seconds N] [--seed S] "
                                 "[--threads T]\n                  [--cells empty|all]"))
        << run.out.toStdString();
}

} // namespace
