// The calendars as a calendar program keeps them: each export imported into khal's store (in a
// folder of the test's own), the way a staff member takes the month into her calendar again.
#include "OtherPrograms.h"
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include "plan/PlanFile.h"
#include "plan/StaffIds.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CalendarExchange : public testing::Test {
protected:
    void SetUp() override {
        FillJanuaryWard(*record);
        // The ids the editor makes and saves once the names are typed.
        MakeStaffIds(*record, plan);
        std::string error;
        ASSERT_TRUE(WritePlanFile(dir.File("ward.vkp"), plan, error)) << error;
        QDir().mkpath(QString::fromStdString(dir.File("store")));
        WriteBytes(dir.File("khal.conf"), "[calendars]\n[[ward]]\npath = " + dir.File("store") +
                                              "\ntype = calendar\n[locale]\n"
                                              "default_timezone = Asia/Tokyo\n"
                                              "local_timezone = Asia/Tokyo\n"
                                              "dateformat = %Y-%m-%d\n"
                                              "longdateformat = %Y-%m-%d\n"
                                              "timeformat = %H:%M\n"
                                              "datetimeformat = %Y-%m-%d %H:%M\n"
                                              "longdatetimeformat = %Y-%m-%d %H:%M\n");
    }

    // Writes the roster, exports it and imports 山田's calendar into khal, as its row names her.
    void ExportAndImport(const std::string& calendarFile) {
        WriteBytes(dir.File("ward.vkt"),
                   std::string(reinterpret_cast<const char*>(record.get()), sizeof *record));
        const QString folder = QString::fromStdString(dir.File("cal"));
        QDir(folder).removeRecursively();
        const ProgramOutput run = RunProgramForOutput(
            {"--export-ics", folder, QString::fromStdString(dir.File("ward.vkt"))},
            home.Environment());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        Khal({"import", "--batch", folder + "/" + QString::fromStdString(calendarFile)});
    }

    QByteArray Khal(const QStringList& arguments) const {
        return RunOther(QStringLiteral("khal"),
                        QStringList{"-c", QString::fromStdString(dir.File("khal.conf"))} +
                            arguments,
                        home.Environment())
            .out;
    }

    // Every event of January's first five days, one a line for each day it touches (a night
    // twice): its start date, CANCELLED when it is, its title.
    QStringList FirstDays() const {
        const QByteArray out = Khal({"list", "--format", "{start-date} {cancelled}{title}",
                                     "--day-format", "", "2027-01-01", "2027-01-05"});
        QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    TempDir dir;
    IsolatedHome home;
};

TEST_F(CalendarExchange, AReExportCancelsADayTurnedOffAndARenameAddsNothing) {
    ExportAndImport("01-山田.ics");
    EXPECT_EQ(FirstDays(),
              QStringList({"2027-01-01 日勤 (日)", "2027-01-02 夜勤 (夜)", "2027-01-02 夜勤 (夜)",
                           "2027-01-03 CANCELLED 公休 (休)", "2027-01-04 CANCELLED 勤務なし",
                           "2027-01-05 CANCELLED 勤務なし"}));

    SetDayCode(*record, 1, 1, Sjis("休"));
    SetDayCode(*record, 1, 4, Sjis("夜"));
    SetStaffName(*record, 1, Sjis("山田花子"));
    ExportAndImport("01-山田花子.ics");
    EXPECT_EQ(FirstDays(), QStringList({"2027-01-01 CANCELLED 公休 (休)", "2027-01-02 夜勤 (夜)",
                                        "2027-01-02 夜勤 (夜)", "2027-01-03 CANCELLED 公休 (休)",
                                        "2027-01-04 夜勤 (夜)", "2027-01-04 夜勤 (夜)",
                                        "2027-01-05 CANCELLED 勤務なし"}))
        << "day 1 cancelled, day 4 added, nothing twice after the rename";
}

} // namespace
