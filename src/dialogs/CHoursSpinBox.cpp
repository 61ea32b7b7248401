/*
 * Keeps the spin box value in minutes, shows it through MinutesAsHours and reads typed text back
 * as hours with optional minutes after a colon; each step of 60 minutes is one hour.
 */
#include "dialogs/CHoursSpinBox.h"

#include "plan/DutyAttributes.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& HoursForm() {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})(?::(\\d{0,2}))?$"));
    return form;
}

} // namespace

CHoursSpinBox::CHoursSpinBox(QWidget* parent) : QSpinBox(parent) {
    setSingleStep(60);
}

QString CHoursSpinBox::textFromValue(int minutes) const {
    return QString::fromStdString(MinutesAsHours(minutes));
}

int CHoursSpinBox::valueFromText(const QString& text) const {
    const QRegularExpressionMatch match = HoursForm().match(text.trimmed());
    // Example: "7:30" gives 7*60+30 = 450, while "8" has no second capture, which reads as 0,
    // giving 480.
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

QValidator::State CHoursSpinBox::validate(QString& text, int&) const {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return QValidator::Intermediate;
    const QRegularExpressionMatch match = HoursForm().match(typed);
    // Minutes of 60 or more, as in "7:75", are refused outright; "7:" with an empty minute part
    // still matches and counts as 7:00.
    if (!match.hasMatch() || match.captured(2).toInt() >= 60)
        return QValidator::Invalid;
    const int minutes = valueFromText(typed);
    if (minutes > maximum())
        return QValidator::Invalid;
    // A value below the minimum is only Intermediate, so the user can keep typing, while one above
    // the maximum is refused.
    return minutes < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
}
