// The template page's editor as the main window sees it: text in and out,
// selecting a fault, the one-time hot-key hint, and the window's keys that
// the editor leaves alone.

#include "ui/editor/input_data_page_rich_edit_ctrl.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

// Exercises the template editor control directly, partly through its ITemplateEditor interface,
// the way the main window reaches it. Each test builds its own editor, so no text, selection or
// hint state passes from one to the next. The key test is table driven: Qt Test first calls the
// function ending in _data, then runs the test once for each row. Key handling is checked by
// sending events straight to the control and reading back whether it accepted them.
class EditorPageTest : public QObject {
    Q_OBJECT

private slots:
    void textAndSelection() {
        CInputDataPageRichEditCtrl editor;
        ITemplateEditor& seam = editor;
        QCOMPARE(seam.EditorWidget(), &editor);
        // The \r\n pair comes back as a single \n, so a line break counts as one position: "#set
        // %a% = 1" fills 0 to 11, the break is 12 and "{" is 13.
        seam.SetTemplateText(QStringLiteral("#set %a% = 1\r\n{%a%|b}"));
        QCOMPARE(seam.TemplateText(), QStringLiteral("#set %a% = 1\n{%a%|b}"));
        // Loading a text must not become an undo step, or Undo could take the editor back to what
        // it held before the load.
        QVERIFY(!editor.document()->isUndoAvailable());
        seam.SelectRange(13, 14);
        QCOMPARE(editor.textCursor().selectedText(), QStringLiteral("{"));
        QCOMPARE(seam.CaretPosition(), 14);
        seam.SelectRange(-5, 500); // clamped to the text
        QCOMPARE(editor.textCursor().selectionStart(), 0);
        // 12 characters, one line break and the 7 characters of the second line make 20.
        QCOMPARE(editor.textCursor().selectionEnd(), 20);
        QCOMPARE(editor.TextLimit(), 2097152);
    }

    void hotKeyHintIsOfferedOnceForTypedSymbols() {
        CInputDataPageRichEditCtrl editor;
        editor.show();
        QList<QPoint> hints;
        editor.SetHintHandler([&](const QPoint& point) { hints << point; });
        QTest::keyClicks(&editor, QStringLiteral("abc"));
        QTest::keyClick(&editor, Qt::Key_F5); // a hot key is no typed symbol
        QVERIFY(hints.isEmpty());
        QTest::keyClicks(&editor, QStringLiteral("|"));
        QCOMPARE(hints.size(), 1);
        // The rectangle is read after "|" was typed, so it describes the caret the hint was placed
        // by. It is in viewport coordinates, hence the mapping through the viewport and not
        // through the editor.
        const QRect caret = editor.cursorRect();
        QCOMPARE(hints.front(), editor.viewport()->mapToGlobal(
                                    QPoint(caret.left(), caret.bottom()) + QPoint(10, 10)));
        QTest::keyClicks(&editor, QStringLiteral("{}[]<>"));
        QCOMPARE(hints.size(), 1);
    }

    // The window's shortcuts must see these keys: the editor does not claim
    // them, while it claims its own hot keys.
    void windowKeysAreLeftToTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("claimed");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << false;
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << ctrl << false;
        QTest::newRow("Ctrl+O") << int(Qt::Key_O) << ctrl << false;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << ctrl << false;
        QTest::newRow("Ctrl+U") << int(Qt::Key_U) << ctrl << false;
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << ctrl << false;
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << true;
        QTest::newRow("Shift+F6") << int(Qt::Key_F6) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+D") << int(Qt::Key_D) << ctrl << true;
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << true;
        QTest::newRow("Ctrl+H") << int(Qt::Key_H) << ctrl << true;
    }
    void windowKeysAreLeftToTheWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, claimed);
        CInputDataPageRichEditCtrl editor;
        // Qt sends ShortcutOverride before it tries shortcuts; a widget that accepts it gets the
        // key as a normal key press, and the shortcut does not fire.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
        // Events start out accepted, so without this an editor that ignores the key would look as
        // if it had claimed it.
        override.ignore();
        QApplication::sendEvent(&editor, &override);
        QCOMPARE(override.isAccepted(), claimed);
    }

    void caretMovesReachTheStatusBar() {
        CInputDataPageRichEditCtrl editor;
        QSignalSpy caret(&editor, &QTextEdit::cursorPositionChanged);
        editor.SetTemplateText(QStringLiteral("abc"));
        editor.SelectRange(2, 2);
        // Only a lower bound, since loading the text may move the cursor as well.
        QVERIFY(caret.count() >= 1);
        QCOMPARE(editor.CaretPosition(), 2);
    }
};

QTEST_MAIN(EditorPageTest)
#include "editor_page_test.moc"
