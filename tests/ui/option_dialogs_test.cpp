// The autocorrection options and the deletion options dialogs: they show the
// current settings, store them only on their confirming button, and keep an
// old number when the new one is not above 0.

#include "records/generation_settings.h"
#include "ui/kit/qt_text.h"
#include "ui/main_window/deleting_options_dlg.h"
#include "ui/main_window/saving_options_dlg.h"
#include "ui/main_window/string_handling_options.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

// Opens each dialog over a record, changes its controls, ends it by accept, reject or a button
// click and then looks at what was stored. The autocorrection and deletion dialogs write into the
// caller's record, which must therefore outlive them; the saving dialog is read through its
// Options(). Expected old values such as 7 and 20 are the defaults of the records, so changing a
// default changes these tests. Where a dialog reports a problem, a MessageBoxAnswerer made
// beforehand gives the answers and keeps the texts it saw.
class OptionDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void autoCorrection_okStoresAllNine();
    void autoCorrection_cancelStoresNothing();
    void deleting_modesHaveTheirTexts();
    void deleting_storesPositiveNumbersOnly_data();
    void deleting_storesPositiveNumbersOnly();
    void deleting_numbersFollowTheMethod();
    void deleting_cancelStoresNothing();
    void saving_showsAndStoresOptions();
    void saving_checksFolderAndFormat();
};

void OptionDialogsTest::autoCorrection_okStoresAllNine() {
    AutoCorrectionOptions options;
    // Set against its default, so the unchecked box below proves that the dialog shows the record
    // and not fixed starting values.
    options.RemoveExtraSpaces = false;
    CStringHandlingOptions dialog(options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Опции автокоррекции"));
    QVERIFY(!dialog.RuleCheck(2)->isChecked());
    QVERIFY(dialog.RuleCheck(8)->isChecked());
    QCOMPARE(dialog.RuleCheck(8)->text(), QStringLiteral("Не изменять HTML-тэги"));
    // The index of a check box is tied to a field: 2 is RemoveExtraSpaces, 0 is
    // RemoveLeftAndRightSpaceInTheLine and 8 is DoNotApplyAutoCorrectionToHtmlTags. Reordering the
    // boxes breaks the checks after accept().
    dialog.RuleCheck(2)->setChecked(true);
    dialog.RuleCheck(0)->setChecked(false);
    dialog.RuleCheck(8)->setChecked(false);
    dialog.accept();
    QVERIFY(options.RemoveExtraSpaces);
    QVERIFY(!options.RemoveLeftAndRightSpaceInTheLine);
    QVERIFY(!options.DoNotApplyAutoCorrectionToHtmlTags);
    // This rule was not touched and must keep its default, which would fail if boxes and fields
    // were paired wrongly.
    QVERIFY(options.RemoveExtraParagraph);
}

void OptionDialogsTest::autoCorrection_cancelStoresNothing() {
    AutoCorrectionOptions options;
    CStringHandlingOptions dialog(options);
    // All nine defaults are on, so clearing every box makes any single stored value show up in the
    // comparison.
    for (int i = 0; i < 9; ++i)
        dialog.RuleCheck(i)->setChecked(false);
    // The button is found by its object name; if that name changes in the dialog, findChild
    // returns null and this line crashes instead of failing.
    dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QVERIFY(options == AutoCorrectionOptions{});
}

void OptionDialogsTest::deleting_modesHaveTheirTexts() {
    SimilarityOptions settings;
    CDeletingOptionsDlg options(settings, CDeletingOptionsDlg::Mode::Options);
    QCOMPARE(options.windowTitle(), QStringLiteral("Опции удаления"));
    QCOMPARE(options.ConfirmButton()->text(), QStringLiteral("Ok"));
    // The same record and class serve both modes; the mode changes the title and the text of the
    // confirming button.
    CDeletingOptionsDlg deleteNow(settings, CDeletingOptionsDlg::Mode::DeleteNow);
    QCOMPARE(deleteNow.windowTitle(), QStringLiteral("Удалить"));
    QCOMPARE(deleteNow.ConfirmButton()->text(), QStringLiteral("Удалить"));
}

// The last two columns are what the record must hold afterwards. A row that expects 7 or 20
// expects the default to have survived.
void OptionDialogsTest::deleting_storesPositiveNumbersOnly_data() {
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("expectedPercent");
    QTest::newRow("both stored") << "3"
                                 << "45" << 3 << 45;
    QTest::newRow("zero keeps old") << "0"
                                    << "0" << 7 << 20;
    QTest::newRow("empty keeps old") << ""
                                     << "" << 7 << 20;
    // Each number is judged by itself: 12 is stored although the empty percentage beside it is
    // refused and stays at 20.
    QTest::newRow("one of each") << "12"
                                 << "" << 12 << 20;
}

void OptionDialogsTest::deleting_storesPositiveNumbersOnly() {
    QFETCH(QString, length);
    QFETCH(QString, percent);
    QFETCH(int, expectedLength);
    QFETCH(int, expectedPercent);
    SimilarityOptions settings;
    CDeletingOptionsDlg dialog(settings, CDeletingOptionsDlg::Mode::Options);
    dialog.ShinglesButton()->setChecked(true);
    dialog.ShingleLengthEdit()->setText(length);
    dialog.PercentEdit()->setText(percent);
    dialog.ConfirmButton()->click();
    // A refused number does not hold the dialog open. It closes as accepted and the chosen method
    // is stored, even in the rows where both old numbers stay.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(settings.RemoveOption, RemoveMethod::Shingles);
    QCOMPARE(settings.ShingleLength, expectedLength);
    QCOMPARE(settings.AllowedPercentOfSimilarity, expectedPercent);
}

void OptionDialogsTest::deleting_numbersFollowTheMethod() {
    SimilarityOptions settings;
    settings.ShingleLength = 150; // only a hand-edited project holds this
    CDeletingOptionsDlg dialog(settings, CDeletingOptionsDlg::Mode::Options);
    // Exact matching is the default method and uses neither number, so both fields start disabled
    // until the other method is chosen.
    QVERIFY(dialog.ExactButton()->isChecked());
    QVERIFY(!dialog.ShingleLengthEdit()->isEnabled());
    QVERIFY(!dialog.PercentEdit()->isEnabled());
    // The record's three digits are shown in full; the limit of two below applies to typing.
    QCOMPARE(dialog.ShingleLengthEdit()->text(), QStringLiteral("150"));
    dialog.ShinglesButton()->setChecked(true);
    QVERIFY(dialog.ShingleLengthEdit()->isEnabled());
    QVERIFY(dialog.PercentEdit()->isEnabled());

    // Typing takes two digits at most.
    dialog.show();
    dialog.PercentEdit()->clear();
    // The 1 lands, x is refused, 2 fills the second place, and 3 and 4 find no room.
    QTest::keyClicks(dialog.PercentEdit(), QStringLiteral("1x234"));
    QCOMPARE(dialog.PercentEdit()->text(), QStringLiteral("12"));
}

void OptionDialogsTest::deleting_cancelStoresNothing() {
    SimilarityOptions settings;
    // Uses the mode that deletes at once, so cancelling is checked there too: the method and the
    // length keep their defaults.
    CDeletingOptionsDlg dialog(settings, CDeletingOptionsDlg::Mode::DeleteNow);
    dialog.ShinglesButton()->setChecked(true);
    dialog.ShingleLengthEdit()->setText(QStringLiteral("3"));
    dialog.reject();
    QCOMPARE(settings.RemoveOption, RemoveMethod::ExactMatches);
    QCOMPARE(settings.ShingleLength, 7);
}

void OptionDialogsTest::saving_showsAndStoresOptions() {
    SavingOptions options;
    options.Separator = u"<br>---<br>";
    CSavingOptionsDlg dialog(options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Опции сохранения"));
    QCOMPARE(dialog.SeparatorEdit()->text(), QStringLiteral("<br>---<br>"));
    QCOMPARE(dialog.FormatEdit()->text(), QStringLiteral("Result*.txt"));
    QVERIFY(dialog.OneFileButton()->isChecked());
    // The auto-save controls follow their check box.
    QVERIFY(!dialog.FolderEdit()->isEnabled());
    QVERIFY(!dialog.ManyFilesButton()->isEnabled());
    dialog.AutoSaveCheck()->setChecked(true);
    QVERIFY(dialog.FolderEdit()->isEnabled());
    QVERIFY(dialog.SubfolderCheck()->isEnabled());

    // Must be a folder that exists, because accept() checks it while auto-save is on.
    QTemporaryDir folder;
    dialog.FolderEdit()->setText(folder.path());
    dialog.ManyFilesButton()->setChecked(true);
    dialog.SubfolderCheck()->setChecked(true);
    dialog.FormatEdit()->setText(QStringLiteral("out*"));
    // An empty separator is a valid choice and is stored as empty, unlike an empty file name
    // format, which is refused while auto-save is on.
    dialog.SeparatorEdit()->setText(QString());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const SavingOptions& stored = dialog.Options();
    QVERIFY(stored.AutoSave);
    QVERIFY(stored.ToMultipleFiles);
    QVERIFY(stored.ProjectNameSubfolders);
    QVERIFY(stored.TargetFolder == ToText(folder.path()));
    QVERIFY(stored.FileNameFormat == Text(u"out*"));
    QVERIFY(stored.Separator.empty());
}

void OptionDialogsTest::saving_checksFolderAndFormat() {
    SavingOptions options;
    options.AutoSave = true;
    options.TargetFolder = u"/no/such/folder";
    CSavingOptionsDlg dialog(options);
    // Shown so that isVisible() can later tell a dialog that stayed open from one that closed.
    dialog.show();
    {
        // Must exist before accept(), which brings up the message and needs it answered in order
        // to go on. The block gives each attempt its own list of answers.
        MessageBoxAnswerer answers({QMessageBox::Ok});
        dialog.accept();
        QCOMPARE(answers.Texts(),
                 QStringList{
                     QStringLiteral("Папка указанная в свойствах авто сохранения не существует.")});
    }
    QVERIFY(dialog.isVisible());
    QTemporaryDir folder;
    // The folder is now good, so the format cleared on the next line is the only thing left to
    // complain about.
    dialog.FolderEdit()->setText(folder.path());
    dialog.FormatEdit()->clear();
    {
        MessageBoxAnswerer answers({QMessageBox::Ok});
        dialog.accept();
        QCOMPARE(answers.Texts(), QStringList{QStringLiteral("Неправильный формат файла.")});
    }
    QVERIFY(dialog.isVisible());
    // Two refused attempts must leave the stored options as they were, although the folder field
    // already holds a new path.
    QVERIFY(dialog.Options() == options);
    // Without auto-save nothing is checked.
    dialog.AutoSaveCheck()->setChecked(false);
    // The format is still empty, but with auto-save off it no longer matters and the dialog
    // closes.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.Options().AutoSave);
}

QTEST_MAIN(OptionDialogsTest)
#include "option_dialogs_test.moc"
