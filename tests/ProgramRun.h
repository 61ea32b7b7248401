#pragma once
// Runs of the real vkt executable as a child process, with a home of its own.
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// HOME and every XDG folder the program could write to, in one temporary folder.
class IsolatedHome {
public:
    IsolatedHome();

    QString Folder(const QString& variable) const;
    QProcessEnvironment Environment() const;
    // Every file and folder that appeared below the home's folders, relative to the root.
    QStringList WrittenFiles() const;

private:
    QTemporaryDir m_root;
};

// The vkt built beside the tests.
QString ProgramPath();
// The exit status of a run that ended on its own; -1 when it crashed or took too long.
int RunProgram(const QStringList& arguments, const QProcessEnvironment& environment,
               int timeoutMs = 60000);

struct ProgramOutput {
    int status;
    QByteArray out;
    QByteArray err;
};

// As RunProgram, keeping what the run wrote on stdout and stderr.
ProgramOutput RunProgramForOutput(const QStringList& arguments,
                                  const QProcessEnvironment& environment, int timeoutMs = 60000);
