/*
 * Registers the .zor file type for the current user with two files in the user's data folder: a
 * MIME package that defines the type and a desktop entry that opens such files with the running
 * program. RegisterFileType writes both and then runs the desktop's tools, which refresh their
 * databases and make the program the default. The two checks, for the user's own registration and
 * for one made by an installation, look only at whether files exist.
 */
#include "ui/main_window/file_type_registration.h"

#include "platform/data_paths.h"
#include "ui/kit/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// MimePackage and DesktopEntry spell this type out again. All three must agree, or the default
// would be set for a type that is not defined.
const QString kMimeType = QStringLiteral("application/x-zor");
const QString kDesktopFile = QStringLiteral("verbosa.desktop");

QString UserDataFolder() {
    // The generic location has no folder of the program's own in it, as the desktop looks for MIME
    // packages and entries in folders shared by all programs.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool WriteWholeFile(const QString& path, const QByteArray& contents) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result of write() is not needed here: QSaveFile remembers a write error and commit()
    // then returns false. Until commit() succeeds, an earlier file at this path stays as it was.
    file.write(contents);
    return file.commit();
}

QByteArray MimePackage() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-zor\">\n"
        "    <comment>ZOR Project</comment>\n"
        "    <sub-class-of type=\"application/xml\"/>\n"
        "    <glob pattern=\"*.zor\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// The icon of a run from the build tree: the source tree's largest picture
// (an installed program has its own in the icon theme).
QString ProgramIconPath() {
    return FromPath(JoinPath(VERBOSA_SOURCE_DATA_DIR, "icons/256/verbosa.png"));
}

QByteArray DesktopEntry(const QString& execLine) {
    // Both values are filled in by one arg() call, so a "%1" that comes from the program's path is
    // not replaced by the icon's.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Verbosa\n"
                                         "Comment=Генератор уникальных текстов для "
                                         "сайтов по шаблонам\n"
                                         "Exec=%1\n"
                                         "Icon=%2\n"
                                         "Terminal=false\n"
                                         "NoDisplay=false\n"
                                         "Categories=Office;TextTools;\n"
                                         "MimeType=application/x-zor;\n")
                              .arg(execLine, ProgramIconPath());
    return entry.toUtf8();
}

// Runs a desktop tool when it is installed; its outcome does not matter,
// the files written before are the registration.
void RunToolIfPresent(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    // This blocks the caller for up to ten seconds per tool, after which the tool is killed.
    if (!process.waitForFinished(10000))
        process.kill();
}

} // namespace

// An empty share folder means there is no installation to look in, so the answer is no.
bool IsRegisteredByInstallation() {
    const std::string share = InstalledShareDir();
    return !share.empty() &&
           QFileInfo::exists(FromPath(JoinPath(share, "applications/verbosa.desktop")));
}

QString MimePackagePath() {
    return UserDataFolder() + QStringLiteral("/mime/packages/verbosa-zor.xml");
}

QString DesktopEntryPath() {
    return UserDataFolder() + QStringLiteral("/applications/") + kDesktopFile;
}

// Returns the value for the Exec key, or an empty string when the path has a line break, which
// would end the one-line value early. RegisterFileType treats the empty string as failure.
QString DesktopExecLine(const QString& program) {
    if (program.contains(QLatin1Char('\n')) || program.contains(QLatin1Char('\r')))
        return {};
    // Quoted argument: ", `, $ and \ get a backslash inside the quotes.
    QString quoted;
    for (QChar ch : program) {
        if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') ||
            ch == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += ch;
    }
    // Then the value as a desktop-entry string: a backslash is doubled, and a
    // percent sign that is not a field code is doubled too.
    QString value = QStringLiteral("\"");
    // This pass must come second, because it also doubles the backslashes the first one added: a$b
    // becomes a\$b and then a\\$b, while a single backslash ends up as four. A folder named 50%
    // becomes 50%%.
    for (QChar ch : quoted) {
        if (ch == QLatin1Char('\\'))
            value += QLatin1Char('\\');
        else if (ch == QLatin1Char('%'))
            value += QLatin1Char('%');
        value += ch;
    }
    // The field code is added after the doubling and outside the quotes, so its percent sign stays
    // single and the desktop replaces it with the file to open.
    value += QStringLiteral("\" %f");
    return value;
}

bool IsFileTypeRegistered() {
    return QFileInfo::exists(MimePackagePath()) && QFileInfo::exists(DesktopEntryPath());
}

// The path is checked before anything is written. If the second file fails, the first one stays
// behind, but without a desktop entry IsFileTypeRegistered still answers no. Calling this again
// rewrites both files with the program's present path.
bool RegisterFileType() {
    const QString execLine = DesktopExecLine(QCoreApplication::applicationFilePath());
    if (execLine.isEmpty())
        return false;
    if (!WriteWholeFile(MimePackagePath(), MimePackage()))
        return false;
    if (!WriteWholeFile(DesktopEntryPath(), DesktopEntry(execLine)))
        return false;
    const QString data = UserDataFolder();
    // The tools run only now because they read the files just written. A tool that is absent or
    // fails does not change the result.
    RunToolIfPresent(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
    RunToolIfPresent(QStringLiteral("update-desktop-database"),
                     {data + QStringLiteral("/applications")});
    RunToolIfPresent(QStringLiteral("xdg-mime"),
                     {QStringLiteral("default"), kDesktopFile, kMimeType});
    return true;
}
