/*
 * Edits a working copy of the plan, m_shown, in four tabs, which are given it together with the
 * duty codes m_codes. accept collects every tab into a further copy and replaces the caller's plan
 * only when each tab's Collect succeeds. The dialog opens sized to its contents, within the
 * smallest and largest sizes set in OpeningSize.
 */
#include "dialogs/CRuleSettingsDlg.h"

#include "dialogs/CContractTab.h"
#include "dialogs/CCoverTab.h"
#include "dialogs/CPreviousMonthTab.h"
#include "dialogs/CSuccessionTab.h"
#include "plan/CDutyCodeIndex.h"
#include "plan/PlanCodes.h"
#include "res/CAppIcons.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

CRuleSettingsDlg::CRuleSettingsDlg(RosterPlan& plan, const RosterRecord& record, QWidget* parent)
    : QDialog(parent), m_plan(plan), m_shown(plan), m_codes(CDutyCodeIndex(record.duty).Codes()) {
    // The duty table may have been retyped since the plan was read: the same characters in
    // other bytes are still the table's code.
    MatchPlanCodes(m_shown, record.duty);
    setWindowTitle(QStringLiteral("勤務ルール設定"));
    setWindowIcon(CAppIcons::Application());
    m_pTabs = new QTabWidget(this);
    m_pCover = new CCoverTab(m_shown, m_codes, m_pTabs);
    m_pSuccessions = new CSuccessionTab(m_shown, m_codes, m_pTabs);
    m_pContracts = new CContractTab(m_shown, record, m_codes, m_pTabs);
    m_pPreviousMonth = new CPreviousMonthTab(m_shown, record, m_codes, m_pTabs);
    m_pTabs->addTab(m_pCover, QStringLiteral("必要人数"));
    m_pTabs->addTab(m_pSuccessions, QStringLiteral("勤務の並び"));
    m_pTabs->addTab(m_pContracts, QStringLiteral("勤務条件"));
    m_pTabs->addTab(m_pPreviousMonth, QStringLiteral("前月末"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CRuleSettingsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
    resize(OpeningSize());
}

// As large as the widest and tallest tab's table wants, beside a scroll bar, within the screen.
QSize CRuleSettingsDlg::OpeningSize() const {
    constexpr QSize kSmallest(760, 520);
    const QSize wanted =
        sizeHint() + QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), 0);
    const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    const QSize room = shownOn->availableSize() * 0.9;
    // Example: a wanted size of 700×400 grows to the smallest size, 760×520, and is then cut to
    // 90% of the screen's available area if that is smaller.
    return wanted.expandedTo(kSmallest).boundedTo(room);
}

void CRuleSettingsDlg::accept() {
    RosterPlan set = m_shown;
    // The tabs are collected in tab order, and collecting stops at the first tab that fails, which
    // has already reported its cell; set is then dropped, so nothing reaches m_plan.
    if (!m_pCover->Collect(set) || !m_pSuccessions->Collect(set) || !m_pContracts->Collect(set) ||
        !m_pPreviousMonth->Collect(set))
        return;
    // The codes in set come from the tabs' combo boxes, whose data are the duty table's bytes.
    m_plan = std::move(set);
    QDialog::accept();
}
