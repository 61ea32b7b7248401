// The best penalty over time as steps, scaled into the widget.
#include "controls/CPenaltyCurve.h"

#include <gtest/gtest.h>

namespace {

TEST(PenaltyCurve, NoPointDrawsNothing) {
    const CPenaltyCurve curve;
    EXPECT_TRUE(curve.Steps(QRectF(0, 0, 100, 50)).isEmpty());
}

TEST(PenaltyCurve, EachPenaltyHoldsUntilTheNext) {
    CPenaltyCurve curve;
    curve.AddPoint(1, 100);
    curve.AddPoint(2, 50);
    curve.AddPoint(4, 0);
    const QPolygonF steps = curve.Steps(QRectF(10, 0, 100, 50));
    // From the start at the top, down at 2 s to half, at 4 s (the right edge) to the bottom.
    const QPolygonF expected{{10, 0}, {35, 0}, {35, 0}, {60, 0}, {60, 25}, {110, 25}, {110, 50}};
    EXPECT_EQ(steps, expected);
}

TEST(PenaltyCurve, ANoughtPenaltyLiesOnTheBottom) {
    CPenaltyCurve curve;
    curve.AddPoint(0, 0);
    const QPolygonF steps = curve.Steps(QRectF(0, 0, 100, 50));
    ASSERT_FALSE(steps.isEmpty());
    for (const QPointF& point : steps)
        EXPECT_EQ(point.y(), 50);
}

} // namespace
