#pragma once
// The running editor of this user on this display, reached through a local socket in the user's
// runtime folder: a second start hands its file over instead of opening a second window.
#include <QLocalServer>
#include <QObject>
#include <functional>

class QLocalSocket;

class CInstanceChannel : public QObject {
    Q_OBJECT
public:
    // Takes a file handed over; false when the editor cannot take it now.
    using Opener = std::function<bool(const QString& path)>;

    // Long enough for a busy but working editor, short enough not to delay a second window.
    static constexpr int kAnswerTimeoutMs = 1500;

    explicit CInstanceChannel(QString serverPath = DefaultServerPath());

    static QString DefaultServerPath();
    static QString ServerPathIn(const QString& runtimeFolder);

    // True once the running editor has taken path; false when none answers in time or it is busy.
    bool HandOff(const QString& path, int timeoutMs = kAnswerTimeoutMs) const;
    // Serves later starts; false when another live editor serves this display already.
    bool Listen(Opener opener);

private:
    void OnNewConnection();
    void OnRequest(QLocalSocket* socket);

    QString m_strServerPath;
    QLocalServer m_server;
    Opener m_opener;
};
