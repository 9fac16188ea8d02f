#pragma once
// The option strip under one link list (one per group): "Всего ссылок" with
// its spin buttons, the choice method and "Частотные свойства". Reading it
// fills the group fields of a LinkGroupOptions record; writing it shows them.

#include <QWidget>

struct LinkGroupOptions;
class CNumberEdit;
class QCheckBox;
class QComboBox;
class QToolButton;

class COptionsLinkListDlg final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COptionsLinkListDlg)

public:
    explicit COptionsLinkListDlg(QWidget* parent = nullptr);

    // TotalLinks = the edit's number (a negative one becomes 3);
    // ChooseMethod = 1 for "Случайно", 0 for "По порядку", else unchanged;
    // FrequencyOptions = the check box.
    void ReadOptions(LinkGroupOptions& options) const;
    // The edit shows TotalLinks; the method list selects ChooseMethod when
    // it is 0 or 1; the check box shows FrequencyOptions.
    void WriteOptions(const LinkGroupOptions& options);

    bool FrequencyOn() const;

    CNumberEdit* TotalLinksEdit() const { return m_totalLinks; }
    QToolButton* SpinUp() const { return m_up; }
    QToolButton* SpinDown() const { return m_down; }
    QComboBox* MethodBox() const { return m_method; }
    QCheckBox* FrequencyCheck() const { return m_frequency; }

signals:
    // The user clicked "Частотные свойства": the page refreshes the columns
    // and the frequency display of this group's list.
    void frequencyClicked();

private:
    // A spin step: the edit's number plus `step`, only when it stays 0-99.
    void Step(int step);

    CNumberEdit* m_totalLinks;
    QToolButton* m_up;
    QToolButton* m_down;
    QComboBox* m_method;
    QCheckBox* m_frequency;
};
