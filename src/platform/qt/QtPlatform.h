#pragma once
// Start-up of the Qt side of the platform: fonts, Japanese dialogs, message boxes.
class QApplication;

// The Windows font names the program asks for, mapped to the IPA fonts.
void InstallFontSubstitutions();
// Qt's own dialogs and buttons in Japanese.
void InstallJapaneseTranslations(QApplication& app);
// Message boxes shown as QMessageBox with the caption "Vkt"; without them they go to stderr.
void InstallGuiMessageBoxes();
