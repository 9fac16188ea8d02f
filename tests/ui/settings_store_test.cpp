// The settings store: values of each kind with their defaults, blobs of the
// wrong length ignored, integers written by an earlier run (which the INI
// file gives back as text), and the file-type registration files.

#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/main_window/file_type_registration.h"
#include "ui_test_support.h"

#include <QFile>
#include <QSettings>
#include <QTest>

// Drives the settings functions against a real INI file, and the file-type registration against
// real files, in a temporary user folder. Qt calls initTestCase once to redirect the folders, and
// init before each test and data row to empty the INI file. Values go in through the Write
// functions or as raw INI text through WriteIni, and come back through the Read functions. The
// registration files lie outside the INI file, so init does not reset them.
class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyStore_givesDefaults();
    void values_roundTrip();
    void blobsOfWrongLength_areIgnored_data();
    void blobsOfWrongLength_areIgnored();
    void earlierRunIntegers_readBack();
    void wrongKinds_giveDefaults();
    void emptyFileNameFormat_readsAsDefault();
    void viewerRectangle_roundTrips();

    void registration_writesBothFiles();
    void registration_missingEntry_asksAgain();
    void execLine_quotesThePath_data();
    void execLine_quotesThePath();

private:
    void WriteIni(const QByteArray& contents);
    // Owns the temporary folder: a QTemporaryDir deletes its directory when destroyed, so this
    // must outlive the last test.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void SettingsStoreTest::initTestCase() {
    // The folders are redirected before the first settings call. If either path check fails, Qt
    // skips the tests, so none of them writes into the user's real settings.
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
    QVERIFY(SettingsFilePath().startsWith(m_folders->path()));
    QVERIFY(SettingsFilePath().endsWith(QStringLiteral("/Orvane/Verbosa.ini")));
}

void SettingsStoreTest::init() {
    // The two names must match the path checked in initTestCase, or another file would be cleared.
    // Left-over values would hide the defaults the next test expects.
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

void SettingsStoreTest::WriteIni(const QByteArray& contents) {
    // Written as another run left it; QSettings re-reads a file that changed.
    QFile file(SettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .sync();
}

void SettingsStoreTest::emptyStore_givesDefaults() {
    QCOMPARE(ReadLastOpenedProject(), QStringLiteral("Untitled"));
    const SimilarityOptions folder = ReadFolderCheckSettings();
    QCOMPARE(folder.RemoveOption, RemoveMethod::ExactMatches);
    QCOMPARE(folder.ShingleLength, 7);
    QCOMPARE(folder.AllowedPercentOfSimilarity, 20);
    QCOMPARE(ReadShowDictDlg(), 1);
    QVERIFY((ReadHintFlags().Flags == std::array<int, 3>{1, 1, 1}));
    QCOMPARE(ReadFormulaeConstructorKind(), 0);
    QVERIFY(!ReadOutputStringDialogRect());
    const SavingOptions saving = ReadSavingOptions();
    QVERIFY(saving == SavingOptions{});
    const SynonymsSettings synonyms = ReadSynonymsSettings();
    QVERIFY((synonyms.ChecksStates == std::array<int, 7>{0, 0, 0, 0, 0, 1, 1}));
    QCOMPARE(synonyms.PreEditFilesDialog, 1);
    QVERIFY(synonyms.Paths[4].isEmpty());
}

void SettingsStoreTest::values_roundTrip() {
    WriteLastOpenedProject(QStringLiteral("/home/u/проект.zor"));
    WriteFolderCheckSettings({RemoveMethod::Shingles, 5, 33});
    HintFlags hints;
    hints.Clear(Hint::AutomaticLinks);
    WriteHintFlags(hints);
    SavingOptions saving;
    saving.Separator = u"--";
    saving.AutoSave = true;
    saving.TargetFolder = u"/tmp/результаты";
    saving.ToMultipleFiles = true;
    saving.ProjectNameSubfolders = true;
    saving.FileNameFormat = u"out*.txt";
    WriteSavingOptions(saving);
    SynonymsSettings synonyms;
    synonyms.ChecksStates = {1, 0, 1, 0, 1, 0, 1};
    synonyms.Paths[2] = QStringLiteral("/x/словарь.txt");
    WriteSynonymsSettings(synonyms);

    QCOMPARE(ReadLastOpenedProject(), QStringLiteral("/home/u/проект.zor"));
    const SimilarityOptions folder = ReadFolderCheckSettings();
    QCOMPARE(folder.ShingleLength, 5);
    QCOMPARE(folder.AllowedPercentOfSimilarity, 33);
    QVERIFY((ReadHintFlags().Flags == std::array<int, 3>{1, 1, 0}));
    QVERIFY(ReadSavingOptions() == saving);
    QVERIFY(ReadSynonymsSettings().ChecksStates == synonyms.ChecksStates);
    QCOMPARE(ReadSynonymsSettings().Paths[2], synonyms.Paths[2]);

    // Records are consecutive little-endian 32-bit integers.
    const auto bytes = ReadSettingBinary(kGuiSection, QStringLiteral("Texts deleting settings"));
    QVERIFY(bytes);
    // Three integers of four bytes: Shingles as 1, then 5, then 33 as hex 21 (2 × 16 + 1). The
    // length 12 is passed because the literal holds zero bytes, and a plain C string would end at
    // the first.
    QCOMPARE(*bytes, QByteArray("\x01\0\0\0\x05\0\0\0\x21\0\0\0", 12));
}

void SettingsStoreTest::blobsOfWrongLength_areIgnored_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes");
    // The full record is three integers, 12 bytes, so 8 is one integer short and 16 one over.
    // ChecksStates likewise needs 7 × 4 = 28 bytes, the viewer rectangle 4 × 4 = 16.
    QTest::newRow("Tips with 8 bytes") << kGuiSection << "Tips" << 8;
    QTest::newRow("Tips with 16 bytes") << kGuiSection << "Tips" << 16;
    QTest::newRow("folder check with 11 bytes") << kGuiSection << "Texts deleting settings" << 11;
    QTest::newRow("ChecksStates with 24 bytes") << kSynonymsSection << "ChecksStates" << 24;
    QTest::newRow("wizard kind with 8 bytes") << kGuiSection << "Formulae constructor" << 8;
    QTest::newRow("viewer with 12 bytes")
        << kGuiSection << "Size And Position of Output String Dialog" << 12;
}

void SettingsStoreTest::blobsOfWrongLength_areIgnored() {
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(int, bytes);
    // Zero bytes differ from the defaults of the hint flags, shingle length and check states, so a
    // record accepted in spite of its length would show there as zeros.
    WriteSettingBinary(section, name, QByteArray(bytes, '\0'));
    QVERIFY((ReadHintFlags().Flags == std::array<int, 3>{1, 1, 1}));
    QCOMPARE(ReadFolderCheckSettings().ShingleLength, 7);
    QVERIFY((ReadSynonymsSettings().ChecksStates == std::array<int, 7>{0, 0, 0, 0, 0, 1, 1}));
    QCOMPARE(ReadFormulaeConstructorKind(), 0);
    QVERIFY(!ReadOutputStringDialogRect());
}

void SettingsStoreTest::earlierRunIntegers_readBack() {
    // Blanks in names are written %20, and the doubled backslashes put QSettings' own escapes into
    // the file. The Tips array is 12 bytes, the integers 0, 1, 0, hence the flags below. Plain
    // numbers carry no type in the file, so the readers must convert them from text.
    WriteIni("[GUI%20Settings]\n"
             "ShowDictDlg=0\n"
             "Automatically%20save%20result=1\n"
             "To%20multiple%20file=1\n"
             "Tips=@ByteArray(\\0\\0\\0\\0\\x1\\0\\0\\0\\0\\0\\0\\0)\n"
             "\n[Synonyms%20Settings]\n"
             "PreEditFilesDialog=0\n");
    QCOMPARE(ReadShowDictDlg(), 0);
    QVERIFY(ReadSavingOptions().AutoSave);
    QVERIFY(ReadSavingOptions().ToMultipleFiles);
    QCOMPARE(ReadSynonymsSettings().PreEditFilesDialog, 0);
    QVERIFY((ReadHintFlags().Flags == std::array<int, 3>{0, 1, 0}));
}

void SettingsStoreTest::wrongKinds_giveDefaults() {
    // Three mismatches: a word under an integer, a plain value under a blob, a byte array under a
    // string. A failed conversion must give the default 1 for ShowDictDlg, not 0.
    WriteIni("[GUI%20Settings]\n"
             "ShowDictDlg=maybe\n"
             "Tips=1\n"
             "Last%20opened%20project=@ByteArray(abc)\n");
    QCOMPARE(ReadShowDictDlg(), 1);
    QVERIFY((ReadHintFlags().Flags == std::array<int, 3>{1, 1, 1}));
    QCOMPARE(ReadLastOpenedProject(), QStringLiteral("Untitled"));
}

void SettingsStoreTest::emptyFileNameFormat_readsAsDefault() {
    // Written directly to its key, past WriteSavingOptions, so the substitute name has to come
    // from the reading side.
    WriteSettingString(kGuiSection, QStringLiteral("File name format"), QString());
    QVERIFY(ReadSavingOptions().FileNameFormat == Text(u"Result*.txt"));
}

void SettingsStoreTest::viewerRectangle_roundTrips() {
    const QRect rect(QPoint(10, 20), QSize(300, 200));
    WriteOutputStringDialogRect(rect);
    QCOMPARE(ReadOutputStringDialogRect().value(), rect);
    const auto record = ReadSettingIntRecord(
        kGuiSection, QStringLiteral("Size And Position of Output String Dialog"), 4);
    // The record holds edges, not a size: right is 10 + 300 = 310 and bottom 20 + 200 = 220.
    // QRect::right() would give 309, as it names the last column inside.
    QVERIFY((*record == std::vector<int32_t>{10, 20, 310, 220}));
}

void SettingsStoreTest::registration_writesBothFiles() {
    // Another test may have left these files in the shared folder. Removing an absent file just
    // returns false, which does not matter here.
    QFile::remove(MimePackagePath());
    QFile::remove(DesktopEntryPath());
    QVERIFY(!IsFileTypeRegistered());
    QVERIFY(RegisterFileType());
    QVERIFY(IsFileTypeRegistered());
    QVERIFY(MimePackagePath().startsWith(m_folders->path()));

    QFile mime(MimePackagePath());
    QVERIFY(mime.open(QIODevice::ReadOnly));
    const QByteArray mimeText = mime.readAll();
    QVERIFY(mimeText.contains("type=\"application/x-zor\""));
    QVERIFY(mimeText.contains("<glob pattern=\"*.zor\"/>"));

    QFile desktop(DesktopEntryPath());
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    QVERIFY(entry.contains(QStringLiteral("MimeType=application/x-zor;")));
    QVERIFY(entry.contains(QStringLiteral("Exec=") +
                           DesktopExecLine(QCoreApplication::applicationFilePath())));
}

void SettingsStoreTest::registration_missingEntry_asksAgain() {
    QVERIFY(RegisterFileType());
    // The MIME package is still in place, so a lost desktop entry alone must be enough to count as
    // unregistered.
    QVERIFY(QFile::remove(DesktopEntryPath()));
    QVERIFY(!IsFileTypeRegistered());
}

void SettingsStoreTest::execLine_quotesThePath_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/usr/bin/verbosa"
                           << "\"/usr/bin/verbosa\" %f";
    QTest::newRow("blank") << "/opt/my apps/verbosa"
                           << "\"/opt/my apps/verbosa\" %f";
    // Each reserved character gets two backslashes in the file: one quotes it within the double
    // quotes, the other escapes that backslash for the entry's string value.
    QTest::newRow("reserved") << "/a$b`c\"d/v"
                              << "\"/a\\\\$b\\\\`c\\\\\"d/v\" %f";
    // Both levels double a backslash, so one becomes two and then four.
    QTest::newRow("backslash") << "/a\\b/v"
                               << "\"/a\\\\\\\\b/v\" %f";
    // A percent sign starts a field code, like the %f at the end, so a literal one is doubled.
    QTest::newRow("percent") << "/50%/v"
                             << "\"/50%%/v\" %f";
    // An entry takes one line of the file, so a path with a line break gives an empty result.
    QTest::newRow("line break") << "/a\nb"
                                << "";
}

void SettingsStoreTest::execLine_quotesThePath() {
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QCOMPARE(DesktopExecLine(program), expected);
}

// Makes the application object that applicationFilePath needs. The .moc include is there because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SettingsStoreTest)
#include "settings_store_test.moc"
