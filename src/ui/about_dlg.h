#pragma once
// "О программе": the program's icon, name and version, the product's web
// address as a link, and "OK".

#include <QDialog>

class CAboutDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    // An empty address shows no link.
    CAboutDlg(const QString& webAddress, QWidget* parent = nullptr);
};
