/*
 * Builds a small form for one request: a combo of the duty table's codes, a weight from 1 to 1000
 * and a must box that disables the weight. RequestFor reads all three back for a given day.
 */
#include "dialogs/CRequestDlg.h"

#include "platform/qt/QtText.h"
#include "res/CAppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

CRequestDlg::CRequestDlg(RequestKind kind, const DutyTable& duty, const DutyCode& current,
                         QWidget* parent)
    : QDialog(parent), m_kind(kind), m_pCodes(new QComboBox(this)),
      m_pWeight(new QSpinBox(this)), m_pMust(new QCheckBox(QStringLiteral("必ず守る"), this)) {
    setWindowTitle(kind == RequestKind::Wanted ? QStringLiteral("希望する勤務")
                                               : QStringLiteral("避けたい勤務"));
    setWindowIcon(CAppIcons::Application());
    // Entries are read in table order and stop at the first empty abbreviation, so no entry after
    // a gap is offered.
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const DutyCode code = FieldText(duty.abbrev[entry - 1]);
        if (code.empty())
            break;
        m_pCodes->addItem(SjisToQt(code), QByteArray::fromStdString(code));
    }
    // A current code that is not in the list gives findData -1, so the first code is chosen
    // instead.
    m_pCodes->setCurrentIndex(std::max(0, m_pCodes->findData(QByteArray::fromStdString(current))));
    m_pWeight->setRange(1, 1000);
    connect(m_pMust, &QCheckBox::toggled, m_pWeight, &QWidget::setDisabled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    // With an empty duty table there is nothing to choose, so OK stays disabled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_pCodes->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("勤務"), m_pCodes);
    form->addRow(QStringLiteral("重み"), m_pWeight);
    form->addRow(QString(), m_pMust);
    form->addRow(buttons);
}

Request CRequestDlg::RequestFor(int day) const {
    Request request;
    request.day = day;
    request.kind = m_kind;
    request.duty = m_pCodes->currentData().toByteArray().toStdString();
    // The weight is read even when must is checked, because disabling the spin box does not clear
    // its value.
    request.strength = {m_pMust->isChecked(), m_pWeight->value()};
    return request;
}
