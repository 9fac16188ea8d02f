// Starts the desktop program: Russian standard buttons, dates and numbers,
// the Fusion style, the system's sans-serif font, then the main window with
// the project named on the command line, if any.

#include "platform/temp_file_registry.h"
#include "ui/kit/settings_store.h"
#include "ui/main_window/command_line.h"
#include "ui/main_window/main_frame.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // A save interrupted by a signal (the session ending) leaves no
    // temporary file behind.
    InstallTemporaryFileCleanup();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    QApplication::setApplicationName(QStringLiteral("Verbosa"));
    SetSettingsRoot(QStringLiteral("Orvane"));

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The icon theme's picture of an installed program, else the built-in one.
    QIcon builtIn;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/icons/%1/verbosa.png").arg(size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("verbosa"), builtIn));
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);

    // Dates and numbers in the file dialogs and elsewhere follow Russian
    // conventions whatever locale the environment sets, or none.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    CMainFrame frame(ProjectFromArguments(QApplication::arguments()));
    frame.show();
    frame.StartUp();
    return QApplication::exec();
}
