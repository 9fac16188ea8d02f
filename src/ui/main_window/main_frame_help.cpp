// The Help menu's commands: the manual, the product's web site and support
// mail address (when the build names them) and the about box.

#include "platform/data_paths.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/about_dlg.h"
#include "ui/main_window/main_frame.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString CMainFrame::WebSiteAddress() {
    return QStringLiteral(VERBOSA_SITE_URL);
}

QString CMainFrame::SupportAddress() {
    return QStringLiteral(VERBOSA_SUPPORT_MAIL);
}

void CMainFrame::ShowAbout() {
    CAboutDlg dialog(WebSiteAddress(), this);
    dialog.exec();
}

// The manual is a set of HTML pages shipped with the program's read-only
// data; the desktop's browser shows them.
void CMainFrame::OpenHelp() {
    const QString path = FromPath(JoinPath(ReadOnlyDataDir(), "manual/index.html"));
    if (!QFileInfo::exists(path)) {
        ShowWarning(this, FormatText(UiString(Ids::kHelpFileMissing), path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowWarning(this, FormatText(UiString(Ids::kHelpNotOpened), path));
}

void CMainFrame::OpenWebSite() {
    QDesktopServices::openUrl(QUrl(WebSiteAddress()));
}

void CMainFrame::OpenSupportMail() {
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(SupportAddress());
    QDesktopServices::openUrl(mail);
}
