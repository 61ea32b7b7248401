// vkt --report run as the real program: the report on stdout, the reason of a failure on stderr.
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include "plan/PlanFile.h"

#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Counts any byte below 0x20 except newline, plus DEL. Shift-JIS or UTF-8 bytes of 0x80 and up
    // are not treated as control bytes.
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
}

class ReportCommand : public testing::Test {
protected:
    // Each test starts with ward.vkt, the January ward, and ward.vkp beside it, whose plan gives 日
    // 480 worked minutes.
    void SetUp() override {
        auto record = std::make_unique<RosterRecord>();
        FillJanuaryWard(*record);
        WriteRoster("ward.vkt", *record);
        RosterPlan plan;
        plan.duties[Sjis("日")].workedMinutes = 480;
        std::string error;
        ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    }

    void WriteRoster(const std::string& name, const RosterRecord& record) const {
        // The file holds the record's raw bytes and is exactly sizeof record long.
        WriteBytes(dir.File(name),
                   std::string(reinterpret_cast<const char*>(&record), sizeof record));
    }

    QString File(const std::string& name) const { return QString::fromStdString(dir.File(name)); }

    ProgramOutput Run(const QStringList& arguments) const {
        return RunProgramForOutput(arguments, home.Environment());
    }

    TempDir dir;
    IsolatedHome home;
};

TEST_F(ReportCommand, JsonOfTheRosterAndItsPlanGoesToStdout) {
    const ProgramOutput run = Run({"--report", "--json", File("ward.vkt")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const nlohmann::json report = nlohmann::json::parse(run.out.toStdString());
    for (const char* member : {"month", "days", "counts", "staff", "ward"})
        EXPECT_TRUE(report.contains(member)) << member;
    EXPECT_EQ(report["days"][10]["holiday"], "成人の日");
    // Index 1 is the 2nd, when rows 1 and 3 both work 夜.
    EXPECT_EQ(report["counts"]["夜"][1], 2);
    EXPECT_EQ(report["staff"][0]["name"], "山田");
    // 日 counts the plan's 480 and 夜, from 16:30 to 9:00, adds the 990 minutes of its duty text; 休
    // adds nothing.
    EXPECT_EQ(report["staff"][0]["workedMinutes"], 480 + 990) << "the plan beside the roster";
    // Row 3 works five nights of 990 minutes each, 4950 in all, which is over the 4320 minutes of
    // 72 hours.
    EXPECT_EQ(report["ward"]["rowsOverNightLimit"], nlohmann::json::array({3}));
}

TEST_F(ReportCommand, CheckEndsWithOneWhenAHardRuleIsBroken) {
    const ProgramOutput kept = Run({"--check", File("ward.vkt")});
    // The plan written in SetUp sets no limit, so nothing is broken.
    EXPECT_EQ(kept.status, 0) << kept.err.toStdString();
    EXPECT_EQ(kept.out.toStdString(), "必須の違反 0 件、ペナルティ 0\n");

    RosterPlan plan;
    plan.contract.minWorkedMinutes.emplace().value = 9000; // hard: 150 hours, nobody works them
    std::string error;
    ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    const ProgramOutput broken = Run({"--check", "--json", File("ward.vkt")});
    EXPECT_EQ(broken.status, 1);
    const nlohmann::json report = nlohmann::json::parse(broken.out.toStdString());
    // Rows 1, 3 and 4 are named, and each works far below 9000 minutes; the unnamed row 2 is not
    // counted.
    EXPECT_EQ(report["hard"], 3) << "the three named rows";
    ASSERT_EQ(report["violations"].size(), 3u);
    EXPECT_EQ(report["violations"][0]["kind"], "min-minutes");
    EXPECT_TRUE(report.contains("counts")) << "the report's members too";
}

TEST_F(ReportCommand, TableGoesToStdout) {
    const ProgramOutput run = Run({"--report", File("ward.vkt")});
    EXPECT_EQ(run.status, 0);
    const std::string text = run.out.toStdString();
    EXPECT_TRUE(text.starts_with("勤務表 2027年1月 (31日)\n祝日: 1日(金) 元日 11日(月) 成人の日\n"))
        << text;
    // 82:30 is ｽｽﾞｷ's 4950 minutes.
    EXPECT_TRUE(text.ends_with("\n72時間を超える夜勤: 3 ｽｽﾞｷ 82:30\n")) << text;
}

TEST_F(ReportCommand, ControlCharactersOfNamesAreShownEscaped) {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    // These are raw ASCII control bytes, not passed through Sjis: ESC, then the printable [2J,
    // then CR and DEL.
    SetStaffName(*record, 1, "\x1b[2J\r\x7f");
    WriteRoster("ward.vkt", *record);
    RosterPlan plan;
    plan.contract.minWorkedMinutes.emplace().value = 9000; // names every row in --check
    std::string error;
    ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    for (const char* form : {"--report", "--check"}) {
        const std::string text = Run({form, File("ward.vkt")}).out.toStdString();
        // Only the control bytes become \xNN escapes, so ESC [2J CR DEL reads back as
        // \x1b[2J\x0d\x7f.
        EXPECT_NE(text.find("\\x1b[2J\\x0d\\x7f"), std::string::npos) << form << ": " << text;
        EXPECT_EQ(std::ranges::count_if(text, IsControl), 0) << form;
    }
}

TEST_F(ReportCommand, UnreadableInputOrBadArgumentsEndWithTwoAndSayWhy) {
    WriteBytes(dir.File("short.vkt"), "not a roster");
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    WriteRoster("damaged.vkt", *record);
    // damaged.vkt itself is a good roster; only the plan beside it is truncated JSON.
    WriteBytes(dir.File("damaged.vkp"), "{\"format\": ");
    // Each WriteRoster copies the record as it is at that moment, so old.vkt keeps version 1 and
    // undated.vkt gets the current version back.
    record->version = 1;
    WriteRoster("old.vkt", *record);
    std::memset(record->dateText, 0, sizeof record->dateText);
    record->version = kRecordVersion;
    WriteRoster("undated.vkt", *record);
    struct Case {
        const char* what;
        QStringList arguments;
        const char* reason;
    };
    const Case cases[] = {
        {"a missing file", {"--report", File("missing.vkt")}, "cannot read"},
        {"a file of the wrong size",
         {"--report", "--json", File("short.vkt")},
         "short.vkt\nread file size err"},
        {"another version", {"--report", File("old.vkt")}, "old.vkt\nファイル版数が異なります"},
        {"a damaged plan", {"--report", File("damaged.vkt")}, "damaged.vkp を開けません"},
        {"no month", {"--report", File("undated.vkt")}, "names no month"},
        {"no file", {"--report", "--json"}, "needs exactly one roster file"},
        {"two files", {"--report", File("ward.vkt"), File("ward.vkt")}, "needs exactly one"},
        {"another option", {"--report", "--xml", File("ward.vkt")}, "unknown option --xml"},
    };
    for (const Case& c : cases) {
        const ProgramOutput run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        // A failed run writes nothing to stdout, only its reason to stderr.
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_TRUE(run.err.contains(c.reason)) << c.what << ": " << run.err.toStdString();
    }
    // The unreadable plan must not be overwritten by the failed run.
    EXPECT_EQ(ReadBytes(dir.File("damaged.vkp")), "{\"format\": ") << "left as it was";
}

TEST_F(ReportCommand, StdoutThatTakesNothingEndsWithOne) {
    // The process is set up by hand instead of through RunProgramForOutput because its stdout must
    // go to a file.
    QProcess vkt;
    vkt.setProcessEnvironment(home.Environment());
    // Every write to /dev/full fails with ENOSPC, so the report cannot be written.
    vkt.setStandardOutputFile(QStringLiteral("/dev/full"));
    vkt.start(ProgramPath(), {"--report", File("ward.vkt")});
    ASSERT_TRUE(vkt.waitForFinished(60000));
    EXPECT_EQ(vkt.exitCode(), 1);
    EXPECT_TRUE(vkt.readAllStandardError().contains("cannot write the report"));
}

} // namespace
