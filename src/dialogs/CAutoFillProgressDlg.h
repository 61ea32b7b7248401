#pragma once
// While auto-fill searches: the time gone, the best roster's count of broken hard rules and its
// penalty, the penalty's curve, and 停止, which ends the search and keeps its best roster.
// Closing the dialog otherwise drops the search.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

class CPenaltyCurve;
class QLabel;
class QPushButton;

class CAutoFillProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAutoFillProgressDlg(int seconds, QWidget* parent = nullptr);

    void ShowProgress(double seconds, int hardViolations, qint64 penalty);
    // The search has ended: the dialog closes, accepted.
    void Finish();

    QPushButton& StopButton() const { return *m_pStop; }
    QLabel& ScoreLabel() const { return *m_pScore; }
    QLabel& ElapsedLabel() const { return *m_pElapsed; }
    CPenaltyCurve& Curve() const { return *m_pCurve; }

signals:
    void StopRequested();

private:
    void ShowElapsed();
    void OnStop();

    int m_nSeconds;
    QElapsedTimer m_clock;
    QTimer m_ticker;
    QLabel* m_pElapsed;
    QLabel* m_pScore;
    CPenaltyCurve* m_pCurve;
    QPushButton* m_pStop;
};
