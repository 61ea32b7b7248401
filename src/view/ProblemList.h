#pragma once
// The problems of an import or a paste as the lines of one message.
#include <QString>
#include <QStringList>

// The first ten, then how many more: more lines than fit on a screen would hide the question
// below them.
QString ProblemListText(const QStringList& problems);
