// The main window's command routing: the menu actions made from the command
// table, the window's keyboard shortcuts, running a command and enabling
// every command from one reading of the window's state.

#include "ui/kit/command_ids.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShortcut>
#include <QTextDocument>
#include <QTextEdit>

QAction* CMainFrame::Action(int commandId) const {
    const auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

QAction* CMainFrame::NewCommandAction(const MainCommand& command, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(command.id);
    action->setCheckable(command.checkable);
    const int id = command.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    return action;
}

void CMainFrame::CreateActions() {
    for (const MainCommand& command : Commands()) {
        if (command.menuText == 0)
            continue;
        QAction* action = NewCommandAction(command, UiString(command.menuText));
        action->setShortcuts(command.shortcuts);
        if (command.menuImage)
            action->setIcon(style()->standardIcon(*command.menuImage));
        m_actions[command.id] = action;
    }
    // Without a configured address the two items are left out of the menu
    // altogether rather than shown greyed.
    Action(Cmd::kWebSite)->setVisible(!WebSiteAddress().isEmpty());
    Action(Cmd::kSupportMail)->setVisible(!SupportAddress().isEmpty());
}

void CMainFrame::CreateShortcuts() {
    auto add = [this](const QKeySequence& keys, auto slot) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), [this] { StepTab(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { StepTab(1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [this] { StepTab(-1); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [this] { StepTab(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { StepTab(-1); });
    // The template editor types "}" and "]" with these keys and keeps them.
    add(QKeySequence(Qt::Key_F6), [this] { SwitchPane(1); });
    add(QKeySequence(Qt::SHIFT | Qt::Key_F6), [this] { SwitchPane(-1); });

    // Ctrl+S saves the project, except on the results page, where it saves
    // the selected rows.
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (CurrentPage() == ResultsPage) {
            if (IsListReady() && !m_resultsPage->SelectedRows().empty() &&
                IsCommandEnabled(Cmd::kSaveSelected))
                RunCommand(Cmd::kSaveSelected);
        } else {
            RunCommand(Cmd::kSaveProject);
        }
    });
    // The results page's keys act only there (OnTabChanged takes them out
    // of the shortcut map elsewhere); the template editor has its own
    // Ctrl+A, Ctrl+C and Ctrl+D.
    for (const MainCommand& command : Commands()) {
        const int id = command.id;
        for (const QKeySequence& keys : command.resultsPageKeys) {
            QShortcut* shortcut = add(keys, [this, id] {
                if (IsListReady() && IsCommandEnabled(id))
                    RunCommand(id);
            });
            shortcut->setProperty("keys", keys);
            m_resultsShortcuts.push_back(shortcut);
        }
    }
}

CommandState CMainFrame::ReadCommandState() const {
    const QTextEdit* editor = m_editor->EditorWidget();
    const QItemSelectionModel* selection = m_resultsPage->Selection();
    CommandState state;
    state.templatePage = CurrentPage() == TemplatePage;
    state.resultsPage = CurrentPage() == ResultsPage;
    state.workerRunning = IsWorkerRunning();
    state.taskStoppable = m_workerRunning.load();
    state.listReady = IsListReady();
    state.hasRows = !m_results->IsEmpty();
    state.rowsSelected = selection && selection->hasSelection();
    state.editorEditable = !editor->isReadOnly();
    state.editorSelection = editor->textCursor().hasSelection();
    state.undoAvailable = editor->document()->isUndoAvailable();
    state.redoAvailable = editor->document()->isRedoAvailable();
    state.templateEmpty = editor->document()->isEmpty();
    state.hasWebSite = !WebSiteAddress().isEmpty();
    state.hasSupportMail = !SupportAddress().isEmpty();
    return state;
}

bool CMainFrame::IsCommandEnabled(int commandId) const {
    const MainCommand* command = FindCommand(Commands(), commandId);
    return command != nullptr && IsEnabledIn(*command, ReadCommandState());
}

void CMainFrame::UpdateCommandStates() {
    const CommandState state = ReadCommandState();
    auto update = [&state](QAction* action) {
        const MainCommand* command = FindCommand(Commands(), action->data().toInt());
        action->setEnabled(command != nullptr && IsEnabledIn(*command, state));
    };
    for (auto& [id, action] : m_actions)
        update(action);
    for (auto& [id, action] : m_toolbarActions)
        update(action);
    for (QAction* action : m_resultsSaveMenu->actions())
        update(action);
    m_resultsSaveMenu->menuAction()->setVisible(state.resultsPage);
    Action(Cmd::kInsertLinks)->setChecked(m_strip->InsertLinksCheck()->isChecked());
}

void CMainFrame::RunCommand(int commandId) {
    const MainCommand* command = FindCommand(Commands(), commandId);
    if (command == nullptr || !IsEnabledIn(*command, ReadCommandState()))
        return;
    // A note of the status bar tells about the last action; the next one
    // clears it.
    SetNote({});
    command->run(*this);
    UpdateCommandStates();
}

void CMainFrame::CopySelectedRows() {
    const auto& rows = m_results->Rows();
    QString text;
    for (int row : m_resultsPage->SelectedRows())
        text += ToQString(rows[size_t(row)].Content) + QStringLiteral("\r\n\r\n");
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}
