#pragma once
// "Опции автокоррекции": the nine autocorrection switches of the current
// settings, one check box each. "Ok" stores all nine and closes; "Отмена"
// closes without storing.

#include <QDialog>
#include <array>

struct AutoCorrectionOptions;
class QCheckBox;

class CStringHandlingOptions final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CStringHandlingOptions)

public:
    // `options` is edited in place when the dialog is accepted.
    CStringHandlingOptions(AutoCorrectionOptions& options, QWidget* parent = nullptr);

    QCheckBox* RuleCheck(int index) const { return m_checks[size_t(index)]; }

    void accept() override;

private:
    void LoadSettings();
    void SaveSettings();

    AutoCorrectionOptions& m_options;
    std::array<QCheckBox*, 9> m_checks{};
};
