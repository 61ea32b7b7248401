/*
 * Sets Qt up for the program: substitutes fonts for the Windows Japanese font names, sets the
 * Japanese locale and Qt's own translations, and installs a message-box handler. That handler
 * shows each VktMessageBox call as a QMessageBox and maps the button pressed back to the Windows
 * ID code.
 */
#include "platform/qt/QtPlatform.h"

#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

void InstallFontSubstitutions() {
    // Each Windows name falls back to IPA fonts, the ASCII family name first and the Japanese name
    // after it.
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"), {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ 明朝"), {QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
}

void InstallJapaneseTranslations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // The translator is parented to app, so it is freed with the application, including when
    // loading fails and it is never installed.
    auto* translator = new QTranslator(&app);
    // Looks in Qt's translations folder for a file named from the prefix "qt", the separator "_"
    // and the Japanese locale.
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

namespace {

QMessageBox::Icon IconOf(UINT type) {
    // The icon is taken from the 0xF0 bits of type and the buttons from the 0x0F bits, as in the
    // Windows flag layout.
    switch (type & 0xF0) {
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowMessageBox(const std::string& sjisText, UINT type) {
    // The active window becomes the dialog's parent; when there is none, the box has no parent.
    QMessageBox box(IconOf(type), QStringLiteral("Vkt"), SjisToQt(sjisText), QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (type & 0x0F) {
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Escape picks the choice that changes nothing: No here, or Cancel when it is offered.
        box.setEscapeButton(QMessageBox::No);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Any result other than Yes, No or Cancel, Ok included, becomes IDOK.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Cancel:
        return IDCANCEL;
    default:
        return IDOK;
    }
}

} // namespace

void InstallGuiMessageBoxes() {
    // The previous handler that SetMessageBoxHandler returns is discarded.
    SetMessageBoxHandler(ShowMessageBox);
}
