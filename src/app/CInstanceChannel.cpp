#include "app/CInstanceChannel.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QByteArray kTaken = "OPEN\n";
const QByteArray kBusy = "BUSY\n";
// A path is one line; a longer request is not one of ours.
constexpr qint64 kMaxRequest = 64 * 1024;

// The display this process shows its windows on, as part of a file name.
QString DisplayName() {
    const QString platform = QGuiApplication::platformName();
    const QString display = qEnvironmentVariable(
        platform.startsWith(QLatin1String("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY");
    QString name = platform + QLatin1Char('-') + display;
    return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
}

} // namespace

CInstanceChannel::CInstanceChannel(QString serverPath) : m_strServerPath(std::move(serverPath)) {
    connect(&m_server, &QLocalServer::newConnection, this, &CInstanceChannel::OnNewConnection);
}

QString CInstanceChannel::DefaultServerPath() {
    // The runtime folder is the user's alone (0700), so the socket is per user. (Qt's access
    // options would replace a live editor's socket by a rename.)
    return ServerPathIn(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString CInstanceChannel::ServerPathIn(const QString& runtimeFolder) {
    return runtimeFolder + QStringLiteral("/varomel-") + DisplayName() + QStringLiteral(".socket");
}

bool CInstanceChannel::HandOff(const QString& path, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    const auto remaining = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(m_strServerPath);
    if (!socket.waitForConnected(remaining()))
        return false;
    socket.write(QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(remaining()))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(remaining()))
            return false;
    }
    return socket.readLine() == kTaken;
}

bool CInstanceChannel::Listen(Opener opener) {
    m_opener = std::move(opener);
    if (m_server.listen(m_strServerPath))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A socket left by an editor that crashed refuses connections; a live editor's accepts.
    QLocalSocket probe;
    probe.connectToServer(m_strServerPath);
    if (probe.waitForConnected(kAnswerTimeoutMs))
        return false;
    QLocalServer::removeServer(m_strServerPath);
    return m_server.listen(m_strServerPath);
}

void CInstanceChannel::OnNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnRequest(socket); });
        OnRequest(socket);
    }
}

void CInstanceChannel::OnRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest)
            socket->abort();
        return;
    }
    const QString path = QString::fromUtf8(socket->readLine()).chopped(1);
    socket->write(m_opener && m_opener(path) ? kTaken : kBusy);
    socket->disconnectFromServer();
}
