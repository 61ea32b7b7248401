// A CSV or TSV table's names and codes into the roster.
#include "view/CZelView.h"

#include "doc/CZelDoc.h"
#include "export/RosterCsvImport.h"
#include "platform/MessageBox.h"
#include "platform/MessageEcho.h"
#include "platform/SjisText.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "res/ResourceTables.h"
#include "view/ProblemList.h"

#include <QStringList>
#include <algorithm>

namespace {

QString ProblemLine(const CsvImportProblem& problem) {
    using Kind = CsvImportProblem::Kind;
    // The problem's text is Shift-JIS: it is turned into UTF-8 and passed through EchoText before
    // it fills a placeholder.
    const QString text = QString::fromStdString(EchoText(sjis::ToUtf8(problem.text)));
    switch (problem.kind) {
    case Kind::BrokenQuoting:
        return LoadQString(IDS_CSV_BROKEN_QUOTING).arg(problem.line);
    case Kind::TooManyRows:
        return LoadQString(IDS_CSV_TOO_MANY_ROWS).arg(problem.count).arg(problem.limit);
    case Kind::LongName:
    case Kind::LongCode:
        // Both kinds fill their message with the same four arguments, in this order: line, text,
        // count and limit.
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
    case Kind::Utf16:
        return LoadQString(IDS_CSV_UTF16);
    case Kind::MixedEncoding:
        return LoadQString(IDS_CSV_MIXED_ENCODING).arg(problem.line).arg(problem.count);
    case Kind::HeadingMismatch:
        return LoadQString(IDS_CSV_HEADING_MISMATCH)
            .arg(problem.line)
            .arg(problem.count)
            .arg(text)
            .arg(problem.limit);
    }
    // A kind outside the switch yields an empty line.
    return {};
}

// The problems in one message, then whether to take what is valid.
bool AcceptValidPart(const std::vector<CsvImportProblem>& problems, const QString& fileName) {
    QStringList lines;
    for (const CsvImportProblem& problem : problems)
        lines << ProblemLine(problem);
    // Every problem becomes one entry of a single list. The message shows that list after the file
    // name.
    const QString text = LoadQString(IDS_IMPORT_PROBLEMS).arg(fileName, ProblemListText(lines));
    // Only a Yes answer takes the valid part.
    return VktMessageBox(QtToSjis(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A table of another month or in a garbled encoding has nothing to take: taking its rows would
// shift every code, or store garbage.
bool RefuseWholeFile(const std::vector<CsvImportProblem>& problems, const QString& fileName) {
    // The first refusing problem alone is named in the message, even when several refuse.
    const auto refusal = std::ranges::find_if(problems, &CsvImportProblem::RefusesAll);
    if (refusal == problems.end())
        return false;
    const QString text = LoadQString(IDS_IMPORT_REFUSED).arg(fileName, ProblemLine(*refusal));
    VktMessageBox(QtToSjis(text), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

} // namespace

void CZelView::ImportCsv(std::string_view fileBytes, const RosterMonth& month,
                         const QString& fileName) {
    // Typed input is committed first, so the copy taken next, which the import checks against,
    // already holds it.
    CommitPendingInput();
    const RosterRecord base = *m_pRecord;
    RosterCsvImport import(&base, month);
    const std::vector<CsvImportProblem>& problems = import.Check(fileBytes);
    // A refusal or a No answer returns before StoreValid, leaving the record and the grid
    // untouched.
    if (RefuseWholeFile(problems, fileName))
        return;
    if (!problems.empty() && !AcceptValidPart(problems, fileName))
        return;
    import.StoreValid(*m_pRecord);
    // Rows and underlines are reloaded from the record, because StoreValid wrote the record and
    // not the grid.
    LoadStaffRows();
    LoadRowUnderlines();
    CommitStep(IDS_STEP_CSV_IMPORT);
}
