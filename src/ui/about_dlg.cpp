/*
 * Shows an icon, a bold title and an OK button in a grid, with a clickable address below the title
 * when the caller passes one. The constructor does all the work, and Qt's parent ownership frees
 * the widgets with the dialog.
 */
#include "ui/about_dlg.h"

#include "ui/toolbar_icons.h"
#include "ui/ui_strings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(const QString& webAddress, QWidget* parent) : QDialog(parent) {
    setWindowTitle(UiString(Ids::kAboutCaption));
    auto* icon = new QLabel(this);
    icon->setPixmap(MakeToolbarIcon(ToolbarIcon::Generate).pixmap(32, 32));
    auto* name = new QLabel(UiString(Ids::kAppTitle), this);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* ok = new QPushButton(UiString(Ids::kAboutOk), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // Spans rows 0 and 1, so the icon stands beside both the name and the link.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    if (!webAddress.isEmpty()) {
        auto* link = new QLabel(this);
        link->setTextFormat(Qt::RichText);
        // Escaped because the label parses it as HTML. The two-argument arg() fills both places in
        // one pass, so a "%20" in the address is not taken for a place marker.
        link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                          .arg(webAddress.toHtmlEscaped(), webAddress.toHtmlEscaped()));
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        layout->addWidget(link, 1, 1);
    }
    layout->addWidget(ok, 2, 1, Qt::AlignRight);
    layout->setHorizontalSpacing(16);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
