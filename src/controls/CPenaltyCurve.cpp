/*
 * Draws a step line of penalty against time inside a framed box. AddPoint appends a value and asks
 * for a repaint; paintEvent insets the widget's rectangle and has Steps scale every point into it.
 * The right edge is the last point's time and the top is the highest penalty seen.
 */
#include "controls/CPenaltyCurve.h"

#include <QPainter>
#include <algorithm>

CPenaltyCurve::CPenaltyCurve(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 48);
}

// Steps takes the last point as the right edge, so points are expected in increasing time.
void CPenaltyCurve::AddPoint(double seconds, long long penalty) {
    m_points.push_back({seconds, penalty});
    update();
}

QPolygonF CPenaltyCurve::Steps(const QRectF& area) const {
    if (m_points.empty())
        return {};
    // The floor keeps the division finite when the only point lies at 0 seconds.
    const double lastSecond = std::max(m_points.back().seconds, 1e-9);
    const auto highest =
        std::max_element(m_points.begin(), m_points.end(), [](const Point& a, const Point& b) {
            return a.penalty < b.penalty;
        })->penalty;
    const auto at = [&](double seconds, long long penalty) {
        // When every penalty is 0, highest is 0 and the whole line lies on the bottom edge.
        const double height =
            highest > 0 ? static_cast<double>(penalty) / static_cast<double>(highest) : 0;
        return QPointF(area.left() + area.width() * seconds / lastSecond,
                       area.bottom() - area.height() * height);
    };
    // The search starts at 0 with the first value it reports.
    long long before = m_points.front().penalty;
    // Each point adds a horizontal run at the previous value, then a vertical jump: points (2 s,
    // 100) and (5 s, 40) give (0,100), (2,100), (2,100), (5,100), (5,40), with 40 drawn at 40% of
    // the height.
    QPolygonF steps{at(0, before)};
    for (const Point& point : m_points) {
        steps << at(point.seconds, before) << at(point.seconds, point.penalty);
        before = point.penalty;
    }
    return steps;
}

void CPenaltyCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The 2-pixel inset keeps the 2-pixel pen of the curve inside the widget.
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(area);
    painter.setPen(QPen(palette().highlight().color(), 2));
    painter.drawPolyline(Steps(area));
}
