#pragma once
// The best penalty of a search over its time, as steps: each value holds until the next.
#include <QPolygonF>
#include <QWidget>
#include <vector>

class CPenaltyCurve : public QWidget {
    Q_OBJECT
public:
    explicit CPenaltyCurve(QWidget* parent = nullptr);

    void AddPoint(double seconds, long long penalty);
    // The steps scaled into area: time from left to right, from 0 penalty at the bottom to the
    // highest at the top.
    QPolygonF Steps(const QRectF& area) const;

    QSize sizeHint() const override { return {240, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Point {
        double seconds;
        long long penalty;
    };
    std::vector<Point> m_points;
};
