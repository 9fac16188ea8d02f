#pragma once
// The main window's commands as one table: a row per command id of
// src/ui/kit/command_ids.h with what its menu item and toolbar button are
// called, its keys, what it does and when it may run. The menus, the
// toolbars, the results page's keys and the enabling of every command read
// the rows; the layouts of the menus and toolbars only list ids.

#include "ui/kit/toolbar_icons.h"

#include <QKeySequence>
#include <QList>
#include <QStyle>
#include <optional>
#include <vector>

class CMainFrame;

// What the enabling rules look at, read from the window once per update,
// so that a rule is a plain function of it.
struct CommandState {
    bool templatePage = false;
    bool resultsPage = false;
    // A task runs, or a stopped one is still finishing the item in hand.
    bool workerRunning = false;
    // A task runs and has not been told to stop yet.
    bool taskStoppable = false;
    // The result list takes commands (no task holds it).
    bool listReady = false;
    bool hasRows = false;
    bool rowsSelected = false;
    bool editorEditable = false;
    bool editorSelection = false;
    bool undoAvailable = false;
    bool redoAvailable = false;
    bool templateEmpty = true;
    bool hasWebSite = false;
    bool hasSupportMail = false;
};

// A toolbar button: its text, one line of a string-table text that holds
// the texts of a whole toolbar, and its image.
struct ToolbarButtonLook {
    int textsId = 0;
    int line = 0;
    ToolbarIcon icon = ToolbarIcon::About;
};

struct MainCommand {
    int id = 0;
    // The string-table text of its item in the main menus; 0 when it has none.
    int menuText = 0;
    // The text of its item in the results page's save menu (menu 315), which
    // names the saves by what they take; 0 when it is not there.
    int resultsMenuText = 0;
    std::optional<ToolbarButtonLook> toolbarButton;
    std::optional<QStyle::StandardPixmap> menuImage;
    // Keys of its menu item, active wherever the window has the focus (a
    // key only shown in the text, such as Ctrl+S, is not here).
    QList<QKeySequence> shortcuts;
    // Keys active only while the results page shows; elsewhere the template
    // editor has the same keys for itself.
    QList<QKeySequence> resultsPageKeys;
    bool checkable = false;
    void (*run)(CMainFrame&) = nullptr;
    // When it may run; every row names its rule, even one that always allows.
    bool (*enabledWhen)(const CommandState&) = nullptr;
};

// The row of a command id in a table; null when the table has none.
const MainCommand* FindCommand(const std::vector<MainCommand>& table, int id);

// Whether a command may run in a state.
bool IsEnabledIn(const MainCommand& command, const CommandState& state);
