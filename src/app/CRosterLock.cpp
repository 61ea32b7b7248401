/*
 * Marks a roster as open in this run with a file beside it, named .~lock. plus the roster's name
 * and #, holding the user, this process's identity and the time on three lines. Take replaces any
 * lock held, while Release and the destructor delete the file only while it still names this
 * process. OtherHolder reports a lock held by any other process.
 */
#include "app/CRosterLock.h"

#include "platform/CDiskFile.h"
#include "platform/qt/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <pwd.h>
#include <unistd.h>

namespace {

// A lock holds three short lines; anything longer is not one of ours.
constexpr std::uint64_t kMaxLockBytes = 4096;

QString UserName() {
    if (const passwd* entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

} // namespace

CRosterLock::CRosterLock() : m_self(CProcessIdentity::Current()) {}

CRosterLock::~CRosterLock() {
    Release();
}

QString CRosterLock::LockPath(const QString& rosterPath) {
    const QFileInfo roster(rosterPath);
    return roster.dir().filePath(QStringLiteral(".~lock.") + roster.fileName() + QLatin1Char('#'));
}

std::optional<CRosterLock::Holder> CRosterLock::OtherHolder(const QString& rosterPath) const {
    std::optional<Holder> holder = Read(LockPath(rosterPath));
    // This run's own lock counts as none, and so does a lock that is missing, unreadable or
    // malformed.
    if (holder && holder->process == m_self)
        return std::nullopt;
    return holder;
}

void CRosterLock::Take(const QString& rosterPath) {
    // Taking the same roster again keeps the lock. A failed write leaves no lock held, so a later
    // Release deletes nothing.
    if (rosterPath == m_strRoster)
        return;
    Release();
    const QString text = UserName() + QLatin1Char('\n') + QString::fromStdString(m_self.Name()) +
                         QLatin1Char('\n') + QDateTime::currentDateTime().toString(Qt::ISODate) +
                         QLatin1Char('\n');
    int error = 0;
    if (CDiskFile::WriteWhole(LocalPath(LockPath(rosterPath)), text.toStdString(), error))
        m_strRoster = rosterPath;
}

void CRosterLock::Release() {
    if (m_strRoster.isEmpty())
        return;
    const QString lockPath = LockPath(m_strRoster);
    // The roster is cleared first, so a second Release does nothing even when the unlink fails.
    m_strRoster.clear();
    // A lock another run took over in the meantime is its own.
    const std::optional<Holder> holder = Read(lockPath);
    if (holder && holder->process == m_self)
        ::unlink(LocalPath(lockPath).c_str());
}

std::optional<CRosterLock::Holder> CRosterLock::Read(const QString& lockPath) {
    int error = 0;
    const std::optional<std::string> bytes =
        CDiskFile::ReadWhole(LocalPath(lockPath), kMaxLockBytes, error);
    if (!bytes)
        return std::nullopt;
    const QStringList lines = QString::fromStdString(*bytes).split(QLatin1Char('\n'));
    Holder holder;
    // The text ends in a newline, so its three lines split into four parts. Fewer than three
    // parts, or a second line that is no process identity, is not a lock.
    if (lines.size() < 3 || !CProcessIdentity::FromName(lines[1].toStdString(), holder.process))
        return std::nullopt;
    holder.user = lines[0];
    holder.since = QDateTime::fromString(lines[2], Qt::ISODate);
    return holder;
}
