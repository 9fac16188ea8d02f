/*
 * Stacks the command buttons in a loop and turns each click into one commandRequested signal.
 */
#include "ui/links/actions_links_dlg.h"

#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"

#include <QPushButton>
#include <QVBoxLayout>

CActionsLinksDlg::CActionsLinksDlg(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kLinksCommandCount; ++i) {
        // The button texts must be numbered in LinksCommand order, since i is both the text offset
        // and the command value.
        auto* button = new QPushButton(UiString(LinkIds::kButtonAdd + i), this);
        m_buttons[size_t(i)] = button;
        if (i == int(LinksCommand::LoadFromFile))
            layout->addSpacing(12);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, i] { emit commandRequested(LinksCommand(i)); });
    }
    layout->addStretch(1);
}
