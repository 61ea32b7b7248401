#pragma once
// Under the staff rows, whatever the vertical scroll: one line per duty code that occurs or that
// the plan's cover asks for, with the number of staff holding it on each day, in line with the
// grid's day columns as they scroll sideways. A count below the cover is red, one above its
// maximum amber. The last line sums up the ward: its hours and the average night hours of the
// staff who take nights, against the 72 hours a month Japanese wards report; the tip over it
// names the staff above them.
#include "plan/PlanTallies.h"

#include <QWidget>
#include <string>
#include <vector>

class CCellGrid;

class CDayTallyBar : public QWidget {
    Q_OBJECT
public:
    // More codes than this show the first ones in duty-table order.
    static constexpr int kMaxCodeLines = 10;

    CDayTallyBar(CCellGrid& grid, QWidget* parent);

    // names: Shift-JIS names of the rows in tallies.staff, for the tip over the ward line.
    void SetTallies(const PlanTallies& tallies, std::vector<std::string> names);
    // Lines times the grid's row height.
    int PreferredHeight() const;

    // Where a count is drawn, in this widget's pixels; empty when its day is scrolled away or
    // its code has no line.
    QRect CountRect(const std::string& code, int day);
    QString CountText(const std::string& code, int day) const;
    QString WardText() const;
    QString WardToolTip() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int LineHeight() const;
    int LineOf(const std::string& code) const;
    QRect DayColumnSpan(int day);
    void PaintCodeLine(QPainter& painter, int line, std::size_t code);
    void PaintWardLine(QPainter& painter);

    CCellGrid& m_grid;
    PlanTallies m_tallies;
    std::vector<std::size_t> m_lines; // indexes into m_tallies.codes
    std::vector<std::string> m_names;
};
