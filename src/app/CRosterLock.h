#pragma once
// The lock file beside an open roster, as office programs keep one: ".~lock.NAME.vkt#" says who
// has the roster open, on which machine and since when, so that a second editor, on this
// machine or on another over a shared folder, can tell the user. It warns; it stops no save.
#include "platform/CProcessIdentity.h"

#include <QDateTime>
#include <QString>
#include <optional>

class CRosterLock {
public:
    struct Holder {
        QString user;
        QDateTime since;
        CProcessIdentity process;
    };

    CRosterLock();
    ~CRosterLock();
    CRosterLock(const CRosterLock&) = delete;
    CRosterLock& operator=(const CRosterLock&) = delete;

    static QString LockPath(const QString& rosterPath);
    // Who holds roster's lock, when another run does; nothing for no lock or an unreadable one.
    std::optional<Holder> OtherHolder(const QString& rosterPath) const;
    // Holds roster's lock, and no other. A folder that takes no file is no reason to fail.
    void Take(const QString& rosterPath);
    // Removes the lock this run holds, if it is still this run's.
    void Release();

private:
    static std::optional<Holder> Read(const QString& lockPath);

    CProcessIdentity m_self;
    QString m_strRoster;
};
