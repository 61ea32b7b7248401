// A CSV or TSV table's names and codes into the roster.
#include "view/CZelView.h"

#include "doc/CZelDoc.h"
#include "export/RosterCsvImport.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/ProblemList.h"

#include <QStringList>
#include <algorithm>

namespace {

QString ProblemLine(const CsvImportProblem& problem) {
    using Kind = CsvImportProblem::Kind;
    const QString text = SjisToQt(problem.text);
    switch (problem.kind) {
    case Kind::BrokenQuoting:
        return LoadQString(IDS_CSV_BROKEN_QUOTING).arg(problem.line);
    case Kind::TooManyRows:
        return LoadQString(IDS_CSV_TOO_MANY_ROWS).arg(problem.count).arg(problem.limit);
    case Kind::LongName:
    case Kind::LongCode:
        return LoadQString(problem.kind == Kind::LongName ? IDS_CSV_LONG_NAME : IDS_CSV_LONG_CODE)
            .arg(problem.line)
            .arg(text)
            .arg(problem.count)
            .arg(problem.limit);
    case Kind::TooManyDays:
        return LoadQString(IDS_CSV_TOO_MANY_DAYS)
            .arg(problem.line)
            .arg(problem.count)
            .arg(problem.limit);
    case Kind::UnknownCode:
        return LoadQString(IDS_CSV_UNKNOWN_CODE).arg(problem.line).arg(text);
    case Kind::TooManyCodes:
        return LoadQString(IDS_CSV_TOO_MANY_CODES).arg(problem.line).arg(problem.limit);
    case Kind::HeadingMismatch:
        return LoadQString(IDS_CSV_HEADING_MISMATCH)
            .arg(problem.line)
            .arg(problem.count)
            .arg(text)
            .arg(problem.limit);
    }
    return {};
}

// The problems in one message, then whether to take what is valid.
bool AcceptValidPart(const std::vector<CsvImportProblem>& problems, const QString& fileName) {
    QStringList lines;
    for (const CsvImportProblem& problem : problems)
        lines << ProblemLine(problem);
    const QString text = LoadQString(IDS_IMPORT_PROBLEMS).arg(fileName, ProblemListText(lines));
    return VktMessageBox(QtToSjis(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A table of another month has nothing to take: taking its rows would shift every code.
bool RefuseOtherMonth(const std::vector<CsvImportProblem>& problems, const QString& fileName) {
    const auto mismatch = std::ranges::find(problems, CsvImportProblem::Kind::HeadingMismatch,
                                            &CsvImportProblem::kind);
    if (mismatch == problems.end())
        return false;
    const QString text = LoadQString(IDS_IMPORT_REFUSED).arg(fileName, ProblemLine(*mismatch));
    VktMessageBox(QtToSjis(text), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

} // namespace

void CZelView::ImportCsv(std::string_view fileBytes, const RosterMonth& month,
                         const QString& fileName) {
    CommitPendingInput();
    const RosterRecord base = *m_pRecord;
    RosterCsvImport import(&base, month);
    const std::vector<CsvImportProblem>& problems = import.Check(fileBytes);
    if (RefuseOtherMonth(problems, fileName))
        return;
    if (!problems.empty() && !AcceptValidPart(problems, fileName))
        return;
    import.StoreValid(*m_pRecord);
    LoadStaffRows();
    LoadRowUnderlines();
    CommitStep(IDS_STEP_CSV_IMPORT);
}
