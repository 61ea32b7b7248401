/*
 * Keeps a copy of the document's unsaved state in a private folder. Each change restarts a
 * single-shot timer whose WriteCopy writes the copy, while a return to unmodified, or the keeper's
 * end, deletes it. Nothing happens until Start sets a folder. The copy is named after this
 * process's identity plus .vkr, which lets LeftCopies pick out the copies of other runs that can
 * no longer be running.
 */
#include "app/CRecoveryKeeper.h"

#include "doc/CRecoveryCopy.h"
#include "doc/CZelDoc.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kSuffix = QStringLiteral(".vkr");

} // namespace

CRecoveryKeeper::CRecoveryKeeper(CZelDoc& doc) : m_doc(doc), m_owner(CProcessIdentity::Current()) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CRecoveryKeeper::WriteCopy);
}

CRecoveryKeeper::~CRecoveryKeeper() {
    Discard();
}

QString CRecoveryKeeper::DefaultFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // As the base directory rules say, a relative path is ignored.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/varomel/recovery");
}

void CRecoveryKeeper::Start(const QString& folder) {
    m_strFolder = folder;
}

// Works with kLatestMs 2000 and kQuietMs 1500: nothing pending gives 1500, 1000 ms pending gives
// 1000, 1800 gives 200, and 2500 gives 0, which writes at once.
int CRecoveryKeeper::DelayBeforeWrite(qint64 pendingForMs) {
    return static_cast<int>(std::clamp<qint64>(kLatestMs - pendingForMs, 0, kQuietMs));
}

void CRecoveryKeeper::OnDocumentChanged() {
    if (m_strFolder.isEmpty())
        return;
    if (!m_doc.IsModified()) {
        Discard();
        return;
    }
    // The clock restarts only when no write is waiting, so it measures from the first change not
    // yet copied.
    if (!m_timer.isActive())
        m_pendingSince.start();
    m_timer.start(DelayBeforeWrite(m_pendingSince.elapsed()));
}

void CRecoveryKeeper::WriteCopy() {
    m_timer.stop();
    // A document saved since the timer started has nothing to write.
    if (m_strFolder.isEmpty() || !m_doc.IsModified())
        return;
    if (!MakePrivateFolder())
        return;
    CRecoveryCopy copy;
    DocumentState state = m_doc.State();
    copy.m_record = std::move(state[0]);
    copy.m_strPlan = std::move(state[1]);
    copy.m_strPathName = m_doc.GetPathName();
    copy.m_strTitle = m_doc.GetTitle();
    copy.m_strOwner = m_owner.Name();
    copy.m_nWrittenAt = QDateTime::currentSecsSinceEpoch();
    copy.Write(QFile::encodeName(CopyPath()).toStdString());
}

// The copy holds the roster's names and duties: the user's alone. A link put in the folder's
// place is not followed, so no other folder has its mode changed or receives copies.
bool CRecoveryKeeper::MakePrivateFolder() const {
    if (!QDir().mkpath(m_strFolder))
        return false;
    const int folder = ::open(QFile::encodeName(m_strFolder).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    struct stat info {};
    // The folder must belong to the effective user. It is set to 0700 through the open descriptor,
    // so the mode change reaches the very folder that was checked.
    const bool own =
        ::fstat(folder, &info) == 0 && info.st_uid == ::geteuid() && ::fchmod(folder, S_IRWXU) == 0;
    ::close(folder);
    return own;
}

void CRecoveryKeeper::Discard() {
    m_timer.stop();
    if (!m_strFolder.isEmpty())
        QFile::remove(CopyPath());
}

QString CRecoveryKeeper::CopyPath() const {
    return m_strFolder + QLatin1Char('/') + QFile::decodeName(m_owner.Name().c_str()) + kSuffix;
}

QStringList CRecoveryKeeper::LeftCopies() const {
    // Looks only at plain files, newest first. It skips copies whose name is no process identity,
    // this run's own copy, and copies whose owner may still be running.
    QFileInfoList files = QDir(m_strFolder)
                              .entryInfoList({QLatin1Char('*') + kSuffix},
                                             QDir::Files | QDir::NoSymLinks, QDir::Time);
    QStringList left;
    for (const QFileInfo& file : files) {
        CProcessIdentity owner;
        if (CProcessIdentity::FromName(QFile::encodeName(file.completeBaseName()).toStdString(),
                                       owner) &&
            !(owner == m_owner) && !owner.MayBeRunning())
            left << file.filePath();
    }
    return left;
}
