#pragma once
// An editable combo box for the settings strip's numbers: a list of
// suggested values and a CNumberEdit field. Choosing an item copies it into
// the field; typed text never becomes an item and is never completed.

#include <QComboBox>

class CNumberEdit;

class CNumericalComboBox final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CNumericalComboBox)

public:
    explicit CNumericalComboBox(const QStringList& items, QWidget* parent = nullptr);

    CNumberEdit* NumberEdit() const { return m_edit; }

    // The text of the edit field.
    QString Text() const;
    // An empty text selects the first item; anything else goes into the
    // edit field unchanged.
    void SetText(const QString& text);

private:
    CNumberEdit* m_edit;
};
