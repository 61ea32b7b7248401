#include "dialogs/CDutyAttributesDlg.h"

#include "plan/DutyAttributes.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/CAppIcons.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Two days: the longest duty a table sensibly holds.
constexpr int kMaxMinutes = 48 * 60;

std::optional<int> MinutesOf(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})\\s*$"));
    const QRegularExpressionMatch match = form.match(text.normalized(QString::NormalizationForm_KC));
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    if (match.captured(2).toInt() >= 60 || minutes > kMaxMinutes)
        return std::nullopt;
    return minutes;
}

QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* Check(bool on) {
    auto* item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return item;
}

// What differs from the defaults; an override equal to them is no override.
template <typename T> std::optional<T> Differing(T value, T defaultValue) {
    return value == defaultValue ? std::nullopt : std::optional<T>(value);
}

} // namespace

CDutyAttributesDlg::CDutyAttributesDlg(RosterPlan& plan, const DutyTable& duty, QWidget* parent)
    : QDialog(parent), m_plan(plan), m_duty(duty) {
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const DutyCode code = FieldText(duty.abbrev[entry - 1]);
        if (code.empty())
            break; // the table ends at its first empty abbreviation, as the legend does
        m_entries.push_back({code, DefaultDutyAttributes(duty, entry)});
    }
    CreateControls();
    Fill();
}

void CDutyAttributesDlg::CreateControls() {
    setWindowTitle(QStringLiteral("勤務の属性"));
    setWindowIcon(CAppIcons::Application());
    m_pTable = new QTableWidget(static_cast<int>(m_entries.size()), kColumns, this);
    m_pTable->setObjectName(QStringLiteral("ATTRIBUTES"));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("略称"), QStringLiteral("勤務名称"),
                                         QStringLiteral("所定勤務"), QStringLiteral("時間"),
                                         QStringLiteral("休日"), QStringLiteral("夜勤")});
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDutyAttributesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTable);
    layout->addWidget(buttons);
    resize(560, 420);
}

void CDutyAttributesDlg::Fill() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int line = static_cast<int>(i);
        const auto entry = static_cast<std::size_t>(i);
        const DutyAttributes shown = ApplyPlan(m_plan, m_entries[i].code, m_entries[i].defaults);
        m_pTable->setItem(line, kCode, ReadOnly(SjisToQt(m_entries[i].code)));
        m_pTable->setItem(line, kName, ReadOnly(SjisToQt(FieldText(m_duty.name[entry]))));
        m_pTable->setItem(line, kWorkingTime, ReadOnly(SjisToQt(FieldText(m_duty.work[entry]))));
        m_pTable->setItem(line, kMinutes, new QTableWidgetItem(QString::fromStdString(MinutesAsHours(shown.workedMinutes))));
        m_pTable->setItem(line, kDayOff, Check(shown.dayOff));
        m_pTable->setItem(line, kNight, Check(shown.night));
    }
}

std::optional<DutyAttributes> CDutyAttributesDlg::LineAttributes(int line) const {
    const std::optional<int> minutes = MinutesOf(m_pTable->item(line, kMinutes)->text());
    if (!minutes) {
        const QString text =
            QStringLiteral("%1 の時間は 8:45 のように 時:分 で、48:00 までを入力してください。")
                .arg(m_pTable->item(line, kCode)->text());
        VktMessageBox(QtToSjis(text), MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return DutyAttributes{*minutes, m_pTable->item(line, kDayOff)->checkState() == Qt::Checked,
                          m_pTable->item(line, kNight)->checkState() == Qt::Checked};
}

void CDutyAttributesDlg::accept() {
    std::map<DutyCode, DutyAttributeOverride> duties = m_plan.duties;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::optional<DutyAttributes> set = LineAttributes(static_cast<int>(i));
        if (!set) {
            m_pTable->setCurrentCell(static_cast<int>(i), kMinutes);
            return;
        }
        const DutyAttributes& defaults = m_entries[i].defaults;
        DutyAttributeOverride& override = duties[m_entries[i].code];
        override.workedMinutes = Differing(set->workedMinutes, defaults.workedMinutes);
        override.dayOff = Differing(set->dayOff, defaults.dayOff);
        override.night = Differing(set->night, defaults.night);
        if (override == DutyAttributeOverride{})
            duties.erase(m_entries[i].code);
    }
    m_plan.duties = std::move(duties);
    QDialog::accept();
}
