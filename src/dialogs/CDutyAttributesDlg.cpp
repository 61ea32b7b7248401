/*
 * Edits, for each duty-table entry, its worked minutes, day-off and night flags and auto-fill use,
 * plus the day-off duty that auto-fill writes. Each entry's defaults come from the duty table, and
 * the table shows them with the plan's overrides applied. On OK only values that differ from the
 * defaults are stored, and empty overrides are erased. In the auto-fill column, boxes the user
 * clicked are held in Entry::autoFill; ShowAutoFill recomputes the others from ShownPlan whenever
 * a day-off or auto-fill box changes or another day-off duty is picked. The plan is written only
 * in accept, after every time reads.
 */
#include "dialogs/CDutyAttributesDlg.h"

#include "plan/DutyAttributes.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"
#include "res/CAppIcons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace {

// Two days: the longest duty a table sensibly holds.
constexpr int kMaxMinutes = 48 * 60;

// The text is NFKC-normalised first, so full-width digits and colon also read. For example, "8:45"
// gives 525, "48:00" gives 2880, and "8:75" and "49:00" give nothing.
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

// Without ItemIsEditable, the user can select the cell but not type in it.
QTableWidgetItem* ReadOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The box can be ticked but has no text to edit.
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
    // Entries are numbered from 1 as DefaultDutyAttributes takes them; the loop stops at the first
    // empty abbreviation, so m_entries[i] matches the duty table's index i.
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const DutyCode code = FieldText(duty.abbrev[entry - 1]);
        if (code.empty())
            break; // the table ends at its first empty abbreviation, as the legend does
        // Every auto-fill box starts as computed, not user-set.
        m_entries.push_back({code, DefaultDutyAttributes(duty, entry), std::nullopt});
    }
    CreateControls();
    Fill();
    FillDayOffDuties();
    // The connections come after Fill and FillDayOffDuties, so the items they create do not reach
    // LineChanged.
    connect(m_pTable, &QTableWidget::itemChanged, this,
            [this](const QTableWidgetItem* item) { LineChanged(*item); });
    connect(m_pDayOffDuty, &QComboBox::currentIndexChanged, this,
            &CDutyAttributesDlg::ShowAutoFill);
}

void CDutyAttributesDlg::CreateControls() {
    setWindowTitle(QStringLiteral("勤務の属性"));
    setWindowIcon(CAppIcons::Application());
    // One row per entry, so a row number is also an index into m_entries.
    m_pTable = new QTableWidget(static_cast<int>(m_entries.size()), kColumns, this);
    m_pTable->setObjectName(QStringLiteral("ATTRIBUTES"));
    m_pTable->setHorizontalHeaderLabels({QStringLiteral("略称"), QStringLiteral("勤務名称"),
                                         QStringLiteral("所定勤務"), QStringLiteral("時間"),
                                         QStringLiteral("休日"), QStringLiteral("夜勤"),
                                         QStringLiteral("自動作成で使う")});
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CDutyAttributesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_pDayOffDuty = new QComboBox(this);
    m_pDayOffDuty->setObjectName(QStringLiteral("DAY_OFF_DUTY"));
    auto* dayOff = new QFormLayout;
    dayOff->addRow(QStringLiteral("公休として書く勤務"), m_pDayOffDuty);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTable);
    layout->addLayout(dayOff);
    layout->addWidget(buttons);
    resize(660, 440);
}

void CDutyAttributesDlg::Fill() {
    const std::set<DutyCode> autoFill = AutoFillDuties(m_plan, m_duty);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const int line = static_cast<int>(i);
        // The same index as i, used for the duty table's arrays, which line up with m_entries.
        const auto entry = static_cast<std::size_t>(i);
        const DutyAttributes shown = ApplyPlan(m_plan, m_entries[i].code, m_entries[i].defaults);
        m_pTable->setItem(line, kCode, ReadOnly(SjisToQt(m_entries[i].code)));
        m_pTable->setItem(line, kName, ReadOnly(SjisToQt(FieldText(m_duty.name[entry]))));
        m_pTable->setItem(line, kWorkingTime, ReadOnly(SjisToQt(FieldText(m_duty.work[entry]))));
        // The only editable text column; accept reads it back through MinutesOf.
        m_pTable->setItem(line, kMinutes, new QTableWidgetItem(QString::fromStdString(MinutesAsHours(shown.workedMinutes))));
        m_pTable->setItem(line, kDayOff, Check(shown.dayOff));
        m_pTable->setItem(line, kNight, Check(shown.night));
        m_pTable->setItem(line, kAutoFill, Check(autoFill.contains(m_entries[i].code)));
    }
}

// The duties whose day-off box is ticked, and the one auto-fill writes now even if it is not.
void CDutyAttributesDlg::FillDayOffDuties() {
    // The plan's current day-off duty is listed even when its day-off box is unticked.
    const std::optional<DutyCode> current = DayOffDutyOf(m_plan, m_duty);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const DutyCode& code = m_entries[i].code;
        if (!Checked(static_cast<int>(i), kDayOff) && code != current)
            continue;
        m_pDayOffDuty->addItem(
            QStringLiteral("%1 (%2)").arg(SjisToQt(code), SjisToQt(FieldText(m_duty.name[i]))),
            QByteArray::fromStdString(code));
    }
    // When the current duty is not among the entries, findData gives -1 and the combo shows no
    // selection.
    if (current)
        m_pDayOffDuty->setCurrentIndex(
            m_pDayOffDuty->findData(QByteArray::fromStdString(*current)));
    m_pDayOffDuty->setEnabled(m_pDayOffDuty->count() > 0);
    // Records the opening index, so DayOffDutyChoice can tell when the user has not picked another
    // duty.
    m_nDayOffShown = m_pDayOffDuty->currentIndex();
}

// A duty used or not takes along what must follow it (明 after 夜); a day off may become the
// day-off duty, the first plain one being that unless one is chosen.
void CDutyAttributesDlg::LineChanged(const QTableWidgetItem& item) {
    // A click on an auto-fill box fixes that entry to the box's state from then on.
    if (item.column() == kAutoFill)
        m_entries[static_cast<std::size_t>(item.row())].autoFill = Checked(item.row(), kAutoFill);
    // A day-off tick changes ShownPlan, so the computed boxes are refreshed.
    if (item.column() == kAutoFill || item.column() == kDayOff)
        ShowAutoFill();
}

void CDutyAttributesDlg::ShowAutoFill() {
    const std::set<DutyCode> autoFill = AutoFillDuties(ShownPlan(), m_duty);
    // Without the blocker, each setCheckState would fire itemChanged and LineChanged would record
    // the computed box as user-set.
    const QSignalBlocker quiet(m_pTable);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].autoFill)
            m_pTable->item(static_cast<int>(i), kAutoFill)
                ->setCheckState(autoFill.contains(m_entries[i].code) ? Qt::Checked : Qt::Unchecked);
}

bool CDutyAttributesDlg::Checked(int line, Column column) const {
    return m_pTable->item(line, column)->checkState() == Qt::Checked;
}

// The plan's own choice stays, unset too, until the user picks another duty.
std::optional<DutyCode> CDutyAttributesDlg::DayOffDutyChoice() const {
    // Going back to the opening index also restores the plan's own value, even an unset one.
    if (m_pDayOffDuty->currentIndex() == m_nDayOffShown)
        return m_plan.dayOffDuty;
    return m_pDayOffDuty->currentData().toByteArray().toStdString();
}

RosterPlan CDutyAttributesDlg::ShownPlan(std::optional<std::size_t> skipped) const {
    // A copy, so m_plan stays untouched until accept.
    RosterPlan plan = m_plan;
    plan.dayOffDuty = DayOffDutyChoice();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // operator[] creates an override for every entry; accept erases the ones left empty.
        DutyAttributeOverride& override = plan.duties[m_entries[i].code];
        override.dayOff =
            Differing(Checked(static_cast<int>(i), kDayOff), m_entries[i].defaults.dayOff);
        // The test is whether the box was set, not whether it is ticked, so a user-cleared box
        // also overrides; comparing with an unset skipped never matches.
        if (m_entries[i].autoFill && i != skipped)
            override.autoFill = m_entries[i].autoFill;
    }
    return plan;
}

// Keeps the plan's stored value unless the user set the box to something other than what the plan
// decides with this line left as the plan had it. For example, ticking a duty the plan already
// uses stores nothing new, while unticking it stores false.
std::optional<bool> CDutyAttributesDlg::AutoFillToStore(std::size_t line) const {
    const Entry& entry = m_entries[line];
    const auto planned = m_plan.duties.find(entry.code);
    const std::optional<bool> before =
        planned == m_plan.duties.end() ? std::nullopt : planned->second.autoFill;
    if (!entry.autoFill ||
        AutoFillDuties(ShownPlan(line), m_duty).contains(entry.code) == *entry.autoFill)
        return before;
    return entry.autoFill;
}

std::optional<DutyAttributes> CDutyAttributesDlg::LineAttributes(int line) const {
    const std::optional<int> minutes = MinutesOf(m_pTable->item(line, kMinutes)->text());
    if (!minutes) {
        const QString text =
            QStringLiteral("%1 の時間は 8:45 のように 時:分 で、48:00 までを入力してください。")
                .arg(m_pTable->item(line, kCode)->text());
        // The message box is shown before returning nothing; accept stops at the first such line.
        VktMessageBox(QtToSjis(text), MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return DutyAttributes{*minutes, Checked(line, kDayOff), Checked(line, kNight)};
}

void CDutyAttributesDlg::accept() {
    // Carries the day-off overrides and the day-off duty; each entry's autoFill in it is replaced
    // below.
    RosterPlan shown = ShownPlan();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::optional<DutyAttributes> set = LineAttributes(static_cast<int>(i));
        if (!set) {
            // Moves to the time that did not read; m_plan is written only after every line passes.
            m_pTable->setCurrentCell(static_cast<int>(i), kMinutes);
            return;
        }
        const DutyAttributes& defaults = m_entries[i].defaults;
        DutyAttributeOverride& override = shown.duties[m_entries[i].code];
        override.workedMinutes = Differing(set->workedMinutes, defaults.workedMinutes);
        override.night = Differing(set->night, defaults.night);
        override.autoFill = AutoFillToStore(i);
        // An override equal to an empty one adds nothing, so the plan keeps only real differences.
        if (override == DutyAttributeOverride{})
            shown.duties.erase(m_entries[i].code);
    }
    m_plan.dayOffDuty = shown.dayOffDuty;
    // Overrides for duties outside the entries came over from m_plan through ShownPlan and stay.
    m_plan.duties = std::move(shown.duties);
    QDialog::accept();
}
