/*
 * Gives the rule tabs shared helpers for cells held as widgets: code combos whose item data are
 * the code's bytes, number spin boxes, and a must box paired with a weight box in the next column.
 * Each Put helper places a widget and the matching reader takes it back with qobject_cast, so each
 * reader must be used on a cell of its own kind. ReportAt shows a wrong cell by raising its tab
 * and selecting and focusing the cell before the message box.
 */
#include "dialogs/RuleCells.h"

#include "plan/PlanJson.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The cast result is dereferenced, so the cell must hold a widget of type Widget.
template <typename Widget> Widget& CellWidget(const QTableWidget& table, int row, int column) {
    return *qobject_cast<Widget*>(table.cellWidget(row, column));
}

// Every ancestor is walked, so each tab widget in the chain turns to the page that holds the
// widget.
void BringTabForward(QWidget& widget) {
    for (QWidget* ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(ancestor);
        if (!tabs)
            continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(&widget))
                tabs->setCurrentIndex(i);
    }
}

} // namespace

QComboBox* PutCodeCell(QTableWidget& table, int row, int column, const std::vector<DutyCode>& codes,
                       const DutyCode& current, bool blankAllowed) {
    auto* combo = new QComboBox;
    if (blankAllowed)
        combo->addItem(QString(), QByteArray());
    for (const DutyCode& code : codes)
        combo->addItem(SjisToQt(code), QByteArray::fromStdString(code));
    const QByteArray currentBytes = QByteArray::fromStdString(current);
    // A code missing from the list is added at the end so it stays shown; ReportUnknownCode flags
    // it if it is still chosen on collecting.
    if (combo->findData(currentBytes) < 0 && !current.empty())
        combo->addItem(SjisToQt(current), currentBytes);
    // An empty current with no blank entry finds nothing, so the first code is chosen.
    combo->setCurrentIndex(std::max(0, combo->findData(currentBytes)));
    table.setCellWidget(row, column, combo);
    return combo;
}

DutyCode CodeCell(const QTableWidget& table, int row, int column) {
    return CellWidget<QComboBox>(table, row, column).currentData().toByteArray().toStdString();
}

QSpinBox* PutNumberCell(QTableWidget& table, int row, int column, int value, int maximum) {
    auto* spin = new QSpinBox;
    spin->setRange(0, maximum);
    spin->setValue(value);
    table.setCellWidget(row, column, spin);
    return spin;
}

QSpinBox& NumberCell(const QTableWidget& table, int row, int column) {
    return CellWidget<QSpinBox>(table, row, column);
}

void PutStrengthCells(QTableWidget& table, int row, int column, const Strength& strength) {
    auto* must = new QCheckBox(QStringLiteral("必ず守る"));
    // The weight box goes in column + 1, so a strength takes two columns: the must box at column
    // and the weight right after it.
    QSpinBox* weight = PutNumberCell(table, row, column + 1, strength.weight, kPlanMaxWeight);
    QObject::connect(must, &QCheckBox::toggled, weight, &QWidget::setDisabled);
    must->setChecked(strength.hard);
    weight->setDisabled(strength.hard);
    table.setCellWidget(row, column, must);
}

Strength StrengthCells(const QTableWidget& table, int row, int column) {
    return {CellWidget<QCheckBox>(table, row, column).isChecked(),
            NumberCell(table, row, column + 1).value()};
}

QTableWidget* NewRuleTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Contents-sized columns together with AdjustToContents let the table's size hint follow its
    // columns, so a dialog's size hint grows with the table.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return table;
}

void FitColumns(QTableWidget& table) {
    table.resizeColumnsToContents();
}

void PlaceWithLineButtons(QWidget& page, QTableWidget& table, const std::function<void()>& add) {
    auto* addButton = new QPushButton(QStringLiteral("追加"), &page);
    auto* removeButton = new QPushButton(QStringLiteral("削除"), &page);
    addButton->setObjectName(QStringLiteral("ADD_LINE"));
    removeButton->setObjectName(QStringLiteral("REMOVE_LINE"));
    // Columns are refitted after each added line, so the new line's widgets fit.
    QObject::connect(addButton, &QPushButton::clicked, &page, [add, &table] {
        add();
        FitColumns(table);
    });
    QObject::connect(removeButton, &QPushButton::clicked, &table, [&table] {
        // Nothing is removed when no line is current, as on an empty table.
        if (table.currentRow() >= 0)
            table.removeRow(table.currentRow());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(removeButton);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(&table);
    layout->addLayout(buttons);
}

QTableWidgetItem* ReadOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the text can be selected but not edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString Quoted(const DutyCode& code) {
    return QStringLiteral("「%1」").arg(SjisToQt(code));
}

void ReportAt(QTableWidget& table, int row, int column, const QString& text) {
    BringTabForward(table);
    table.setCurrentCell(row, column);
    // Focus goes to the cell's widget when it has one, so the combo or spin box at fault is ready
    // to change.
    if (QWidget* cell = table.cellWidget(row, column))
        cell->setFocus();
    VktMessageBox(QtToSjis(text), MB_OK | MB_ICONEXCLAMATION);
}

bool ReportUnknownCode(QTableWidget& table, int row, int column,
                       const std::vector<DutyCode>& codes) {
    const DutyCode code = CodeCell(table, row, column);
    // An empty code passes, so a blank cell is never reported; any other code counts as known only
    // when it matches an entry of codes byte for byte.
    if (code.empty() || std::find(codes.begin(), codes.end(), code) != codes.end())
        return false;
    ReportAt(table, row, column,
             QStringLiteral("勤務 %1 は勤務名称定義にありません。定義にある勤務を選んでください。")
                 .arg(Quoted(code)));
    return true;
}
