#include "app/CCommandLineInfo.h"
#include "app/CInstanceChannel.h"
#include "app/CZelApp.h"
#include "app/FillCommand.h"
#include "app/ReportCommand.h"
#include "app/RosterFileCommands.h"
#include "doc/CZelDoc.h"
#include "doc/ExampleRoster.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>

namespace {

// The roster a first run opens: this month, written only where no file is yet.
int WriteExampleRoster(const QString& path) {
    if (!RosterPathIsFree(path))
        return 1;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CZelDoc doc;
    FillExampleRoster(doc.m_record, local.tm_year + 1900, local.tm_mon + 1);
    return doc.OnSaveDocument(QFile::encodeName(path).toStdString()) ? 0 : 1;
}

// The forms that need neither a window nor a printer end here, before Qt starts: they cannot
// touch the profile, the desktop files, the recovery copies or a running editor. Nothing for
// the forms that need the application.
std::optional<int> RunWithoutApplication(const CCommandLineInfo& commandLine) {
    switch (commandLine.m_nShellCommand) {
    case CCommandLineInfo::ShowHelp:
        std::fputs(qPrintable(CCommandLineInfo::Usage()), stdout);
        return 0;
    case CCommandLineInfo::Invalid:
        std::fprintf(stderr, "vkt: %s\n%s", qPrintable(commandLine.m_strError),
                     qPrintable(CCommandLineInfo::Usage()));
        return 2;
    case CCommandLineInfo::WriteExample:
        return WriteExampleRoster(commandLine.m_strFileName);
    case CCommandLineInfo::WriteReport:
        return WriteRosterReport(commandLine.m_strFileName, commandLine.m_bJson);
    case CCommandLineInfo::WriteCheck:
        return WriteRosterCheck(commandLine.m_strFileName, commandLine.m_bJson);
    case CCommandLineInfo::WriteNextMonth:
        return WriteNextMonthRoster(commandLine);
    case CCommandLineInfo::ExportCsv:
        return WriteCsvExport(commandLine);
    case CCommandLineInfo::ImportCsv:
        return WriteCsvImport(commandLine);
    case CCommandLineInfo::ExportIcs:
        return WriteIcsExport(commandLine);
    case CCommandLineInfo::ExportXlsx:
        return WriteXlsxExport(commandLine);
    case CCommandLineInfo::FillRoster:
        return WriteFilledRoster(commandLine);
    default:
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Past a file-size limit a write then fails with EFBIG, which every save reports and cleans
    // up after, instead of the signal ending the program with its temporary left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CCommandLineInfo commandLine = CCommandLineInfo::Parse(arguments);
    if (const std::optional<int> status = RunWithoutApplication(commandLine))
        return *status;

    // Printing and export from the command line need no display.
    if (commandLine.RunsUnattended() && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vkt"));
    QApplication::setOrganizationName(QStringLiteral("Varomel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("varomel"));
    InstallFontSubstitutions();
    // Menus, dialogs and the status bar in a Japanese face rather than a Latin one with fallbacks.
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    InstallJapaneseTranslations(app);
    // Runs that nobody watches keep the platform's messages on stderr.
    if (!commandLine.RunsUnattended())
        InstallGuiMessageBoxes();

    // A file opened from the file manager goes to the editor already running, if it answers.
    std::unique_ptr<CInstanceChannel> channel;
    if (!commandLine.RunsUnattended()) {
        channel = std::make_unique<CInstanceChannel>();
        if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen &&
            channel->HandOff(commandLine.m_strFileName))
            return 0;
    }

    CZelApp theApp;
    if (!theApp.InitInstance(commandLine))
        return theApp.ExitCode();
    channel->Listen([&theApp](const QString& path) { return theApp.AcceptHandedOverFile(path); });
    return QApplication::exec();
}
