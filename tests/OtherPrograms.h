#pragma once
// The programs beside Varomel that read what it writes: Debian's Python with its modules,
// LibreOffice and khal, all installed by scripts/install-deps.sh --tests.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

// What the Python script prints as JSON; a failed run fails the test that asked.
nlohmann::json PythonJson(const char* script, const QStringList& arguments);

struct OtherRun {
    bool finished = false; // ended on its own within the time, with status 0
    QByteArray out;
    QByteArray err;
};

// Runs a program found on PATH; a missing program fails the test with what to install.
OtherRun RunOther(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment, int timeoutMs = 120000);
