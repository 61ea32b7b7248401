/*
 * Joins up to ten problems, one per line, and with more adds a resource line given the number left
 * out: thirteen problems give ten lines and then one line that receives 3.
 */
#include "view/ProblemList.h"

#include "res/Resource.h"
#include "res/ResourceTables.h"

namespace {

constexpr qsizetype kListedProblems = 10;

} // namespace

QString ProblemListText(const QStringList& problems) {
    QStringList lines = problems.mid(0, kListedProblems);
    if (problems.size() > kListedProblems)
        lines << LoadQString(IDS_IMPORT_MORE_PROBLEMS).arg(problems.size() - kListedProblems);
    return lines.join(u'\n');
}
