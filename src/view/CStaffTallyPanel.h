#pragma once
// At the right of the staff rows, whatever the sideways scroll, in line with the rows as they
// scroll up and down: for each named person the count of the first duty codes that occur, the
// days off, the worked hours and the night hours of the month. Hours outside the person's
// contract, days off below it and night hours past 72 are coloured.
#include "plan/PlanTallies.h"
#include "plan/RosterPlan.h"

#include <QWidget>
#include <optional>
#include <vector>

class CCellGrid;

class CStaffTallyPanel : public QWidget {
    Q_OBJECT
public:
    // Code columns before 休, 時間 and 夜勤; further codes are left out.
    static constexpr int kMaxCodeColumns = 5;

    CStaffTallyPanel(CCellGrid& grid, QWidget* parent);

    void SetTallies(const PlanTallies& tallies, const RosterPlan& plan);
    int PreferredWidth() const;

    // The captions of the columns, and what a row shows in each; empty for an unnamed row.
    QStringList Captions() const;
    QStringList RowTexts(int row) const;
    // Where a row's column is drawn, in this widget's pixels; empty when scrolled away.
    QRect ValueRect(int row, int column);
    // The colour of a value against the contract; none when it keeps it.
    std::optional<QColor> ValueColour(int row, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Bounds {
        std::optional<int> minMinutes;
        std::optional<int> maxMinutes;
        std::optional<int> minDaysOff;
    };
    int ColumnLeft(int column) const;
    int ColumnWidth(int column) const;
    const StaffTally* TallyOf(int row) const;
    int RowTop(int row);

    CCellGrid& m_grid;
    PlanTallies m_tallies;
    std::vector<std::size_t> m_codeColumns; // indexes into m_tallies.codes
    std::vector<Bounds> m_bounds;           // per m_tallies.staff
};
