/*
 * Lists a check result's violations in a list, hard ones first, and emits ViolationActivated with
 * the matching Violation when a line is clicked or activated.
 */
#include "view/CViolationPanel.h"

#include "platform/qt/QtText.h"

#include <algorithm>

CViolationPanel::CViolationPanel(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("VIOLATIONS"));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Items are added in m_listed order, so the item's row indexes m_listed.
        emit ViolationActivated(m_listed[static_cast<std::size_t>(row(item))]);
    });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit ViolationActivated(m_listed[static_cast<std::size_t>(row(item))]);
    });
}

void CViolationPanel::Show(const CheckResult& result) {
    m_listed = result.violations;
    // stable_partition keeps the checker's order within the hard and the soft group.
    std::stable_partition(m_listed.begin(), m_listed.end(),
                          [](const Violation& violation) { return violation.hard; });
    // Clearing before adding keeps item rows aligned with m_listed.
    clear();
    for (const Violation& violation : m_listed) {
        const QString strength = violation.hard ? QStringLiteral("[必須] ")
                                                : QStringLiteral("[%1] ").arg(violation.Penalty());
        auto* item = new QListWidgetItem(strength + SjisToQt(violation.message), this);
        if (violation.hard)
            item->setForeground(QColor(0xB0, 0x00, 0x00));
    }
}
