/*
 * Builds the whole dialog in the constructor, after which nothing in it changes. The icon stands
 * to the left of a column of texts, and the button row spans both below. The web address is the
 * one thing the caller varies: it decides whether the link label exists. The widgets belong to the
 * dialog through Qt's parent ownership and are deleted with it.
 */
#include "ui/main_window/about_dlg.h"

#include "ui/kit/dialog_look.h"
#include "ui/kit/toolbar_icons.h"
#include "ui/kit/ui_strings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(const QString& webAddress, QWidget* parent) : QDialog(parent) {
    UseDialogFrame(this);
    setWindowTitle(UiString(Ids::kAboutCaption));

    auto* icon = new QLabel(this);
    // The program's own icon (set at start); the generate picture without it.
    const QIcon programIcon = QApplication::windowIcon();
    // The size is an upper bound: a QIcon that has only smaller pictures gives a smaller pixmap,
    // not an enlarged one.
    icon->setPixmap((programIcon.isNull() ? MakeToolbarIcon(ToolbarIcon::Generate) : programIcon)
                        .pixmap(48, 48));

    QLabel* name = MakePlainLabel(UiString(Ids::kAboutName), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // The size is scaled from the label's own font, so the heading follows the user's settings: 10
    // points become 14.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.4);
    name->setFont(nameFont);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(name);
    text->addWidget(MakePlainLabel(UiString(Ids::kAboutVersion), this));
    text->addWidget(MakePlainLabel(UiString(Ids::kAboutDescription), this));
    if (!webAddress.isEmpty()) {
        // The one label meant as markup: the address is escaped into a link.
        auto* link = new QLabel(this);
        link->setTextFormat(Qt::RichText);
        // Escaping keeps a quote in the address from ending the href attribute early. Both values
        // go into one arg() call, which fills the places in a single pass, so a percent sequence
        // inside the address is not taken for a placeholder.
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(webAddress.toHtmlEscaped(), webAddress.toHtmlEscaped()));
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        text->addWidget(link);
    }
    text->addSpacing(10);
    QLabel* creditsTitle = MakePlainLabel(UiString(Ids::kAboutCreditsTitle), this);
    QFont bold = creditsTitle->font();
    bold.setBold(true);
    creditsTitle->setFont(bold);
    text->addWidget(creditsTitle);
    text->addWidget(MakePlainLabel(UiString(Ids::kAboutCredits), this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(UiString(Ids::kAboutOk), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(18);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    // Row 1 holds no widget; its minimum height is the gap above the button.
    layout->setRowMinimumHeight(1, 12);
    layout->addWidget(buttons, 2, 0, 1, 2);
    // The dialog is as large as its texts, and never narrower than a caption
    // needs on a window manager's title bar.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 200);
}
