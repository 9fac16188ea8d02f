// The formula wizard window: its phrases field and preview, the phrases it
// starts with, the stored type, and its use from the main window on the
// editor's selection. The groups themselves are built and tested in the
// core (tests/core/template/formula_builder_test.cpp).

#include "ui/kit/command_ids.h"
#include "ui/kit/settings_store.h"
#include "ui/kit/stored_settings.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/main_window/main_frame.h"
#include "ui/tools/formulae_constructor_dlg.h"
#include "ui_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextEdit>

// Checks the formula wizard on two levels. The first tests build the dialog directly and follow
// the path from the phrases field through the type list to the live preview and the stored type.
// The last two trigger the wizard's command in a real main window and check what ends up in the
// editor. The stored type lives in the user settings, which init clears before each test, so a
// test that depends on a particular type writes it first.
class FormulaWizardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void initialPhrases_oneLinePerLineAndAnEmptyLast();
    void dialog_showsStoredTypeAndLivePreview();
    void dialog_fKeysTypeTemplateSymbols();
    void dialog_insertStoresTypeCancelStoresNothing();
    void storedType_ofAnotherSizeOrValueIsAChoiceGroup();
    void mainWindow_replacesSelectionOrWordAtCaret();
    void mainWindow_emptyPhrasesInsertNothing();

private:
    // Owns the temporary user folders, which are deleted together with this object, so it has to
    // outlast all the tests.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void FormulaWizardTest::initTestCase() {
    m_folders = UseTemporaryUserFolders();
    SetSettingsRoot(QStringLiteral("Orvane"));
}

// Qt Test calls this before every test. Without it, a type stored by one test would be preselected
// in the dialogs of the next.
void FormulaWizardTest::init() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
              QStringLiteral("Verbosa"))
        .clear();
}

// \r, \r\n and U+2029, the paragraph separator QTextCursor puts into selected text, all become one
// \n. A closing \n is added so that typing can go on in a new line.
void FormulaWizardTest::initialPhrases_oneLinePerLineAndAnEmptyLast() {
    QCOMPARE(InitialPhrases(QStringLiteral("a\rb")), QStringLiteral("a\nb\n"));
    QCOMPARE(InitialPhrases(QStringLiteral("a\r\nb")), QStringLiteral("a\nb\n"));
    QCOMPARE(InitialPhrases(QStringLiteral("a") + QChar(0x2029) + QStringLiteral("b")),
             QStringLiteral("a\nb\n"));
    // Spaces and tabs around the text are trimmed, and a text that is blank after that gives an
    // empty string, not a lone line break.
    QCOMPARE(InitialPhrases(QStringLiteral("  слово \t")), QStringLiteral("слово\n"));
    QCOMPARE(InitialPhrases(QStringLiteral(" \n ")), QString());
}

void FormulaWizardTest::dialog_showsStoredTypeAndLivePreview() {
    WriteFormulaeConstructorKind(1);
    CFormulaeConstructorDlg dialog(InitialPhrases(QStringLiteral("a\rb")));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Мастер формул"));
    QCOMPARE(dialog.TypeList()->count(), 2);
    QCOMPARE(dialog.TypeList()->itemText(0), QStringLiteral("{...|...|...|...}"));
    QCOMPARE(dialog.TypeList()->itemText(1), QStringLiteral("[...|...|...|...]"));
    QCOMPARE(dialog.TypeList()->currentIndex(), 1);
    QCOMPARE(dialog.PhrasesEdit()->toPlainText(), QStringLiteral("a\nb\n"));
    // The caret waits on the empty last line.
    QCOMPARE(dialog.PhrasesEdit()->textCursor().position(), 4);
    QVERIFY(dialog.PreviewEdit()->isReadOnly());
    // The square group is written with spaces inside the brackets and the curly one without. The
    // empty last line of the field adds no empty entry to either.
    QCOMPARE(dialog.PreviewEdit()->toPlainText(), QStringLiteral("[ a | b ]"));
    QVERIFY(dialog.InsertButton()->isDefault());
    QCOMPARE(dialog.InsertButton()->text(), QStringLiteral("Вставить"));
    QCOMPARE(dialog.CancelButton()->text(), QStringLiteral("Отмена"));

    dialog.TypeList()->setCurrentIndex(0);
    QCOMPARE(dialog.PreviewEdit()->toPlainText(), QStringLiteral("{a|b}"));
    // The text goes in at the caret, which waits on the empty last line, so "c" becomes a third
    // phrase and does not extend "b".
    dialog.PhrasesEdit()->insertPlainText(QStringLiteral("c"));
    QCOMPARE(dialog.PreviewEdit()->toPlainText(), QStringLiteral("{a|b|c}"));
    // Without phrases the preview is empty; it does not show a bare pair of brackets.
    dialog.PhrasesEdit()->clear();
    QCOMPARE(dialog.PreviewEdit()->toPlainText(), QString());
}

void FormulaWizardTest::dialog_fKeysTypeTemplateSymbols() {
    CFormulaeConstructorDlg dialog{QString()};
    dialog.show();
    QPlainTextEdit* phrases = dialog.PhrasesEdit();
    phrases->setFocus();
    // F5 types "{", F9 types "|" and F6 types "}", so the five steps build "{x|y}".
    QTest::keyClick(phrases, Qt::Key_F5);
    QTest::keyClicks(phrases, QStringLiteral("x"));
    QTest::keyClick(phrases, Qt::Key_F9);
    QTest::keyClicks(phrases, QStringLiteral("y"));
    QTest::keyClick(phrases, Qt::Key_F6);
    QCOMPARE(phrases->toPlainText(), QStringLiteral("{x|y}"));
    // The typed group is a single phrase here, and the type list puts its own braces around it.
    QCOMPARE(dialog.PreviewEdit()->toPlainText(), QStringLiteral("{{x|y}}"));
    // The symbol keys insert text themselves, so they have to respect a read-only field just as
    // ordinary typing does.
    phrases->setReadOnly(true);
    QTest::keyClick(phrases, Qt::Key_F5);
    QCOMPARE(phrases->toPlainText(), QStringLiteral("{x|y}"));
}

void FormulaWizardTest::dialog_insertStoresTypeCancelStoresNothing() {
    WriteFormulaeConstructorKind(0);
    {
        CFormulaeConstructorDlg dialog(QStringLiteral("a\n"));
        // The type is changed before Cancel to show that a mere selection is not stored; only
        // Insert writes it.
        dialog.TypeList()->setCurrentIndex(1);
        dialog.CancelButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.Formula().isEmpty());
        QCOMPARE(ReadFormulaeConstructorKind(), 0);
    }
    CFormulaeConstructorDlg dialog(QStringLiteral("a\n"));
    dialog.TypeList()->setCurrentIndex(1);
    dialog.InsertButton()->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Formula(), QStringLiteral("[ a ]"));
    QCOMPARE(ReadFormulaeConstructorKind(), 1);
}

void FormulaWizardTest::storedType_ofAnotherSizeOrValueIsAChoiceGroup() {
    // Writes a value of two bytes, which is not the stored size, so the dialog falls back to the
    // first type.
    WriteSettingBinary(QStringLiteral("GUI Settings"), QStringLiteral("Formulae constructor"),
                       QByteArray("\x01\x00", 2));
    CFormulaeConstructorDlg wrongSize{QString()};
    QCOMPARE(wrongSize.TypeList()->currentIndex(), 0);
    // The list has only the indexes 0 and 1, so 7 falls back to the first type and does not leave
    // the list without a selection.
    WriteFormulaeConstructorKind(7);
    CFormulaeConstructorDlg wrongValue{QString()};
    QCOMPARE(wrongValue.TypeList()->currentIndex(), 0);
}

void FormulaWizardTest::mainWindow_replacesSelectionOrWordAtCaret() {
    CMainFrame frame({});
    frame.show();
    QTextEdit* editor = frame.Editor()->EditorWidget();
    frame.Editor()->SetTemplateText(QStringLiteral("Купите красный синий слон"));
    // Refreshes the enabled state of the commands now, so the next check does not depend on when
    // the window would do it.
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(Cmd::kFormulaWizard)->isEnabled());

    // The selection, one phrase per line.
    frame.Editor()->SelectRange(7, 20);
    // Registered before the trigger, because the dialog is handled while trigger() is still
    // running. A failed QCOMPARE in here leaves only the lambda.
    OnNextDialog<CFormulaeConstructorDlg>([](CFormulaeConstructorDlg* dialog) {
        QCOMPARE(dialog->PhrasesEdit()->toPlainText(), QStringLiteral("красный синий\n"));
        dialog->TypeList()->setCurrentIndex(0);
        dialog->PhrasesEdit()->setPlainText(QStringLiteral("красный\nсиний"));
        dialog->InsertButton()->click();
    });
    frame.Action(Cmd::kFormulaWizard)->trigger();
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("Купите {красный|синий} слон"));
    // Focus should return to the editor, but a window that is not active cannot give it focus, so
    // that case is let through.
    QVERIFY(editor->hasFocus() || !frame.isActiveWindow());

    // Nothing selected: the word at the caret.
    const int caret = int(frame.Editor()->TemplateText().indexOf(QStringLiteral("слон"))) + 2;
    // An empty range two characters into "слон" puts the caret inside the word, and the wizard has
    // to widen it to the whole word.
    frame.Editor()->SelectRange(caret, caret);
    OnNextDialog<CFormulaeConstructorDlg>([](CFormulaeConstructorDlg* dialog) {
        QCOMPARE(dialog->PhrasesEdit()->toPlainText(), QStringLiteral("слон\n"));
        // The field already ends in an empty line and the append starts another, so a blank line
        // lies between the two phrases. The result shows that blank lines are left out of the
        // group.
        dialog->PhrasesEdit()->appendPlainText(QStringLiteral("кот"));
        dialog->TypeList()->setCurrentIndex(1);
        dialog->InsertButton()->click();
    });
    frame.Action(Cmd::kFormulaWizard)->trigger();
    QCOMPARE(frame.Editor()->TemplateText(),
             QStringLiteral("Купите {красный|синий} [ слон | кот ]"));

    // Not on the results page, and nothing when the editor is read-only.
    frame.ShowPage(CMainFrame::ResultsPage);
    QVERIFY(!frame.Action(Cmd::kFormulaWizard)->isEnabled());
    frame.ShowPage(CMainFrame::TemplatePage);
    // The wizard still opens and Insert is pressed, but the text must stay the same. Everything is
    // selected, so a replacement that went through would be plain to see.
    editor->setReadOnly(true);
    editor->selectAll();
    OnNextDialog<CFormulaeConstructorDlg>(
        [](CFormulaeConstructorDlg* dialog) { dialog->InsertButton()->click(); });
    frame.Action(Cmd::kFormulaWizard)->trigger();
    QCOMPARE(frame.Editor()->TemplateText(),
             QStringLiteral("Купите {красный|синий} [ слон | кот ]"));
}

void FormulaWizardTest::mainWindow_emptyPhrasesInsertNothing() {
    CMainFrame frame({});
    frame.show();
    frame.Editor()->SetTemplateText(QStringLiteral("a b"));
    // The selected space is trimmed to no phrases at all. Insert then has nothing to put in, and
    // it must not delete the selected space either.
    frame.Editor()->SelectRange(1, 2); // the space
    OnNextDialog<CFormulaeConstructorDlg>([](CFormulaeConstructorDlg* dialog) {
        QCOMPARE(dialog->PhrasesEdit()->toPlainText(), QString());
        dialog->InsertButton()->click();
    });
    frame.Action(Cmd::kFormulaWizard)->trigger();
    QCOMPARE(frame.Editor()->TemplateText(), QStringLiteral("a b"));
}

QTEST_MAIN(FormulaWizardTest)
#include "formula_wizard_test.moc"
