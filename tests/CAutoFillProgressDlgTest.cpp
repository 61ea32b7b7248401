// The progress of auto-fill: score, curve, 停止, and the end of the search.
#include "dialogs/CAutoFillProgressDlg.h"

#include "controls/CPenaltyCurve.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Built with a 30-second limit, so the elapsed label ends with "/ 30 秒". The score label shows the
// later report's 0 and 12, and the curve's last step ends at the rectangle's right edge.
TEST(AutoFillProgressDlg, ShowsTheBestScoreAndDrawsItsPenalty) {
    CAutoFillProgressDlg dialog(30);
    EXPECT_TRUE(dialog.ElapsedLabel().text().startsWith(QStringLiteral("経過 0.")));
    EXPECT_TRUE(dialog.ElapsedLabel().text().endsWith(QStringLiteral(" / 30 秒")));
    dialog.ShowProgress(0.5, 2, 40);
    dialog.ShowProgress(1.0, 0, 12);
    EXPECT_EQ(dialog.ScoreLabel().text(), QStringLiteral("必須ルール違反 0 件、ペナルティ 12"));
    EXPECT_EQ(dialog.Curve().Steps(QRectF(0, 0, 100, 40)).last(), QPointF(100, 28));
}

// The first click disables the button, so the second raises nothing. The zero-delay timer calls
// Finish once exec's event loop runs, and exec returns Accepted.
TEST(AutoFillProgressDlg, StopAsksOnceAndTheEndAccepts) {
    CAutoFillProgressDlg dialog(30);
    QSignalSpy stops(&dialog, &CAutoFillProgressDlg::StopRequested);
    dialog.StopButton().click();
    dialog.StopButton().click();
    EXPECT_EQ(stops.count(), 1);
    EXPECT_FALSE(dialog.StopButton().isEnabled());
    QTimer::singleShot(0, &dialog, &CAutoFillProgressDlg::Finish);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
}

} // namespace
