#pragma once
// "Таблица данных": attaches a CSV table to the project (its rows make the
// texts of a run, one page per row), chooses its key column, or detaches
// it. The file is read when it is chosen, so a table that cannot be used
// is refused with its reason before anything changes; the caller stores
// Result() after "Ok", and Head() spares it reading the file again.

#include "project/project_state.h"
#include "ui/main_window/data_table_head.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class CDataTableDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDataTableDlg)

public:
    // `chooseFile` asks for a table file (empty: cancelled); `known` is what
    // the window holds of the current table, read again only when it is not
    // current.
    CDataTableDlg(const ProjectDataTable& current, const std::optional<DataTableHead>& known,
                  std::function<QString()> chooseFile, QWidget* parent = nullptr);

    // The table as the dialog holds it: the path and key chosen, the secret
    // kept.
    ProjectDataTable Result() const;
    // What the dialog read of the table it holds; none when detached or
    // unreadable.
    const std::optional<DataTableHead>& Head() const { return m_head; }

    QLabel* FileLabel() const { return m_file; }
    QComboBox* KeyList() const { return m_key; }
    QSpinBox* PerRowBox() const { return m_perRow; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* DetachButton() const { return m_detach; }

    // "Выбрать файл...": reads the chosen table's header; a table that
    // cannot be read is refused with a warning and changes nothing, one with
    // bytes its encoding cannot hold is taken with a warning.
    void ChooseFile();
    void Detach();

private:
    // Shows `path` with its columns; the key stays `key` when the table has it.
    void ShowTable(const std::string& path, const QStringList& columns, const QString& key);

    ProjectDataTable m_table;
    std::optional<DataTableHead> m_head;
    std::function<QString()> m_chooseFile;
    QLabel* m_file;
    QLabel* m_columns;
    QComboBox* m_key;
    QSpinBox* m_perRow;
    QPushButton* m_choose;
    QPushButton* m_detach;
};
