#pragma once
// The column of command buttons beside the link lists: "Добавить ...",
// "Добавить несколько...", "Редактировать ...", "Редактировать все ...",
// "Удалить", "Удалить все", "Загрузить из файла...", "Сохранить в файл...".

#include "ui/links/links_command.h"

#include <QWidget>
#include <array>

class QPushButton;

class CActionsLinksDlg final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CActionsLinksDlg)

public:
    explicit CActionsLinksDlg(QWidget* parent = nullptr);

    QPushButton* Button(LinksCommand command) const { return m_buttons[size_t(command)]; }

signals:
    void commandRequested(LinksCommand command);

private:
    std::array<QPushButton*, kLinksCommandCount> m_buttons{};
};
