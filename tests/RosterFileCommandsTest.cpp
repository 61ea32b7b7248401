// The forms that write files, run as the real program; what they write read back by Python's
// csv, icalendar and openpyxl modules, as a user's script would.
#include "OtherPrograms.h"
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include "plan/PlanFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

class RosterFileCommands : public testing::Test {
protected:
    // Row 2 gets a name with a comma and quotes. The plan beside the ward holds a day-off request
    // on day 2 for the first person and a minimum of 8 days off.
    void SetUp() override {
        auto record = std::make_unique<RosterRecord>();
        FillJanuaryWard(*record);
        SetStaffName(*record, 2, Sjis("木村,\"K\""));
        WriteBytes(dir.File("ward.vkt"), Bytes(*record));
        RosterPlan plan;
        plan.staff[0].requests.push_back({2, RequestKind::DayOff, "", {}, ""});
        plan.contract.minDaysOff.emplace().value = 8;
        std::string error;
        ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
    }

    static std::string Bytes(const RosterRecord& record) {
        return std::string(reinterpret_cast<const char*>(&record), sizeof record);
    }

    QString File(const std::string& name) const { return QString::fromStdString(dir.File(name)); }

    // Runs the built program with the isolated home's environment and collects its status and
    // output.
    ProgramOutput Run(const QStringList& arguments) const {
        return RunProgramForOutput(arguments, home.Environment());
    }

    // The rows Python's csv module reads from the file.
    nlohmann::json ReadByPython(const std::string& name, const char* encoding) const {
        // newline='' leaves the CR LF line ends to the csv module, and strict=True makes bad
        // quoting raise instead of being read loosely.
        return PythonJson("import csv, json, sys\n"
                          "with open(sys.argv[1], newline='', encoding=sys.argv[2]) as f:\n"
                          "    print(json.dumps(list(csv.reader(f, strict=True))))\n",
                          {File(name), encoding});
    }

    TempDir dir;
    IsolatedHome home;
};

TEST_F(RosterFileCommands, NextMonthWritesTheRosterAndItsPlan) {
    // The output path comes first, then the roster that is read.
    const ProgramOutput run = Run({"--next-month", File("feb.vkt"), File("ward.vkt")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::string next = ReadBytes(dir.File("feb.vkt"));
    // The new roster is a bare RosterRecord image, viewed in place.
    ASSERT_EQ(next.size(), sizeof(RosterRecord));
    const auto* record = reinterpret_cast<const RosterRecord*>(next.data());
    EXPECT_EQ(FieldText(record->dateText), "07EB0201");
    EXPECT_EQ(FieldText(record->staff[1].name), Sjis("木村,\"K\""));
    // Names carry over, while day codes start empty.
    EXPECT_EQ(FieldText(record->staff[0].dayCode[0]), "");
    RosterPlan plan;
    std::string error;
    ASSERT_EQ(ReadPlanFile(dir.File("feb.vkp"), plan, error), PlanFileState::Read) << error;
    // The plan keeps the contract but drops the requests. Each staff row's previous month holds
    // seven codes, all empty for the third row.
    EXPECT_EQ(plan.contract.minDaysOff->value, 8);
    EXPECT_TRUE(plan.staff[0].requests.empty());
    EXPECT_EQ(plan.staff[2].previousMonth, std::vector<DutyCode>(7, ""));
}

TEST_F(RosterFileCommands, NextMonthPastTheLastDatableYearIsRefused) {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    // Year, month and day in hexadecimal, so the next month would need year 65536.
    StoreFieldText(record->dateText, "FFFF0C01"); // December 65535
    WriteBytes(dir.File("last.vkt"),
               std::string(reinterpret_cast<const char*>(record.get()), sizeof *record));
    const ProgramOutput run = Run({"--next-month", File("next.vkt"), File("last.vkt")});
    // The refusal ends with status 2, and no file is written.
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("last.vkt is of the last month a roster can be dated"))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(File("next.vkt")));
}

TEST_F(RosterFileCommands, CsvReadsBackInPythonInBothEncodings) {
    // The program's name for each encoding, then Python's; utf-8-sig reads past the mark.
    const std::pair<const char*, const char*> encodings[] = {{"utf-8", "utf-8-sig"},
                                                             {"cp932", "cp932"}};
    for (const auto& [ours, pythons] : encodings) {
        const std::string name = std::string("ward-") + ours + ".csv";
        const ProgramOutput run =
            Run({"--export-csv", File(name), File("ward.vkt"), "--encoding", ours});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const std::string bytes = ReadBytes(dir.File(name));
        // Only the UTF-8 output starts with the mark.
        EXPECT_EQ(bytes.starts_with("\xEF\xBB\xBF"), std::string(ours) == "utf-8") << ours;
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
        const nlohmann::json rows = ReadByPython(name, pythons);
        // The heading, four staff rows now that row 2 is named, the 人数 row, and four count rows.
        ASSERT_EQ(rows.size(), 1u + 4 + 1 + 4) << ours;
        EXPECT_EQ(rows[0][0], "担当者");
        EXPECT_EQ(rows[0][11], "11(月)");
        EXPECT_EQ(rows[1][0], "山田");
        EXPECT_EQ(rows[2][0], "木村,\"K\"");
        EXPECT_EQ(rows[2][1], "日") << "row 2's code, now that it has a name";
        EXPECT_EQ(rows[1].size(), 32u);
        EXPECT_EQ(rows[5][0], "人数");
        EXPECT_EQ(rows[7][0], "夜");
        // Two people have 夜 on day 2.
        EXPECT_EQ(rows[7][2], "2");
    }
}

TEST_F(RosterFileCommands, ImportOfTheExportGivesTheSameCsv) {
    // Export, import with the ward as base, then export again; the two CSV files must match byte
    // for byte.
    ASSERT_EQ(Run({"--export-csv", File("out.csv"), File("ward.vkt")}).status, 0);
    const ProgramOutput run =
        Run({"--import-csv", File("out.csv"), File("back.vkt"), "--base", File("ward.vkt")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(Run({"--export-csv", File("again.csv"), File("back.vkt")}).status, 0);
    EXPECT_EQ(ReadBytes(dir.File("again.csv")), ReadBytes(dir.File("out.csv")));
}

TEST_F(RosterFileCommands, BadInputOrArgumentsEndWithTwoAndWriteNothing) {
    // The name is counted in Shift-JIS bytes, 12, as the expected message below shows.
    WriteBytes(dir.File("bad.csv"), "a,x\r\n山田山田山田,日\r\n");
    WriteBytes(dir.File("quote.csv"), "a,\"x\r\nb\r\n");
    WriteBytes(dir.File("utf16.csv"), "\xFF\xFE" + std::string("a\0,\0b\0", 6));
    struct Case {
        const char* what;
        QStringList arguments;
        const char* reason;
    };
    // Bad input and bad arguments both end with status 2.
    const Case cases[] = {
        {"problems of the file",
         {"--import-csv", File("bad.csv"), File("out.vkt"), "--base", File("ward.vkt")},
         "cannot import"},
        {"broken quoting",
         {"--import-csv", File("quote.csv"), File("out.vkt"), "--month", "2027-04"},
         "line 1: broken quoting"},
        {"UTF-16",
         {"--import-csv", File("utf16.csv"), File("out.vkt"), "--month", "2027-04"},
         "the file is UTF-16"},
        {"no month", {"--import-csv", File("bad.csv"), File("out.vkt")}, "needs --month or --base"},
        {"a bad month",
         {"--import-csv", File("bad.csv"), File("out.vkt"), "--month", "2027-13"},
         "YYYY-MM"},
        {"a missing csv",
         {"--import-csv", File("none.csv"), File("out.vkt"), "--month", "2027-04"},
         "cannot read"},
        {"a missing roster", {"--export-csv", File("out.csv"), File("none.vkt")}, "cannot read"},
        {"another encoding",
         {"--export-csv", File("out.csv"), File("ward.vkt"), "--encoding", "latin1"},
         "utf-8 or cp932"},
        {"one file", {"--next-month", File("ward.vkt")}, "needs the roster file to write"},
    };
    for (const Case& c : cases) {
        const ProgramOutput run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_TRUE(run.err.contains(c.reason)) << c.what << ": " << run.err.toStdString();
    }
    // For file problems, the message names the file and then lists each problem on an indented
    // line.
    const ProgramOutput listed = Run(cases[0].arguments);
    EXPECT_TRUE(listed.err.contains("bad.csv:\n  line 1: the code \"x\" is not in the duty "
                                    "table\n  line 2: the name \"山田山田山田\" has 12 bytes"))
        << listed.err.toStdString();
    // No case leaves the import's or the export's output file behind.
    for (const char* name : {"out.vkt", "out.csv"})
        EXPECT_FALSE(QFile::exists(File(name))) << name;
}

// Python's icalendar reads each person's calendar; a night ends on the next morning in Tokyo.
TEST_F(RosterFileCommands, IcsReadsBackInPython) {
    // One .ics file per named staff row goes into the given folder, named by the two-digit row
    // number and the name.
    const ProgramOutput run = Run({"--export-ics", File("cal"), File("ward.vkt")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const nlohmann::json events =
        PythonJson("import icalendar, json, sys\n"
                   "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                   "print(json.dumps([[str(e['SUMMARY']), e.decoded('DTSTART').isoformat(),\n"
                   "                   e.decoded('DTEND').isoformat(), str(e['UID'])]\n"
                   "                  for e in cal.walk('VEVENT')\n"
                   "                  if e.get('STATUS') != 'CANCELLED']))\n",
                   {File("cal/01-山田.ics")});
    // The script leaves out events marked cancelled.
    ASSERT_EQ(events.size(), 2u) << events.dump() << ": 日 and 夜, not 休";
    EXPECT_EQ(events[1][0], "夜勤 (夜)");
    // A night on 2 January runs from 16:30 to 09:00 the next morning, at +09:00.
    EXPECT_EQ(events[1][1], "2027-01-02T16:30:00+09:00");
    EXPECT_EQ(events[1][2], "2027-01-03T09:00:00+09:00");
    // Each event has its own UID.
    EXPECT_NE(events[0][3], events[1][3]);
    EXPECT_TRUE(QFile::exists(File("cal/03-ｽｽﾞｷ.ics")));
}

// openpyxl reads the sheet: codes, formulas, colours, borders, frozen panes and page set-up.
TEST_F(RosterFileCommands, XlsxReadsBackInPython) {
    auto record = std::make_unique<RosterRecord>();
    FillJanuaryWard(*record);
    // Only the first row is underlined, so its bottom border can be checked against the row below.
    record->staff[0].underline = 1;
    WriteBytes(dir.File("ward.vkt"), Bytes(*record));
    const ProgramOutput run = Run({"--export-xlsx", File("ward.xlsx"), File("ward.vkt")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Row 1 holds the title, row 2 the heading, and staff start on row 3. Column 33, AG, is the
    // first total after the 31 days.
    const nlohmann::json sheet =
        PythonJson("import json, openpyxl, sys\n"
                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                   "print(json.dumps({'title': ws['A1'].value, 'sheet': ws.title,\n"
                   "  'header': [ws.cell(2, c).value for c in (1, 2, 4, 33, 34)],\n"
                   "  'yamada': [ws.cell(3, c).value for c in (1, 2, 3, 4)],\n"
                   "  'total': ws['AG3'].value, 'count': ws['C8'].value,\n"
                   "  'sunday': ws['D3'].fill.fgColor.rgb, 'saturday': ws['C2'].fill.fgColor.rgb,\n"
                   "  'holiday': ws['B3'].fill.fgColor.rgb, 'weekday': ws['F3'].fill.fgColor.rgb,\n"
                   "  'underline': ws['B3'].border.bottom.style,\n"
                   "  'grid': ws.print_options.gridLines,\n"
                   "  'aligned': [ws.cell(r, 33).alignment.horizontal for r in (2, 3)],\n"
                   "  'noUnderline': ws['B4'].border.bottom.style,\n"
                   "  'freeze': ws.freeze_panes, 'orientation': ws.page_setup.orientation,\n"
                   "  'paper': ws.page_setup.paperSize, 'fitWidth': ws.page_setup.fitToWidth,\n"
                   "  'fitToPage': ws.sheet_properties.pageSetUpPr.fitToPage,\n"
                   "  'fitHeight': ws.page_setup.fitToHeight}))\n",
                   {File("ward.xlsx")});
    EXPECT_EQ(sheet["title"], "勤務表 2027年1月");
    EXPECT_EQ(sheet["sheet"], "2027年1月");
    EXPECT_EQ(sheet["header"], nlohmann::json({"担当者", "1(金)", "3(日)", "日", "夜"}));
    EXPECT_EQ(sheet["yamada"], nlohmann::json({"山田", "日", "夜", "休"}));
    EXPECT_EQ(sheet["total"], "=SUMPRODUCT(--EXACT(B3:AF3,\"日\"))");
    EXPECT_EQ(sheet["count"], "=SUMPRODUCT(--EXACT(C3:C5,\"夜\"))")
        << "3 named rows; 夜 the second code";
    // Sunday and 元日 share one fill, Saturday has its own, and a weekday has none.
    EXPECT_EQ(sheet["sunday"], "FFFFCCCC");
    EXPECT_EQ(sheet["saturday"], "FFCCFFCC");
    EXPECT_EQ(sheet["holiday"], "FFFFCCCC") << "元日";
    EXPECT_EQ(sheet["weekday"], "00000000");
    EXPECT_EQ(sheet["underline"], "medium") << "heavier than the printed grid";
    EXPECT_EQ(sheet["grid"], true);
    EXPECT_EQ(sheet["aligned"], nlohmann::json({"center", "center"})) << "heading over number";
    EXPECT_TRUE(sheet["noUnderline"].is_null());
    EXPECT_EQ(sheet["freeze"], "B3");
    EXPECT_EQ(sheet["orientation"], "landscape");
    EXPECT_EQ(sheet["paper"], 9);
    EXPECT_EQ(sheet["fitToPage"], true);
    // One page wide is the file format's default, which writers may leave out.
    EXPECT_TRUE(sheet["fitWidth"].is_null() || sheet["fitWidth"] == 1) << sheet["fitWidth"];
    EXPECT_EQ(sheet["fitHeight"], 0);
}

TEST_F(RosterFileCommands, HelpListsTheForms) {
    const ProgramOutput run = Run({"--help"});
    EXPECT_EQ(run.status, 0);
    // The forms are listed on standard output.
    for (const char* form : {"--next-month OUT.vkt FILE.vkt", "--export-csv OUT.csv FILE.vkt",
                             "--import-csv IN.csv OUT.vkt [--month YYYY-MM] [--base FILE.vkt]",
                             "--export-ics DIR FILE.vkt", "--export-xlsx OUT.xlsx FILE.vkt"})
        EXPECT_TRUE(run.out.contains(form)) << form;
}

// Neither the roster a form writes nor its plan file may be there already.
TEST_F(RosterFileCommands, ARosterOrItsPlanIsNeverWrittenOverAnother) {
    // A roster and a plan that are already there.
    WriteBytes(dir.File("taken.vkt"), "mine");
    WriteBytes(dir.File("planned.vkp"), "my plan");
    // An export of the ward, imported in the last case.
    ASSERT_EQ(Run({"--export-csv", File("names.csv"), File("ward.vkt")}).status, 0);
    const struct {
        QStringList arguments;
        const char* taken;
    } cases[] = {
        {{"--next-month", File("taken.vkt"), File("ward.vkt")}, "taken.vkt"},
        {{"--next-month", File("planned.vkt"), File("ward.vkt")}, "planned.vkp"},
        {{"--import-csv", File("names.csv"), File("planned.vkt"), "--base", File("ward.vkt")},
         "planned.vkp"},
    };
    // Each refusal ends with status 1 and names the file it found: the roster itself, or the plan
    // named after it with .vkp.
    for (const auto& c : cases) {
        const ProgramOutput run = Run(c.arguments);
        EXPECT_EQ(run.status, 1) << c.taken;
        EXPECT_TRUE(run.err.contains(QByteArray(c.taken) + " exists already"))
            << run.err.toStdString();
    }
    EXPECT_EQ(ReadBytes(dir.File("taken.vkt")), "mine");
    EXPECT_EQ(ReadBytes(dir.File("planned.vkp")), "my plan");
    // The refused runs create no roster.
    EXPECT_FALSE(QFile::exists(File("planned.vkt")));
}

// An export onto the roster it reads, or onto any roster or plan, would destroy a month's work.
TEST_F(RosterFileCommands, NoFormWritesOverItsInputOrARoster) {
    const std::string roster = ReadBytes(dir.File("ward.vkt"));
    const std::string plan = ReadBytes(dir.File("ward.vkp"));
    WriteBytes(dir.File("other.vkt"), roster);
    // ward.dat is a hard link to ward.vkt, another name for the file read.
    ASSERT_EQ(::link(dir.File("ward.vkt").c_str(), dir.File("ward.dat").c_str()), 0);
    // Writing onto the input, under its own name or through the link, ends with status 2. Writing
    // onto another roster or a plan ends with status 1 and 上書きしません, even for the upper-case
    // OTHER.VKT.
    const struct {
        QStringList arguments;
        int status;
        const char* reason;
    } cases[] = {
        {{"--export-csv", File("ward.vkt"), File("ward.vkt")}, 2, "is the file read"},
        {{"--export-xlsx", File("ward.dat"), File("ward.vkt")}, 2, "is the file read"},
        {{"--pdf", File("ward.dat"), File("ward.dat")}, 2, "is the file read"},
        {{"--fill", File("ward.dat"), File("ward.vkt")}, 2, "is the file read"},
        {{"--pdf", File("other.vkt"), File("ward.vkt")}, 1, "上書きしません"},
        {{"--pdf-day", File("ward.vkp"), File("ward.vkt")}, 1, "上書きしません"},
        {{"--export-csv", File("OTHER.VKT"), File("ward.vkt")}, 1, "上書きしません"},
        {{"--export-xlsx", File("ward.vkp"), File("ward.vkt")}, 1, "上書きしません"},
    };
    // OTHER.VKT is made after the case list is built but before any run.
    WriteBytes(dir.File("OTHER.VKT"), roster);
    for (const auto& c : cases) {
        const ProgramOutput run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
    // Every roster and the plan keep their bytes.
    for (const char* name : {"ward.vkt", "ward.dat", "other.vkt", "OTHER.VKT"})
        EXPECT_EQ(ReadBytes(dir.File(name)), roster) << name;
    EXPECT_EQ(ReadBytes(dir.File("ward.vkp")), plan);
}

// Under a file-size limit the signal would end the program silently with its temporary left.
TEST_F(RosterFileCommands, AFileSizeLimitIsReportedAndLeavesNoTemporary) {
    // prlimit, from util-linux, runs the program under a limit on file size.
    const QString prlimit = QStandardPaths::findExecutable("prlimit");
    if (prlimit.isEmpty())
        GTEST_SKIP() << "needs prlimit (util-linux)";
    QDir(File("out")).mkpath(".");
    QProcess run;
    run.setProcessEnvironment(home.Environment());
    // 20000 bytes is too little for the files the next month needs, as the expected failure shows.
    run.start(prlimit, {"--fsize=20000", ProgramPath(), "--next-month", File("out/feb.vkt"),
                        File("ward.vkt")});
    ASSERT_TRUE(run.waitForFinished(60000));
    // The program must end by its own exit, with status 1 and the disk-full reason; an empty out
    // folder shows no temporary was left.
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.readAllStandardError().contains("ディスクの空き領域が足りません"));
    EXPECT_TRUE(QDir(File("out")).isEmpty())
        << QDir(File("out")).entryList().join(' ').toStdString();
}

} // namespace
