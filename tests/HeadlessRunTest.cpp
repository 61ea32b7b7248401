// The forms that print, report, fill or write a file and end, run as the real program: they
// leave no trace in the user's profile, desktop, state or cache folders.
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct HeadlessCase {
    const char* what;
    QStringList arguments;
    int status;
};

QString File(const TempDir& dir, const char* name) {
    return QString::fromStdString(dir.File(name));
}

// Runs each headless form of the program with its own isolated home and checks that none of them
// writes there. The exit status of each run must match the table: 0 for success, 1 for a failed
// file or print job, 2 for a report of a missing file.
TEST(HeadlessRun, NoFormWritesToTheProfileOrTheDesktop) {
    TempDir dir;
    RosterRecord record = FilledRoster();
    record.version = 2;
    // The month is set so that the report forms have a month to work on.
    StoreFieldText(record.dateText, "07D60701"); // a month to report
    WriteBytes(dir.File("roster.vkt"),
               std::string(reinterpret_cast<const char*>(&record), sizeof record));
    const QString roster = QString::fromStdString(dir.File("roster.vkt"));
    const QString pdf = QString::fromStdString(dir.File("out.pdf"));
    const QString missing = QString::fromStdString(dir.File("missing.vkt"));
    // The tests' environment points CUPS at no server: the print forms find no printer.
    const HeadlessCase cases[] = {
        {"--pdf", {"--pdf", pdf, roster}, 0},
        {"--pdf-day", {"--pdf-day", pdf, "--day", "3", roster}, 0},
        {"--pdf of a missing file", {"--pdf", pdf, missing}, 1},
        {"--example", {"--example", QString::fromStdString(dir.File("example.vkt"))}, 0},
        {"--report", {"--report", roster}, 0},
        {"--report --json", {"--report", "--json", roster}, 0},
        {"--report of a missing file", {"--report", missing}, 2},
        {"--check", {"--check", roster}, 0},
        {"--next-month", {"--next-month", File(dir, "next.vkt"), roster}, 0},
        {"--export-csv", {"--export-csv", File(dir, "out.csv"), roster}, 0},
        {"--import-csv", {"--import-csv", File(dir, "out.csv"), File(dir, "in.vkt"), "--base", roster}, 0},
        {"--export-ics", {"--export-ics", File(dir, "ics"), roster}, 0},
        {"--export-xlsx", {"--export-xlsx", File(dir, "out.xlsx"), roster}, 0},
        {"--fill", {"--fill", File(dir, "filled.vkt"), roster, "--seconds", "1"}, 0},
        {"/p", {"/p", roster}, 1},
        {"/pt", {"/pt", roster, "NoSuchPrinter"}, 1},
    };
    for (const HeadlessCase& c : cases) {
        // A new home for each case makes each written file traceable to the one form that wrote
        // it.
        const IsolatedHome home;
        EXPECT_EQ(RunProgram(c.arguments, home.Environment()), c.status) << c.what;
        const QStringList written = home.WrittenFiles();
        EXPECT_TRUE(written.isEmpty()) << c.what << " wrote " << written.join(' ').toStdString();
    }
    // These checks show the forms did their work, writing to the test folder rather than to the
    // home.
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ReadBytes(dir.File("example.vkt")).size(), sizeof(RosterRecord));
    EXPECT_EQ(ReadBytes(dir.File("filled.vkt")).size(), sizeof(RosterRecord));
}

} // namespace
