/*
 * Asks, before auto-fill, which cells may be changed and for how many seconds to search. The three
 * radio buttons share this dialog as parent, so Qt keeps exactly one checked; ChosenCells and
 * Seconds read the answers after the dialog closes. Choice and SecondsBox give the controls
 * themselves.
 */
#include "dialogs/CAutoFillDlg.h"

#include "res/CAppIcons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// One hour at most.
constexpr int kMostSeconds = 3600;

} // namespace

CAutoFillDlg::CAutoFillDlg(bool hasSelection, QWidget* parent)
    : QDialog(parent), m_pEmpty(new QRadioButton(QStringLiteral("空欄のみ"), this)),
      m_pSelection(new QRadioButton(QStringLiteral("選択範囲"), this)),
      m_pWithoutRequest(new QRadioButton(QStringLiteral("希望のないすべての日"), this)),
      m_pSeconds(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("自動作成"));
    setWindowIcon(CAppIcons::Application());
    // Empty cells are the default, and the selection choice is disabled when nothing is selected,
    // so it cannot be checked then.
    m_pEmpty->setChecked(true);
    m_pSelection->setEnabled(hasSelection);
    m_pSeconds->setRange(1, kMostSeconds);
    m_pSeconds->setValue(kDefaultSeconds);
    m_pSeconds->setSuffix(QStringLiteral(" 秒"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* choices = new QVBoxLayout;
    for (QRadioButton* choice : {m_pEmpty, m_pSelection, m_pWithoutRequest})
        choices->addWidget(choice);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("作成するセル"), choices);
    form->addRow(QStringLiteral("時間の上限"), m_pSeconds);
    form->addRow(buttons);
}

// Empty is the answer unless one of the other two buttons is checked.
CAutoFillDlg::Cells CAutoFillDlg::ChosenCells() const {
    if (m_pSelection->isChecked())
        return Cells::Selection;
    return m_pWithoutRequest->isChecked() ? Cells::WithoutRequest : Cells::Empty;
}

int CAutoFillDlg::Seconds() const {
    return m_pSeconds->value();
}

// Empty shares the fallback return with any other value of the enum.
QRadioButton& CAutoFillDlg::Choice(Cells cells) const {
    switch (cells) {
    case Cells::Selection:
        return *m_pSelection;
    case Cells::WithoutRequest:
        return *m_pWithoutRequest;
    case Cells::Empty:
        break;
    }
    return *m_pEmpty;
}
