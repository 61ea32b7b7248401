/*
 * Draws a strip under the cell grid: one line per duty code that occurs, up to kMaxCodeLines, then
 * a ward line. Each day's count sits under that day's grid column, mapped into this widget's
 * coordinates. The strip repaints whenever the grid's viewport moves.
 */
#include "view/CDayTallyBar.h"

#include "grid/CCellGrid.h"
#include "platform/qt/QtText.h"
#include "view/TallyLook.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {

bool Occurs(const PlanTallies& tallies, std::size_t code) {
    // A code occurs if any day has staff on it or any cover state other than Fine, so a code with
    // no staff but short cover still gets a line.
    for (int day = 0; day < tallies.days; ++day) {
        const auto d = static_cast<std::size_t>(day);
        if (tallies.staffOnDuty[code][d] > 0 || tallies.cover[code][d] != CoverState::Fine)
            return true;
    }
    return false;
}

} // namespace

CDayTallyBar::CDayTallyBar(CCellGrid& grid, QWidget* parent) : QWidget(parent), m_grid(grid) {
    setObjectName(QStringLiteral("DAY_TALLIES"));
    tally::UsePanelLook(*this, grid);
    connect(&grid, &CCellGrid::ViewportChanged, this, qOverload<>(&QWidget::update));
}

void CDayTallyBar::SetTallies(const PlanTallies& tallies, std::vector<std::string> names) {
    m_tallies = tallies;
    m_names = std::move(names);
    m_lines.clear();
    for (std::size_t code = 0; code < m_tallies.codes.size(); ++code) {
        // Lines are taken in code order, so codes past kMaxCodeLines are dropped.
        if (static_cast<int>(m_lines.size()) < kMaxCodeLines && Occurs(m_tallies, code))
            m_lines.push_back(code);
    }
    update();
}

int CDayTallyBar::PreferredHeight() const {
    // One line per chosen code plus the ward line: three code lines at a line height of 20 give 80
    // pixels.
    return LineHeight() * (static_cast<int>(m_lines.size()) + 1);
}

int CDayTallyBar::LineHeight() const {
    return QFontMetrics(font()).height() + 8;
}

int CDayTallyBar::LineOf(const std::string& code) const {
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        if (m_tallies.codes[m_lines[line]] == code)
            return static_cast<int>(line);
    }
    return -1;
}

QRect CDayTallyBar::DayColumnSpan(int day) {
    // Day d sits in grid column d + 1; an empty rect means that column is not shown.
    const QRect cell = m_grid.GetCellRect(0, day + 1);
    if (cell.isEmpty())
        return {};
    const int left = m_grid.x() + cell.x() - x();
    return QRect(left, 0, cell.width(), LineHeight());
}

QRect CDayTallyBar::CountRect(const std::string& code, int day) {
    const int line = LineOf(code);
    const QRect span = DayColumnSpan(day);
    // Empty when the code has no line, its column is hidden or the day lies past the tallies.
    if (line < 0 || span.isEmpty() || day > m_tallies.days)
        return {};
    return span.translated(0, line * LineHeight());
}

QString CDayTallyBar::CountText(const std::string& code, int day) const {
    const int line = LineOf(code);
    if (line < 0 || day < 1 || day > m_tallies.days)
        return {};
    const std::size_t index = m_lines[static_cast<std::size_t>(line)];
    const auto d = static_cast<std::size_t>(day - 1);
    const int count = m_tallies.staffOnDuty[index][d];
    // Zero staff under Fine cover stays blank, but a zero under any other cover state is shown.
    return count == 0 && m_tallies.cover[index][d] == CoverState::Fine ? QString()
                                                                         : QString::number(count);
}

QString CDayTallyBar::WardText() const {
    QString text = QStringLiteral("勤務時間 計 %1").arg(tally::Hours(m_tallies.wardWorkedMinutes));
    if (m_tallies.nightWorkers == 0)
        return text + QStringLiteral("　夜勤者なし");
    text += QStringLiteral("　夜勤者 %1人 平均夜勤時間 %2 (72:00まで)")
                .arg(m_tallies.nightWorkers)
                .arg(tally::Hours(static_cast<int>(m_tallies.averageNightMinutes + 0.5)));
    if (!m_tallies.rowsOverNightLimit.empty())
        text += QStringLiteral("　72時間超 %1人").arg(m_tallies.rowsOverNightLimit.size());
    return text;
}

QString CDayTallyBar::WardToolTip() const {
    QStringList over;
    // Names are looked up by the index of the staff entry whose row matches, so an index past
    // m_names gives no name.
    for (int row : m_tallies.rowsOverNightLimit) {
        for (std::size_t i = 0; i < m_tallies.staff.size(); ++i) {
            if (m_tallies.staff[i].row == row && i < m_names.size())
                over << SjisToQt(m_names[i]);
        }
    }
    return over.isEmpty() ? QString() : QStringLiteral("夜勤72時間超: ") + over.join(QStringLiteral("、"));
}

void CDayTallyBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (std::size_t line = 0; line < m_lines.size(); ++line)
        PaintCodeLine(painter, static_cast<int>(line), m_lines[line]);
    PaintWardLine(painter);
}

void CDayTallyBar::PaintCodeLine(QPainter& painter, int line, std::size_t code) {
    const int top = line * LineHeight();
    const QRect fixed = m_grid.GetCellRect(0, m_grid.GetFixedColumnCount() - 1);
    // The body starts right after the last fixed grid column; code labels are right-aligned 6
    // pixels before it.
    const int bodyLeft = m_grid.x() + fixed.right() + 1 - x();
    painter.setClipping(false);
    painter.drawText(QRect(0, top, bodyLeft - 6, LineHeight()), Qt::AlignRight | Qt::AlignVCenter,
                     SjisToQt(m_tallies.codes[code]));
    // Clipping to the body keeps day cells scrolled under the fixed columns from drawing over the
    // labels.
    painter.setClipRect(QRect(bodyLeft, top, width() - bodyLeft, LineHeight()));
    for (int day = 1; day <= m_tallies.days; ++day) {
        const QRect cell = DayColumnSpan(day).translated(0, top);
        if (cell.isEmpty())
            continue;
        const CoverState state = m_tallies.cover[code][static_cast<std::size_t>(day - 1)];
        if (state != CoverState::Fine)
            painter.fillRect(cell, state == CoverState::Below ? tally::kBelow : tally::kAbove);
        painter.drawText(cell, Qt::AlignCenter, CountText(m_tallies.codes[code], day));
    }
    painter.setClipping(false);
}

void CDayTallyBar::PaintWardLine(QPainter& painter) {
    // The ward line sits below every code line and is filled when any row passes the night limit.
    const QRect line(6, static_cast<int>(m_lines.size()) * LineHeight(), width() - 12, LineHeight());
    if (!m_tallies.rowsOverNightLimit.empty())
        painter.fillRect(line, tally::kAbove);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, WardText());
}

bool CDayTallyBar::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Only the ward line has a tooltip. Elsewhere, or with nobody over the limit, any shown
    // tooltip is hidden and the event is ignored.
    const bool onWardLine = help->pos().y() >= static_cast<int>(m_lines.size()) * LineHeight();
    const QString tip = onWardLine ? WardToolTip() : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}
