// The workbook as spreadsheet programs read it: openpyxl's stored values, LibreOffice's own
// reading (headless, default settings) saved as CSV, and that CSV imported back.
#include "OtherPrograms.h"
#include "ProgramRun.h"
#include "RecordFixture.h"
#include "TestFiles.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The sheet's table as Python sees it, from the workbook's stored values or from a CSV:
// {"totals": {name: {code: n}}, "counts": {code: [n a day]}}.
constexpr const char* kTableScript = R"(
import csv, json, re, sys
path = sys.argv[1]
if path.endswith('.xlsx'):
    import openpyxl
    ws = openpyxl.load_workbook(path, data_only=True).active
    rows = [['' if v is None else str(v) for v in r] for r in ws.iter_rows(values_only=True)]
else:
    rows = list(csv.reader(open(path, newline='', encoding='utf-8')))
top = next(i for i, r in enumerate(rows) if r and r[0] == '担当者')
heading = rows[top]
days = sum(1 for c in heading if re.fullmatch(r'\d+\(.\)', c))
codes = [c for c in heading[days + 1:] if c]
totals, counts, i = {}, {}, top + 1
while i < len(rows) and any(rows[i]):
    totals[rows[i][0]] = {c: int(float(rows[i][days + 1 + k])) for k, c in enumerate(codes)}
    i += 1
for r in rows[i + 1:]:
    if r and r[0]:
        counts[r[0]] = [int(float(v)) for v in r[1:days + 1]]
print(json.dumps({'totals': totals, 'counts': counts}))
)";

class SpreadsheetExchange : public testing::Test {
protected:
    void SetUp() override {
        FillJanuaryWard(*record);
        // Codes a spreadsheet's COUNTIF would read as comparisons, wildcards or another case.
        const char* const tricky[] = {"<5", ">1", "=", "*", "?", "~", "a", "A"};
        for (int i = 0; i < 8; ++i)
            SetDuty(*record, 5 + i, {tricky[i], "", "", "", ""});
        SetStaffName(*record, 2, Sjis("木村"));
        const std::pair<int, std::vector<const char*>> days[] = {
            {2, {"<5", "<5", ">1", "=", "*", "?", "~", "a", "A", "A", "", "=", "<5"}},
            {3, {"", "", "", "", "", "<5", "*", "*", "a"}},
        };
        for (const auto& [row, codes] : days) {
            for (std::size_t day = 0; day < codes.size(); ++day)
                SetDayCode(*record, row, static_cast<int>(day) + 6, codes[day]);
        }
        WriteBytes(dir.File("ward.vkt"), Bytes(*record));
    }

    static std::string Bytes(const RosterRecord& r) {
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
    QString File(const std::string& name) const { return QString::fromStdString(dir.File(name)); }

    void Vkt(const QStringList& arguments) const {
        const ProgramOutput run = RunProgramForOutput(arguments, home.Environment());
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    // The report's numbers in the table script's shape; codes held on no day count 0.
    nlohmann::json ReportTable() const {
        const ProgramOutput run =
            RunProgramForOutput({"--report", "--json", File("ward.vkt")}, home.Environment());
        const nlohmann::json report = nlohmann::json::parse(run.out.toStdString());
        nlohmann::json table = {{"totals", nlohmann::json::object()},
                                {"counts", nlohmann::json::object()}};
        const char* const codes[] = {"日", "夜", "研", "休", "<5", ">1",
                                     "=",  "*",  "?",  "~",  "a",  "A"};
        for (const char* code : codes) {
            table["counts"][code] = report["counts"].value(code, std::vector<int>(31, 0));
            for (const nlohmann::json& staff : report["staff"])
                table["totals"][staff["name"].get<std::string>()][code] =
                    staff["counts"].value(code, 0);
        }
        return table;
    }

    // LibreOffice's own reading of the workbook, saved as UTF-8 CSV, in a profile of its own.
    void ConvertWithLibreOffice(const std::string& xlsx) const {
        const QString profile =
            QUrl::fromLocalFile(home.Folder("XDG_CONFIG_HOME") + "/lo").toString();
        RunOther(QStringLiteral("soffice"),
                 {"-env:UserInstallation=" + profile, "--headless", "--convert-to",
                  "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
                  QString::fromStdString(dir.Path()), File(xlsx)},
                 home.Environment());
    }

    std::unique_ptr<RosterRecord> record = std::make_unique<RosterRecord>();
    TempDir dir;
    IsolatedHome home;
};

TEST_F(SpreadsheetExchange, StoredValuesAreTheReportsNumbers) {
    Vkt({"--export-xlsx", File("ward.xlsx"), File("ward.vkt")});
    const nlohmann::json table = PythonJson(kTableScript, {File("ward.xlsx")});
    EXPECT_EQ(table, ReportTable());
    EXPECT_EQ(table["totals"]["木村"]["<5"], 3);
    EXPECT_EQ(table["totals"]["木村"]["A"], 2) << "not a";
}

// LibreOffice with its default settings computes or shows the counts; either way they are right.
TEST_F(SpreadsheetExchange, LibreOfficeCountsAsTheReportDoes) {
    Vkt({"--export-xlsx", File("ward.xlsx"), File("ward.vkt")});
    ConvertWithLibreOffice("ward.xlsx");
    const nlohmann::json table = PythonJson(kTableScript, {File("ward.csv")});
    EXPECT_EQ(table, ReportTable());
}

// The CSV a spreadsheet saves from the workbook (title, totals, count rows) imports back.
TEST_F(SpreadsheetExchange, LibreOfficesCsvOfTheWorkbookImportsToTheSameRoster) {
    Vkt({"--export-xlsx", File("ward.xlsx"), File("ward.vkt")});
    ConvertWithLibreOffice("ward.xlsx");
    Vkt({"--import-csv", File("ward.csv"), File("back.vkt"), "--base", File("ward.vkt")});
    EXPECT_EQ(ReadBytes(dir.File("back.vkt")), Bytes(*record));
}

} // namespace
