/*
 * Shows auto-fill's progress while the search runs. A 200 ms timer refreshes the elapsed time from
 * a clock started at construction; the caller feeds each better result to ShowProgress, which
 * updates the score and the curve. The stop button only emits StopRequested, and the dialog stays
 * open until the caller calls Finish.
 */
#include "dialogs/CAutoFillProgressDlg.h"

#include "controls/CPenaltyCurve.h"
#include "res/CAppIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kTickMs = 200;

} // namespace

CAutoFillProgressDlg::CAutoFillProgressDlg(int seconds, QWidget* parent)
    : QDialog(parent), m_nSeconds(seconds), m_pElapsed(new QLabel(this)),
      m_pScore(new QLabel(QStringLiteral("探索中..."), this)), m_pCurve(new CPenaltyCurve(this)),
      m_pStop(new QPushButton(QStringLiteral("停止"), this)) {
    setWindowTitle(QStringLiteral("自動作成"));
    setWindowIcon(CAppIcons::Application());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pElapsed);
    layout->addWidget(m_pScore);
    layout->addWidget(m_pCurve);
    layout->addWidget(m_pStop, 0, Qt::AlignRight);
    connect(m_pStop, &QPushButton::clicked, this, &CAutoFillProgressDlg::OnStop);
    connect(&m_ticker, &QTimer::timeout, this, &CAutoFillProgressDlg::ShowElapsed);
    // Elapsed time counts from the dialog's creation, not from the search's start.
    m_clock.start();
    m_ticker.start(kTickMs);
    // Filled at once, so the label is not empty during the first 200 ms.
    ShowElapsed();
}

// The seconds come from the caller and are not read from this dialog's clock.
void CAutoFillProgressDlg::ShowProgress(double seconds, int hardViolations, qint64 penalty) {
    m_pScore->setText(
        QStringLiteral("必須ルール違反 %1 件、ペナルティ %2").arg(hardViolations).arg(penalty));
    m_pCurve->AddPoint(seconds, penalty);
}

void CAutoFillProgressDlg::Finish() {
    m_ticker.stop();
    accept();
}

// One decimal place: 12345 ms with a 30-second limit shows "経過 12.3 秒 / 30 秒".
void CAutoFillProgressDlg::ShowElapsed() {
    m_pElapsed->setText(QStringLiteral("経過 %1 秒 / %2 秒")
                            .arg(static_cast<double>(m_clock.elapsed()) / 1000.0, 0, 'f', 1)
                            .arg(m_nSeconds));
}

// Disabling the button stops a second click from emitting a second request while the search winds
// down.
void CAutoFillProgressDlg::OnStop() {
    m_pStop->setEnabled(false);
    m_pStop->setText(QStringLiteral("停止中..."));
    emit StopRequested();
}
