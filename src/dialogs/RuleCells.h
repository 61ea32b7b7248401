#pragma once
// The cells the rule tables share: duty codes in combo boxes, counts and weights in spin boxes,
// "必ず守る" in a check box that grays the weight it makes moot.
#include "plan/RosterPlan.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The table's codes come first; a code the plan names and the table lacks is offered after
// them, so that it shows and can be reported rather than lost.
QComboBox* PutCodeCell(QTableWidget& table, int row, int column, const std::vector<DutyCode>& codes,
                       const DutyCode& current, bool blankAllowed = false);
DutyCode CodeCell(const QTableWidget& table, int row, int column);

QSpinBox* PutNumberCell(QTableWidget& table, int row, int column, int value, int maximum);
QSpinBox& NumberCell(const QTableWidget& table, int row, int column);

// The check box at column, the weight at column + 1.
void PutStrengthCells(QTableWidget& table, int row, int column, const Strength& strength);
Strength StrengthCells(const QTableWidget& table, int row, int column);

// The keys of a plan's map in the duty table's order, then those the table lacks.
template <typename Value>
std::vector<DutyCode> InTableOrder(const std::map<DutyCode, Value>& map,
                                   const std::vector<DutyCode>& codes) {
    std::vector<DutyCode> ordered;
    for (const DutyCode& code : codes)
        if (map.contains(code))
            ordered.push_back(code);
    for (const auto& entry : map)
        if (std::find(codes.begin(), codes.end(), entry.first) == codes.end())
            ordered.push_back(entry.first);
    return ordered;
}

// A table whose size hint is its whole content, so that its dialog can open large enough.
QTableWidget* NewRuleTable(const QStringList& headers, QWidget* parent);
// Widens the columns to their cells' widgets: a table measures them when it is first shown, not
// for lines added later, whose combo boxes and check boxes would show cut.
void FitColumns(QTableWidget& table);
// Lays out page: the table, and 追加 and 削除 below it; adding calls add, then fits the columns,
// removing drops the current line.
void PlaceWithLineButtons(QWidget& page, QTableWidget& table, const std::function<void()>& add);
QTableWidgetItem* ReadOnlyItem(const QString& text);

// Names the code the user sees: 「日」.
QString Quoted(const DutyCode& code);

// Says what is wrong, brings the cell's tab forward and puts the cursor on it.
void ReportAt(QTableWidget& table, int row, int column, const QString& text);
// Reports a code the duty table lacks; true when it did.
bool ReportUnknownCode(QTableWidget& table, int row, int column,
                       const std::vector<DutyCode>& codes);
