#pragma once
// Before auto-fill: which cells it may change and how long it may search.
#include <QDialog>

class QRadioButton;
class QSpinBox;

class CAutoFillDlg : public QDialog {
    Q_OBJECT
public:
    enum class Cells { Empty, Selection, WithoutRequest };
    static constexpr int kDefaultSeconds = 30;

    // The selection is offered only when cells are selected.
    explicit CAutoFillDlg(bool hasSelection, QWidget* parent = nullptr);

    Cells ChosenCells() const;
    int Seconds() const;

    QRadioButton& Choice(Cells cells) const;
    QSpinBox& SecondsBox() const { return *m_pSeconds; }

private:
    QRadioButton* m_pEmpty;
    QRadioButton* m_pSelection;
    QRadioButton* m_pWithoutRequest;
    QSpinBox* m_pSeconds;
};
