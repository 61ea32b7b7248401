#pragma once
// Keeps a recovery copy of the roster while it has unsaved changes, and finds the copies that
// runs no longer alive left behind.
#include "platform/CProcessIdentity.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

class CZelDoc;

class CRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // A pause in the edits this long writes the copy; a steady stream of edits is written at
    // the latest this long after the first change not yet in the copy.
    static constexpr int kQuietMs = 1500;
    static constexpr int kLatestMs = 2000;

    explicit CRecoveryKeeper(CZelDoc& doc);
    // A normal exit leaves no copy.
    ~CRecoveryKeeper() override;

    // $XDG_STATE_HOME/varomel/recovery, by default ~/.local/state/varomel/recovery.
    static QString DefaultFolder();
    // Keeps copies in folder from now on: interactive runs only.
    void Start(const QString& folder);

    // The document's change handler.
    void OnDocumentChanged();
    // The timer's step: writes the copy now.
    void WriteCopy();
    // Removes this run's copy.
    void Discard();

    QString CopyPath() const;
    // Copies of runs that have certainly ended, newest first.
    QStringList LeftCopies() const;
    const QTimer& WriteTimer() const { return m_timer; }
    static int DelayBeforeWrite(qint64 pendingForMs);

private:
    bool MakePrivateFolder() const;

    CZelDoc& m_doc;
    const CProcessIdentity m_owner;
    QString m_strFolder;
    QTimer m_timer;
    QElapsedTimer m_pendingSince;
};
