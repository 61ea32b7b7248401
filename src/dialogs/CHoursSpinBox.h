#pragma once
// Minutes shown and typed as hours the way rosters write them, "160:00"; a bare number is hours.
#include <QSpinBox>

class CHoursSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CHoursSpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int minutes) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
};
