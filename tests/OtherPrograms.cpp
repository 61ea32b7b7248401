/*
 * Runs other programs from tests and reports trouble through gtest. RunOther finds the program,
 * runs it to the end under a timeout, and returns its output along with whether it succeeded.
 * PythonJson passes a script to python3 -c through RunOther and parses what the script prints as
 * JSON.
 */
#include "OtherPrograms.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

nlohmann::json PythonJson(const char* script, const QStringList& arguments) {
    const OtherRun run =
        RunOther(QStringLiteral("/usr/bin/python3"), QStringList{"-c", script} + arguments,
                 QProcessEnvironment::systemEnvironment());
    // With exceptions off, output that is not JSON gives a discarded value instead of a throw;
    // RunOther has already failed the test.
    return nlohmann::json::parse(run.out.toStdString(), nullptr, false);
}

OtherRun RunOther(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, int timeoutMs) {
    // A path starting with / is used as given; any other name is looked up on PATH, and an empty
    // result means it was not found.
    const QString path =
        program.startsWith(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        ADD_FAILURE() << program.toStdString()
                      << " is missing: scripts/install-deps.sh --tests installs it";
        // The default OtherRun has finished false and empty output, so the caller can go on
        // reading it.
        return {};
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    OtherRun run;
    // Success needs all three: it ended within the timeout, it did not crash, and its exit code
    // was 0.
    run.finished = process.waitForFinished(timeoutMs) &&
                   process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.finished)
        process.kill();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    // EXPECT rather than ASSERT, so the caller still receives the output.
    EXPECT_TRUE(run.finished) << program.toStdString() << " " << arguments.join(' ').toStdString()
                              << ": " << run.err.toStdString();
    return run;
}
