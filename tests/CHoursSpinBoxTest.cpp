// Monthly hours typed as a planner writes them.
#include "dialogs/CHoursSpinBox.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(HoursSpinBox, ShowsAndTakesHoursAndMinutes) {
    struct Case {
        const char* typed;
        int minutes; // after typing; 75 is the value before, a refused key leaves the text
    };
    const Case cases[] = {
        {"160:30", 9630},     {"160", 9600}, {"8:05", 485},
        {"7:75", 7 * 60 + 7}, {"abc", 75},   {"744:01", 744 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CHoursSpinBox spin;
        spin.setMaximum(744 * 60);
        spin.setValue(75);
        EXPECT_EQ(spin.text(), "1:15");
        spin.selectAll();
        QTest::keyClicks(&spin, c.typed);
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(spin.value(), c.minutes);
    }
}

} // namespace
