/*
 * Runs the built vkt as a child process whose HOME and XDG folders all point into one temporary
 * folder, and lists what the run left there. An IsolatedHome makes those folders when it is
 * constructed, and its Environment goes to RunProgram or RunProgramForOutput. Both of those share
 * StartAndWait and differ only in whether the child's output is forwarded or kept. WrittenFiles is
 * read after the run.
 */
#include "ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace {

// Each name becomes a folder of the same name directly below the temporary root, so
// XDG_CONFIG_HOME maps to <root>/XDG_CONFIG_HOME.
const char* const kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_STATE_HOME", "XDG_CACHE_HOME",  "XDG_RUNTIME_DIR"};

int StartAndWait(QProcess& vkt, const QStringList& arguments,
                 const QProcessEnvironment& environment, int timeoutMs) {
    vkt.setProcessEnvironment(environment);
    vkt.start(ProgramPath(), arguments);
    // A timeout, or a start that fails, makes waitForFinished return false. The kill and the
    // second wait reap the child before -1 is returned.
    if (!vkt.waitForFinished(timeoutMs)) {
        vkt.kill();
        vkt.waitForFinished();
        return -1;
    }
    // A crash is also reported as -1, so it is not read as an exit code.
    return vkt.exitStatus() == QProcess::NormalExit ? vkt.exitCode() : -1;
}

} // namespace

IsolatedHome::IsolatedHome() {
    for (const char* variable : kVariables) {
        // Owner-only permissions are set on every one of the folders, not just the runtime one.
        QDir().mkpath(Folder(variable));
        // The runtime folder must be the user's alone, or Qt refuses it.
        QFile::setPermissions(Folder(variable),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QString IsolatedHome::Folder(const QString& variable) const {
    return m_root.filePath(variable);
}

QProcessEnvironment IsolatedHome::Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : kVariables)
        environment.insert(variable, Folder(variable));
    return environment;
}

QStringList IsolatedHome::WrittenFiles() const {
    QStringList written;
    QDirIterator it(m_root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(m_root.path());
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        // For example, XDG_STATE_HOME is skipped, while XDG_STATE_HOME/vkt and everything below it
        // are kept, folders as well as files.
        if (!relative.contains(QLatin1Char('/')))
            continue; // one of the home's own folders
        written << relative;
    }
    return written;
}

QString ProgramPath() {
    return QStringLiteral(VKT_EXECUTABLE);
}

int RunProgram(const QStringList& arguments, const QProcessEnvironment& environment,
               int timeoutMs) {
    QProcess vkt;
    // The child's stdout and stderr go straight to the test's own streams, so nothing is left to
    // read afterwards.
    vkt.setProcessChannelMode(QProcess::ForwardedChannels);
    return StartAndWait(vkt, arguments, environment, timeoutMs);
}

ProgramOutput RunProgramForOutput(const QStringList& arguments,
                                  const QProcessEnvironment& environment, int timeoutMs) {
    QProcess vkt;
    const int status = StartAndWait(vkt, arguments, environment, timeoutMs);
    // Both streams are read only after the wait; after a timeout they hold what was written before
    // the kill.
    return {status, vkt.readAllStandardOutput(), vkt.readAllStandardError()};
}
