// The synonym windows: the dictionaries dialog's compact view and row
// rules, the group mode's enabling rules and outputs, the highlight toggle
// and the editor's "Показать синонимы" item text.

#include "platform/cp1251.h"
#include "ui/editor/input_data_page_rich_edit_ctrl.h"
#include "ui/kit/qt_text.h"
#include "ui/synonyms/dictionaries_dlg.h"
#include "ui/synonyms/synonyms_controller.h"
#include "ui/synonyms/synonyms_mode_dlg.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Builds the synonym dialogs and the highlight controller in code, drives them by clicks and key
// presses, and reads back widgets, texts and settings. The dictionaries dialog and the controller
// work on the caller's own SynonymsSettings object: accepting the dialog changes it, and the
// controller takes the change up in ApplyFindSettings. The group mode dialog works on a
// SynonymStore and gives its text through ResultText. Store entries are cp1251 strings, so W first
// turns the UTF-8 literals into that encoding.
std::string W(const char* utf8) {
    return EncodeCp1251(Utf8ToText(utf8));
}

} // namespace

class SynonymsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_folders = UseTemporaryUserFolders(); }
    void dictionaries_compactViewFollowsRowsThreeToFive();
    void dictionaries_rowsShowTheirStatus();
    void dictionaries_typedPathIsKeptOnlyOnOk();
    void groupMode_enablingRulesAndApply();
    void groupMode_escapeClosesLikeCancel();
    void controller_toggleAndMenuText();
    void wordForms_settingsAndFinderFollowTheDialog();

private:
    // Keeps the temporary folder alive for the whole run; several tests share the recent.txt in
    // it.
    std::unique_ptr<QTemporaryDir> m_folders;
};

void SynonymsWindowsTest::dictionaries_compactViewFollowsRowsThreeToFive() {
    SynonymsSettings settings;
    // The first five entries are the rows' ticks: only row 1 is ticked, so rows 3 to 5 can be
    // hidden.
    settings.ChecksStates = {1, 0, 0, 0, 0, 1, 1};
    {
        CDictionariesDlg dialog(settings,
                                m_folders->filePath(QStringLiteral("recent.txt")).toStdString());
        QVERIFY(dialog.IsCompact());
        QCOMPARE(dialog.MoreLessButton()->text(), QStringLiteral("Больше..."));
        // RowAt counts from 0, so this is row 3. The dialog is never shown, so isVisible would be
        // false for every row; isHidden tells them apart.
        QVERIFY(dialog.RowAt(2).check->isHidden());
        dialog.ToggleView();
        QVERIFY(!dialog.IsCompact());
        QCOMPARE(dialog.MoreLessButton()->text(), QStringLiteral("Меньше..."));
        dialog.RowAt(3).check->click();
        dialog.ToggleView(); // a ticked row 4 keeps the full view
        QVERIFY(!dialog.IsCompact());
        dialog.RowAt(3).check->click();
        dialog.ToggleView();
        QVERIFY(dialog.IsCompact());
    }
    // Row 4 is ticked before the dialog opens, so it must start in the full view without a toggle.
    settings.ChecksStates = {0, 0, 0, 1, 0, 1, 1};
    CDictionariesDlg full(settings,
                          m_folders->filePath(QStringLiteral("recent.txt")).toStdString());
    QVERIFY(!full.IsCompact());
}

void SynonymsWindowsTest::dictionaries_rowsShowTheirStatus() {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a=b,c\nd=e,f\n");
    file.close();
    SynonymsSettings settings;
    settings.ChecksStates = {1, 1, 0, 0, 0, 1, 1};
    settings.Paths[0] = good;
    settings.Paths[1] = dir.filePath(QStringLiteral("missing.txt"));
    CDictionariesDlg dialog(settings, dir.filePath(QStringLiteral("recent.txt")).toStdString());
    QCOMPARE(dialog.RowAt(0).status->text(), QStringLiteral("2 строк"));
    QCOMPARE(dialog.RowAt(1).status->text(), QStringLiteral("Невозможно открыть файл."));
    // The folder is new, so this file can only come from the dialog, which writes it without
    // waiting for OK.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("recent.txt"))));
    // Unticked rows show no status and cannot be edited.
    dialog.RowAt(1).check->click();
    QCOMPARE(dialog.RowAt(1).status->text(), QString());
    QVERIFY(!dialog.RowAt(1).path->isEnabled());
    QVERIFY(!dialog.RowAt(1).edit->isEnabled());
    // "Редактировать..." with an empty path does nothing.
    bool opened = false;
    // Replaces the real opener and records a call; the assignment also supplies the returned true.
    // EditFile(2) is row 3, whose path was left empty.
    dialog.SetFileOpener([&opened](const QString&) { return opened = true; });
    dialog.EditFile(2);
    QVERIFY(!opened);
}

void SynonymsWindowsTest::dictionaries_typedPathIsKeptOnlyOnOk() {
    SynonymsSettings settings;
    settings.ChecksStates = {1, 0, 0, 0, 0, 1, 1};
    const std::string recent = m_folders->filePath(QStringLiteral("recent.txt")).toStdString();
    {
        CDictionariesDlg dialog(settings, recent);
        QTest::keyClicks(dialog.RowAt(0).path, QStringLiteral("/tmp/x.txt"));
        QCOMPARE(dialog.Source(0).status, -102);
        // Cancelling drops the typed path, so the second dialog starts with a blank field and the
        // same typing gives the path once, not twice.
        dialog.reject();
    }
    QCOMPARE(settings.Paths[0], QString());
    CDictionariesDlg dialog(settings, recent);
    QTest::keyClicks(dialog.RowAt(0).path, QStringLiteral("/tmp/x.txt"));
    dialog.accept();
    QCOMPARE(settings.Paths[0], QStringLiteral("/tmp/x.txt"));
}

void SynonymsWindowsTest::groupMode_enablingRulesAndApply() {
    SynonymStore store;
    store.AddDictionaryEntry(W("дом"), {W("здание")});
    const std::string recent = m_folders->filePath(QStringLiteral("recent.txt")).toStdString();
    CSynonymsModeDlg dialog(store, QStringLiteral("дом и {кот|пёс}"), recent);
    dialog.show();
    QVERIFY(dialog.minimumSize() == QSize(850, 550));
    QVERIFY(!dialog.Pane()->ApplyButton()->isEnabled());
    using C = CSynonymsModeRichEditCtrl;
    // Moving a QTextCursor does not touch the editor until setTextCursor is called. Without
    // KeepAnchor the move also drops an earlier selection.
    auto caretAt = [&](int position) {
        QTextCursor cursor(dialog.Editor()->document());
        cursor.setPosition(position);
        dialog.Editor()->setTextCursor(cursor);
    };
    caretAt(1);
    QVERIFY(dialog.IsCommandEnabled(C::kAddToList));
    QVERIFY(!dialog.IsCommandEnabled(C::kRemoveFromList));
    QVERIFY(!dialog.IsCommandEnabled(C::kCopySelection));
    // F3 lists the word at the caret, "дом" at positions 0 to 2. The caret stays in it, so
    // removing becomes possible and adding does not, and the first entry enables Apply.
    QTest::keyClick(dialog.Editor(), Qt::Key_F3);
    QCOMPARE(dialog.Pane()->List()->count(), 1);
    QVERIFY(dialog.Pane()->ApplyButton()->isEnabled());
    QVERIFY(dialog.IsCommandEnabled(C::kRemoveFromList));
    QVERIFY(!dialog.IsCommandEnabled(C::kAddToList)); // overlaps the listed word
    // A selection with a bar cannot be listed.
    QTextCursor selection(dialog.Editor()->document());
    // Positions 6 to 13 are "{кот|пёс", with the bar at 10. Copying stays possible, as the bar
    // matters only for listing.
    selection.setPosition(6);
    selection.setPosition(14, QTextCursor::KeepAnchor);
    dialog.Editor()->setTextCursor(selection);
    QVERIFY(!dialog.IsCommandEnabled(C::kAddToList));
    QVERIFY(dialog.IsCommandEnabled(C::kCopySelection));
    caretAt(4);
    QTest::keyClick(dialog.Editor(), Qt::Key_F3); // "и", listed by hand
    QCOMPARE(dialog.Pane()->List()->count(), 2);
    dialog.Pane()->AddAs()->setCurrentIndex(1); // "В текст"
    dialog.Apply();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // "дом" becomes a group with its synonym, "и" has none and becomes a group of one, and the
    // group already in the text stays as it was. The two listed groups also land in the store's
    // recent ones.
    QCOMPARE(dialog.ResultText(), QStringLiteral("{дом|здание} {и} {кот|пёс}"));
    QCOMPARE(store.RecentGroups().size(), size_t(2));
}

void SynonymsWindowsTest::groupMode_escapeClosesLikeCancel() {
    SynonymStore store;
    store.AddDictionaryEntry(W("дом"), {W("здание")});
    const std::string recent = m_folders->filePath(QStringLiteral("recent.txt")).toStdString();
    CSynonymsModeDlg dialog(store, QStringLiteral("дом и {кот|пёс}"), recent);
    dialog.show();
    // A widget gets the keyboard focus only in an active window, so setFocus below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // From the editor and from the word list alike.
    for (QWidget* focus :
         {static_cast<QWidget*>(dialog.Editor()), static_cast<QWidget*>(dialog.Pane()->List())}) {
        // Escape hid the dialog in the previous round, so it has to be shown again before the next
        // widget takes the focus.
        dialog.show();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // The pane's captions name the two boxes.
    const QList<QLabel*> labels = dialog.Pane()->findChildren<QLabel*>();
    QStringList buddies;
    // Labels without a buddy are skipped; the rest are compared in the order of the pane's
    // children.
    for (const QLabel* label : labels)
        if (label->buddy())
            buddies << label->text();
    QCOMPARE(buddies, (QStringList{QStringLiteral("Слова в списке:"),
                                   QStringLiteral("Синонимы выбранного слова:")}));
}

void SynonymsWindowsTest::controller_toggleAndMenuText() {
    QWidget window;
    CInputDataPageRichEditCtrl editor(&window);
    editor.SetPlainTextAll(QStringLiteral("старый дом"));
    SynonymsSettings settings;
    // No dictionary row is ticked, so the synonyms come from the entry added to the store by hand
    // below.
    settings.ChecksStates = {0, 0, 0, 0, 0, 0, 1};
    CSynonymsController controller(&window, &editor, settings);
    QAction menu, button;
    controller.SetToggleActions(&menu, &button);
    QCOMPARE(button.text(), QStringLiteral("Показать синонимы"));
    controller.Store().AddDictionaryEntry(W("дом"), {W("здание")});
    controller.ToggleHighlight();
    QVERIFY(controller.IsHighlighting());
    // The two trailing blanks are part of the expected text. In the menu item a tab sets off the
    // shortcut.
    QCOMPARE(button.text(), QStringLiteral("Скрыть синонимы  "));
    QCOMPARE(menu.text(), QStringLiteral("Скрыть синонимы  \tCtrl+E"));
    QCOMPARE(editor.WordHighlights().size(), 1);
    // "старый" and the blank take positions 0 to 6, so "дом" starts at 7. The carets at 2 and 8
    // below therefore fall in the first and the second word.
    QCOMPARE(editor.WordHighlights()[0].cursor.selectionStart(), 7);
    QCOMPARE(editor.extraSelections().size(), 1); // drawn
    QTextCursor caret(editor.document());
    caret.setPosition(2);
    editor.setTextCursor(caret);
    QCOMPARE(controller.EditorMenuText(), QStringLiteral("Синонимы отсутствуют"));
    caret.setPosition(8);
    editor.setTextCursor(caret);
    QCOMPARE(controller.EditorMenuText(), QStringLiteral("&Показать синонимы"));
    controller.ToggleHighlight();
    QVERIFY(editor.WordHighlights().isEmpty());
    QVERIFY(editor.extraSelections().isEmpty()); // and gone from the screen
    QCOMPARE(menu.text(), QStringLiteral("Показать синонимы\tCtrl+E"));
}

void SynonymsWindowsTest::wordForms_settingsAndFinderFollowTheDialog() {
    QWidget window;
    CInputDataPageRichEditCtrl editor(&window);
    editor.SetPlainTextAll(QStringLiteral("Дом"));
    SynonymsSettings settings;
    settings.ChecksStates = {0, 0, 0, 0, 0, 0, 1};
    QCOMPARE(settings.WordForms, 1);
    QCOMPARE(settings.MaxAlternatives, 8);
    CSynonymsController controller(&window, &editor, settings);
    // The entry is in lower case while the text has "Дом", so a match depends on the word forms
    // setting.
    controller.Store().AddDictionaryEntry(W("дом"), {W("здание")});
    // On by default: the capitalised word is found.
    controller.ToggleHighlight();
    QCOMPARE(editor.WordHighlights().size(), 1);
    // Switched off here so that the toggle after the dialog turns the highlight on and searches
    // anew.
    controller.ToggleHighlight();
    {
        CDictionariesDlg dialog(settings,
                                m_folders->filePath(QStringLiteral("r.txt")).toStdString());
        QVERIFY(dialog.WordFormsCheck()->isChecked());
        QCOMPARE(dialog.GroupSizeBox()->value(), 8);
        dialog.WordFormsCheck()->setChecked(false);
        dialog.GroupSizeBox()->setValue(3);
        // Accepting changes the caller's object and also stores the values, which is why
        // ReadSynonymsSettings below gives 0 and 3 as well.
        dialog.accept();
    }
    QCOMPARE(settings.WordForms, 0);
    QCOMPARE(settings.MaxAlternatives, 3);
    QCOMPARE(ReadSynonymsSettings().WordForms, 0);
    QCOMPARE(ReadSynonymsSettings().MaxAlternatives, 3);
    // Off: exact matching, as written in lower case only.
    controller.ApplyFindSettings();
    controller.ToggleHighlight();
    QVERIFY(editor.WordHighlights().isEmpty());
}

QTEST_MAIN(SynonymsWindowsTest)
#include "synonyms_windows_test.moc"
