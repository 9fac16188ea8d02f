// Find and replace in the template editor: direction, case, no wrap-around,
// the "not found" message, replace, replace all, and the dialog.

#include "ui/editor/find_replace_dlg.h"
#include "ui/editor/text_search.h"
#include "ui/editor/zor_rich_edit_ctrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Puts the anchor at `from` and the caret at `to`; equal values give a bare caret. textCursor()
// returns a copy, which is why it has to be set back.
void Select(QTextEdit& editor, int from, int to) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// An editor whose messages are collected instead of shown.
struct Fixture {
    CZORRichEditCtrl editor;
    QStringList messages;
    explicit Fixture(const QString& text) {
        editor.SetPlainTextAll(text);
        // The handler takes the place of the modal message box, which would otherwise halt a test
        // on a missed search. It captures `this`, so the fixture must stay where it was built.
        editor.SetMessageHandler([this](const QString& message) { messages << message; });
    }
    // Gives the lower position first, whichever way the text was selected.
    std::pair<int, int> Selection() const {
        return {editor.textCursor().selectionStart(), editor.textCursor().selectionEnd()};
    }
};

// The order changes on the way: callers give the direction before the case flag, while
// SearchRequest takes them the other way round. Both are bool, so a mix-up would compile silently.
SearchRequest Request(const QString& what, bool down = true, bool matchCase = false) {
    return SearchRequest{what, matchCase, down};
}

} // namespace

// Goes from the inside out: FindNext() on a plain string, then the editor's find and replace
// methods, then the dialog opened by its hot keys. The editor methods search from the current
// selection and leave the match selected, so successive calls within a test depend on each other.
class EditorFindReplaceTest : public QObject {
    Q_OBJECT

private slots:
    // `from` and `to` are the current selection, and `found` is the start of the match or -1 for
    // none.
    void findNext_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("found");
        QTest::newRow("down from the caret") << "ab ab ab"
                                             << "ab" << true << false << 1 << 1 << 3;
        // Searching down starts at the selection's end, 5, so the selected match at 3 is passed
        // over and 6 is found.
        QTest::newRow("down from the selection end") << "ab ab ab"
                                                     << "ab" << true << false << 3 << 5 << 6;
        // The last match starts at 6, before the caret at 7. Nothing follows, and the search does
        // not go back to 0.
        QTest::newRow("down does not wrap") << "ab ab ab"
                                            << "ab" << true << false << 7 << 7 << -1;
        QTest::newRow("up before the selection") << "ab ab ab"
                                                 << "ab" << false << false << 6 << 8 << 3;
        // Searching up accepts a match that ends exactly where the selection starts: the first
        // "ab" covers 0 to 2 and the selection begins at 2.
        QTest::newRow("up finds a match ending at the start")
            << "abab"
            << "ab" << false << false << 2 << 4 << 0;
        QTest::newRow("up does not wrap") << "ab ab"
                                          << "ab" << false << false << 0 << 2 << -1;
        QTest::newRow("case-insensitive Cyrillic") << "Слово слово"
                                                   << "СЛОВО" << true << false << 0 << 0 << 0;
        QTest::newRow("match case") << "Слово слово"
                                    << "слово" << true << true << 0 << 0 << 6;
        QTest::newRow("across a line break") << "a\nb"
                                             << "a\nb" << true << false << 0 << 0 << 0;
        // An empty search text finds nothing, although it would formally fit at any position.
        QTest::newRow("empty search") << "abc"
                                      << "" << true << false << 0 << 0 << -1;
    }
    void findNext() {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(bool, down);
        QFETCH(bool, matchCase);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, found);
        QCOMPARE(FindNext(text, Request(what, down, matchCase), from, to), found);
    }

    void findSelectsAndReportsMisses() {
        Fixture f(QStringLiteral("один два один"));
        QVERIFY(f.editor.FindNextMatch(Request(QStringLiteral("ОДИН"))));
        QCOMPARE(f.Selection(), std::make_pair(0, 4));
        // The first match is still selected, so the same request moves on to the one at 9.
        QVERIFY(f.editor.FindNextMatch(Request(QStringLiteral("ОДИН"))));
        QCOMPARE(f.Selection(), std::make_pair(9, 13));
        QVERIFY(!f.editor.FindNextMatch(Request(QStringLiteral("ОДИН"))));
        // A failed search leaves the selection as it was, and that lets the upward search below
        // start from 9 and find 0.
        QCOMPARE(f.Selection(), std::make_pair(9, 13));
        QCOMPARE(f.messages, QStringList{QStringLiteral("Не найдено. \"ОДИН\"")});
        QVERIFY(f.editor.FindNextMatch(Request(QStringLiteral("один"), false)));
        QCOMPARE(f.Selection(), std::make_pair(0, 4));
    }

    void notFoundShowsAnInformationBox() {
        CZORRichEditCtrl editor;
        editor.SetPlainTextAll(QStringLiteral("abc"));
        QString shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The message box blocks inside FindNextMatch(). The timer queued beforehand fires while
        // the box is open, reads it and closes it. If no box appears, `shown` stays empty and the
        // comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                icon = box->icon();
                box->accept();
            }
        });
        QVERIFY(!editor.FindNextMatch(Request(QStringLiteral("xyz"))));
        QCOMPARE(shown, QStringLiteral("Не найдено. \"xyz\""));
        QCOMPARE(icon, QMessageBox::Information);
    }

    void replaceReplacesTheMatchThenFindsTheNext() {
        Fixture f(QStringLiteral("cat cat Cat"));
        // Without a matching selection the first step only finds.
        QVERIFY(f.editor.ReplaceMatch(Request(QStringLiteral("cat")), QStringLiteral("dog")));
        QCOMPARE(f.editor.PlainText(), QStringLiteral("cat cat Cat"));
        QCOMPARE(f.Selection(), std::make_pair(0, 3));
        QVERIFY(f.editor.ReplaceMatch(Request(QStringLiteral("cat")), QStringLiteral("dog")));
        QCOMPARE(f.editor.PlainText(), QStringLiteral("dog cat Cat"));
        // The first match was selected, so this call replaced it and then selected the next one at
        // 4.
        QCOMPARE(f.Selection(), std::make_pair(4, 7));
        QVERIFY(f.editor.ReplaceMatch(Request(QStringLiteral("cat")), QStringLiteral("dog")));
        // The last match is still replaced, as the text below shows. The result is false because
        // no further match follows, and that is also what gives the single message.
        QVERIFY(!f.editor.ReplaceMatch(Request(QStringLiteral("cat")), QStringLiteral("dog")));
        QCOMPARE(f.editor.PlainText(), QStringLiteral("dog dog dog"));
        QCOMPARE(f.messages.size(), 1);
    }

    void replaceAllIsOneUndoStep() {
        Fixture f(QStringLiteral("a{x}b{x}c\n{x}"));
        // The caret stands in the middle of the text, yet the match before it at 1 is replaced
        // too: the whole text is covered, not just the part after the caret.
        Select(f.editor, 5, 5);
        QCOMPARE(
            f.editor.ReplaceAllMatches(Request(QStringLiteral("{X}")), QStringLiteral("[y|z]")), 3);
        QCOMPARE(f.editor.PlainText(), QStringLiteral("a[y|z]b[y|z]c\n[y|z]"));
        // Three replacements each grow the text by two characters, from 13 to 19, and the caret
        // ends up after the last one.
        QCOMPARE(f.editor.textCursor().position(), 19);
        f.editor.undo();
        QCOMPARE(f.editor.PlainText(), QStringLiteral("a{x}b{x}c\n{x}"));
        // With the case respected, "{X}" does not occur. The count is 0 and the miss is reported
        // like that of a search.
        QCOMPARE(f.editor.ReplaceAllMatches(Request(QStringLiteral("{X}"), true, true),
                                            QStringLiteral("-")),
                 0);
        QCOMPARE(f.messages, QStringList{QStringLiteral("Не найдено. \"{X}\"")});
        // A replacement that holds the search text is not searched again.
        QCOMPARE(f.editor.ReplaceAllMatches(Request(QStringLiteral("x")), QStringLiteral("xx")), 3);
        QCOMPARE(f.editor.PlainText(), QStringLiteral("a{xx}b{xx}c\n{xx}"));
    }

    void dialogDrivesTheEditorAndRemembersItsTexts() {
        Fixture f(QStringLiteral("one two one"));
        f.editor.show();
        QTest::keyClick(&f.editor, Qt::Key_H, Qt::ControlModifier);
        CFindReplaceDlg* dialog = f.editor.FindDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->IsReplace());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Заменить"));
        // Depends on the search field coming before the replacement field among the dialog's
        // children.
        auto* what = dialog->findChildren<QLineEdit*>().at(0);
        auto* with = dialog->findChildren<QLineEdit*>().at(1);
        what->setText(QStringLiteral("one"));
        with->setText(QStringLiteral("1"));
        dialog->ReplaceAllButton()->click();
        QCOMPARE(f.editor.PlainText(), QStringLiteral("1 two 1"));
        dialog->close();
        // The closed dialog may go away only once events are processed, so the check is repeated
        // until the editor no longer holds it. The old pointer must not be used after this.
        QTRY_VERIFY(f.editor.FindDialog() == nullptr);

        // The find dialog opens with the texts of the last search and searches down.
        QTest::keyClick(&f.editor, Qt::Key_F, Qt::ControlModifier);
        dialog = f.editor.FindDialog();
        QVERIFY(dialog != nullptr);
        QVERIFY(!dialog->IsReplace());
        // The text survived the first dialog, so it is remembered outside of it.
        QCOMPARE(dialog->FindText(), QStringLiteral("one"));
        QVERIFY(dialog->Request().down);
        QVERIFY(!dialog->Request().matchCase);
        // A selection within one line is taken as the search text.
        dialog->close();
        QTRY_VERIFY(f.editor.FindDialog() == nullptr);
        // The text is "1 two 1" by now, so 2 to 5 selects "two". The selection takes precedence
        // over the remembered "one", while the replacement text is kept.
        Select(f.editor, 2, 5);
        f.editor.ShowReplaceDialog();
        QCOMPARE(f.editor.FindDialog()->FindText(), QStringLiteral("two"));
        QCOMPARE(f.editor.FindDialog()->ReplaceText(), QStringLiteral("1"));
        f.editor.FindDialog()->close();
    }
};

// Supplies main() with the QApplication that the dialogs and the message box rely on.
QTEST_MAIN(EditorFindReplaceTest)
#include "editor_find_replace_test.moc"
