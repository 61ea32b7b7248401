/*
 * Builds the fixed-size about box: an application icon, two centred lines of text and an OK button
 * that accepts the dialog. Every rectangle is given in dialog units of the 9-point dialog font, so
 * the layout scales with that font.
 */
#include "app/CAboutDlg.h"

#include "res/CAppIcons.h"
#include "platform/qt/DialogUnits.h"

#include <QLabel>
#include <QPushButton>

namespace {

QLabel* CentredText(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    QFont dialogFont(QStringLiteral("ＭＳ Ｐゴシック"));
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    // The font is set on the dialog first so the labels and button inherit it, and the same font
    // drives the unit conversion, so sizes and text stay in step.
    const DialogUnits units(dialogFont);
    setFixedSize(units.Rect(0, 0, 243, 77).size());

    auto* icon = new QLabel(this);
    icon->setPixmap(CAppIcons::ApplicationPixmap(32));
    icon->setGeometry(units.Rect(21, 15, 20, 21));

    auto* product = CentredText(QStringLiteral("Varomel ver.2.00"), this);
    product->setGeometry(units.Rect(60, 13, 113, 8));
    auto* fileVersion = CentredText(QStringLiteral("Document file ver.2"), this);
    fileVersion->setObjectName(QStringLiteral("1005"));
    fileVersion->setGeometry(units.Rect(60, 30, 113, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(units.Rect(204, 7, 32, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
