// A CSV or TSV table's names and codes into the roster.
#include "view/CZelView.h"

#include "doc/CZelDoc.h"
#include "export/RosterCsvImport.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"

#include <QStringList>

namespace {

// More lines than fit on a screen would hide the question below them.
constexpr std::size_t kListedProblems = 10;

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
    }
    return {};
}

// The problems in one message, then whether to take what is valid.
bool AcceptValidPart(const std::vector<CsvImportProblem>& problems, const QString& fileName) {
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < kListedProblems; ++i)
        lines << ProblemLine(problems[i]);
    if (problems.size() > kListedProblems)
        lines << LoadQString(IDS_IMPORT_MORE_PROBLEMS).arg(problems.size() - kListedProblems);
    const QString text = LoadQString(IDS_IMPORT_PROBLEMS).arg(fileName, lines.join(u'\n'));
    return VktMessageBox(QtToSjis(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

void CZelView::ImportCsv(std::string_view fileBytes, const RosterMonth& month,
                         const QString& fileName) {
    CommitPendingInput();
    const RosterRecord base = *m_pRecord;
    RosterCsvImport import(&base, month);
    const std::vector<CsvImportProblem>& problems = import.Check(fileBytes);
    if (!problems.empty() && !AcceptValidPart(problems, fileName))
        return;
    import.StoreValid(*m_pRecord);
    LoadStaffRows();
    LoadRowUnderlines();
    CommitStep(IDS_STEP_CSV_IMPORT);
}
