#pragma once
// "О программе": the program's icon, name and version, what it does in one
// line, the product's web address as a link when the build has one, the
// libraries and data the program ships with and their licences, and "OK".

#include <QDialog>

class CAboutDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    // An empty address shows no link.
    CAboutDlg(const QString& webAddress, QWidget* parent = nullptr);
};
