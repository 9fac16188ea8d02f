// The context menu of the template editor (menu 156).

#include "ui/editor/editor_strings.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/ui_strings.h"

#include <QMenu>

void CZORRichEditCtrl::FillContextMenu(QMenu& menu) {
    using namespace EditorStrings;
    struct Item {
        int command; // 0 for a separator
        int text;
    };
    // The table holds string numbers, so the texts are looked up at each fill. The commands are
    // this control's own numbers, not those of the Cmd namespace: cut is 32786 here and 32869
    // there.
    static const Item kItems[] = {
        {kShowSynonyms, kMenuSynonyms},
        {0, 0},
        {kTypeOpenBrace, kMenuOpenBrace},
        {kTypeCloseBrace, kMenuCloseBrace},
        {kTypeOpenSquare, kMenuOpenSquare},
        {kTypeCloseSquare, kMenuCloseSquare},
        {kTypeOpenAngle, kMenuOpenAngle},
        {kTypeCloseAngle, kMenuCloseAngle},
        {kTypeBar, kMenuBar},
        {0, 0},
        {kBraceWrap, kMenuBraceWrap},
        {kSquareWrap, kMenuSquareWrap},
        {kSetDirective, kMenuSetDirective},
        {kSeparatorWrap, kMenuSeparatorWrap},
        {0, 0},
        {kCut, kMenuCut},
        {kCopy, kMenuCopy},
        {kPaste, kMenuPaste},
        {kDelete, kMenuDelete},
        {0, 0},
        {kSelectAll, kMenuSelectAll},
    };
    for (const Item& item : kItems) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(UiString(item.text));
        action->setData(item.command);
        // The supplied text takes the place of the table's, and is asked for again at each fill.
        if (item.command == kShowSynonyms && m_synonymsMenuText)
            action->setText(m_synonymsMenuText());
        // The enabled state is worked out once, while filling, so a menu has to be filled afresh
        // to follow later changes of the editor.
        action->setEnabled(IsCommandEnabled(item.command));
        const int command = item.command;
        // The command is captured by value because the slot runs after this loop has ended.
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}
