// The template editor's commands: the wrap commands with their caret
// placement, the symbol hot keys, the "#set" command, plain-text paste,
// copying, the text limit, the context menu and read-only behaviour.

#include "ui/editor/zor_rich_edit_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

using Ctrl = CZORRichEditCtrl;

// Puts the anchor at `from` and the caret at `to`. Equal values give a bare caret, and `to` below
// `from` gives a backwards selection. textCursor() returns a copy, so the change takes effect only
// through setTextCursor().
void Select(QTextEdit& editor, int from, int to) {
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Keeps a key and its modifiers together so that a test row can hold a key press in one column.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

// addColumn<Key>() and QFETCH need Key as a registered meta type. The macro has to stand at global
// scope, after the type and before its first use.
Q_DECLARE_METATYPE(Key)

class EditorCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test, and before each row of a test with data. The clipboard
    // outlives a test, so without the reset text left by one test could make Paste available in
    // the next.
    void init() { QApplication::clipboard()->clear(); }

    // `from` and `to` are the anchor and caret before the key press, and `caret` is the expected
    // position after it.
    void wrap_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        const Key f4{Qt::Key_F4, Qt::NoModifier};
        const Key shiftF4{Qt::Key_F4, Qt::ShiftModifier};
        const Key ctrlD{Qt::Key_D, Qt::ControlModifier};
        // The caret lands after the first bar: the brace is at 0, the word at 1 to 7, the bar at
        // 8, so the caret is at 9.
        QTest::newRow("brace, selection") << "красный" << 0 << 7 << f4 << "{красный|||}" << 9;
        // The square form puts a space on both sides of the word, which moves the caret two places
        // further than the brace form does.
        QTest::newRow("square, selection")
            << "красный" << 0 << 7 << shiftF4 << "[ красный |||]" << 11;
        // The separator adds no closing square bracket. The caret stays right after the word,
        // before ">".
        QTest::newRow("separator, selection") << "красный" << 0 << 7 << ctrlD << "[<красный>" << 9;
        // The anchor is behind the caret here, and the result must be the same as for a forward
        // selection.
        QTest::newRow("backwards selection") << "ab cd" << 5 << 3 << f4 << "ab {cd|||}" << 7;
        QTest::newRow("word before the caret")
            << "синий красный" << 13 << 13 << f4 << "синий {красный|||}" << 15;
        // Without a selection the whole word around the caret is taken, including the letters
        // after the caret.
        QTest::newRow("caret inside a word")
            << "a красный b" << 4 << 4 << f4 << "a {красный|||} b" << 11;
        QTest::newRow("square on a word")
            << "x, слово" << 8 << 8 << shiftF4 << "x, [ слово |||]" << 12;
        QTest::newRow("separator on a word")
            << "x, слово" << 8 << 8 << ctrlD << "x, [<слово>" << 10;
        // With no word at the caret, the bars are inserted alone and the caret goes before the
        // first one, right after "{" at 6.
        QTest::newRow("after a space") << "синий " << 6 << 6 << f4 << "синий {|||}" << 7;
        // The padding spaces of the square form are left out when there is no word to surround.
        QTest::newRow("square, nothing") << "a " << 2 << 2 << shiftF4 << "a [|||]" << 3;
        QTest::newRow("separator, nothing") << "a " << 2 << 2 << ctrlD << "a [<>" << 4;
        // A word that merely begins at the caret is not taken. It needs at least one letter before
        // the caret.
        QTest::newRow("caret at the start") << "слово" << 0 << 0 << f4 << "{|||}слово" << 1;
        // Punctuation ends a word, so a caret right after a comma or a closing guillemet counts as
        // having no word.
        QTest::newRow("after a comma") << "a," << 2 << 2 << f4 << "a,{|||}" << 3;
        QTest::newRow("after a guillemet") << "«a»" << 3 << 3 << f4 << "«a»{|||}" << 4;
        // The search for the word stops at the line break: the "b" is wrapped and the "a" above it
        // is untouched.
        QTest::newRow("on the next line") << "a\nb" << 3 << 3 << f4 << "a\n{b|||}" << 5;
    }
    void wrap() {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Key, key);
        QFETCH(QString, result);
        QFETCH(int, caret);
        Ctrl editor;
        editor.SetPlainTextAll(text);
        Select(editor, from, to);
        QTest::keyClick(&editor, key.key, key.modifiers);
        QCOMPARE(editor.PlainText(), result);
        QCOMPARE(editor.textCursor().position(), caret);
        // No selection may remain, or the next typed character would replace the wrapped word.
        QVERIFY(!editor.textCursor().hasSelection());
        // One undo step restores the text.
        editor.undo();
        QCOMPARE(editor.PlainText(), text);
    }

    // F5 and F6 are bound twice, with and without Shift, so these rows also check that the
    // modifier is told apart.
    void symbolHotKeys_data() {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("F5") << Key{Qt::Key_F5, Qt::NoModifier} << "{";
        QTest::newRow("F6") << Key{Qt::Key_F6, Qt::NoModifier} << "}";
        QTest::newRow("Shift+F5") << Key{Qt::Key_F5, Qt::ShiftModifier} << "[";
        QTest::newRow("Shift+F6") << Key{Qt::Key_F6, Qt::ShiftModifier} << "]";
        QTest::newRow("F7") << Key{Qt::Key_F7, Qt::NoModifier} << "<";
        QTest::newRow("F8") << Key{Qt::Key_F8, Qt::NoModifier} << ">";
        QTest::newRow("F9") << Key{Qt::Key_F9, Qt::NoModifier} << "|";
    }
    void symbolHotKeys() {
        QFETCH(Key, key);
        QFETCH(QString, typed);
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("ab"));
        Select(editor, 1, 1);
        QTest::keyClick(&editor, key.key, key.modifiers);
        QCOMPARE(editor.PlainText(), u'a' + typed + u'b');
        // The caret ends up after the inserted symbol, one place beyond its start at 1.
        QCOMPARE(editor.textCursor().position(), 2);
        // A selection is replaced, as by typing.
        Select(editor, 0, 3);
        // The text is three characters long by now, so the selection covers all of it and just the
        // symbol remains.
        QTest::keyClick(&editor, key.key, key.modifiers);
        QCOMPARE(editor.PlainText(), typed);
    }

    void setDirectiveReplacesTheSelection() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("xyz\nrest"));
        Select(editor, 0, 3);
        editor.RunCommand(Ctrl::kSetDirective);
        QCOMPARE(editor.PlainText(), QStringLiteral("#set %% = \nrest"));
        // "#set %% = " has ten characters, so the caret stands after the trailing space, still
        // before the line break.
        QCOMPARE(editor.textCursor().position(), 10);
    }

    void readOnlyIgnoresCommands() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("слово"));
        editor.setReadOnly(true);
        // Cut, delete and the wraps get a selection to work on. Without one, some of them could
        // leave the text alone for another reason than the read-only state.
        Select(editor, 0, 5);
        for (Key key : {Key{Qt::Key_F4, Qt::NoModifier}, Key{Qt::Key_F5, Qt::NoModifier},
                        Key{Qt::Key_D, Qt::ControlModifier}})
            QTest::keyClick(&editor, key.key, key.modifiers);
        // RunCommand() is a second way in beside the hot keys, and both have to respect the
        // read-only state.
        for (int command : {Ctrl::kSetDirective, Ctrl::kCut, Ctrl::kDelete, Ctrl::kTypeBar})
            editor.RunCommand(command);
        // With text on the clipboard, the disabled Paste command below can be put down to the
        // read-only state and not to an empty clipboard.
        QApplication::clipboard()->setText(QStringLiteral("x"));
        editor.PastePlainText();
        QCOMPARE(editor.PlainText(), QStringLiteral("слово"));
        // Copying and selecting change nothing and stay available.
        QVERIFY(editor.IsCommandEnabled(Ctrl::kCopy));
        QVERIFY(editor.IsCommandEnabled(Ctrl::kSelectAll));
        QVERIFY(!editor.IsCommandEnabled(Ctrl::kPaste));
    }

    void pasteInsertsPlainTextOnly() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("ab"));
        Select(editor, 1, 1);
        // setMimeData() hands the object over to the clipboard, so the test must not delete it.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b style='color:red'>{x|y}</b><p>z</p>"));
        // Both forms are offered and the plain one has to win. Its "\r\n" must arrive as a single
        // line break.
        mime->setText(QStringLiteral("{x|y}\r\nz"));
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(editor.PlainText(), QStringLiteral("a{x|y}\nzb"));
        // No formatting came with the text: every character has the plain format.
        for (int position = 1; position <= 8; ++position) {
            // charFormat() describes the character before the cursor, so positions 1 to 8 cover
            // "a" and the seven pasted characters. The pasted braces and bar are among them: their
            // colours must not be stored in the text's own format.
            QTextCursor cursor(editor.document());
            cursor.setPosition(position);
            QVERIFY(cursor.charFormat().fontWeight() != QFont::Bold);
            QVERIFY(!cursor.charFormat().hasProperty(QTextFormat::ForegroundBrush));
        }
        QCOMPARE(editor.textCursor().position(), 8);
    }

    void pasteWithoutTextChangesNothing() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("ab"));
        auto* mime = new QMimeData;
        // An image is content without a text form, so the clipboard is not empty here, yet there
        // is nothing to paste. The Paste command has to look for text in particular.
        mime->setImageData(QImage(2, 2, QImage::Format_RGB32));
        QApplication::clipboard()->setMimeData(mime);
        editor.PastePlainText();
        QCOMPARE(editor.PlainText(), QStringLiteral("ab"));
        QVERIFY(!editor.IsCommandEnabled(Ctrl::kPaste));
    }

    void copyKeepsEveryCharacter() {
        Ctrl editor;
        // QTextEdit::toPlainText() turns a no-break space into an ordinary one. The editor has to
        // keep the character, both in PlainText() and in what it copies.
        const QString text = QStringLiteral("a\u00A0b\nc");
        editor.SetPlainTextAll(text);
        QCOMPARE(editor.PlainText(), text);
        editor.selectAll();
        editor.copy();
        QCOMPARE(QApplication::clipboard()->text(), text);
        QVERIFY(!QApplication::clipboard()->mimeData()->hasHtml());
    }

    void lineBreaksBecomeOneCharacter() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("a\r\nb\rc\nd"));
        QCOMPARE(editor.PlainText(), QStringLiteral("a\nb\nc\nd"));
        // Four letters and three breaks: "\r\n" counts as one character, like "\r" and "\n".
        QCOMPARE(editor.TextLength(), 7);
        editor.moveCursor(QTextCursor::End);
        // QTextEdit by default answers Shift+Return with a line separator inside the same block.
        // Here it has to start a real new line, which the block count of 5 confirms.
        QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(editor.PlainText(), QStringLiteral("a\nb\nc\nd\n"));
        QCOMPARE(editor.document()->blockCount(), 5);
    }

    void textLimitStopsTypingAndPasting() {
        Ctrl editor;
        editor.SetTextLimit(5);
        editor.show();
        QTest::keyClicks(&editor, QStringLiteral("abcdef"));
        QCOMPARE(editor.PlainText(), QStringLiteral("abcde"));
        // The limit applies to the symbol and wrap keys too, not just to ordinary typing.
        QTest::keyClick(&editor, Qt::Key_F5);
        QTest::keyClick(&editor, Qt::Key_F4);
        QCOMPARE(editor.PlainText(), QStringLiteral("abcde"));
        // Replacing a selection frees its room.
        Select(editor, 3, 5);
        // Three characters remain once the selection is replaced, which leaves room for two. The
        // pasted text is cut to "12" and not refused as a whole.
        QApplication::clipboard()->setText(QStringLiteral("123456"));
        editor.PastePlainText();
        QCOMPARE(editor.PlainText(), QStringLiteral("abc12"));
        // Text set as a whole is never cut.
        editor.SetPlainTextAll(QStringLiteral("0123456789"));
        QCOMPARE(editor.TextLength(), 10);
        // The default is 2 * 1024 * 1024 characters.
        QCOMPARE(Ctrl::kDefaultTextLimit, 2097152);
    }

    void contextMenuHasEveryCommand() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("abc"));
        QMenu menu;
        // The menu is filled without being shown, so its actions can be read and triggered
        // directly.
        editor.FillContextMenu(menu);
        QStringList texts;
        QList<int> commands;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            // The command number travels in the action's data. A separator has none, which reads
            // as 0.
            commands << action->data().toInt();
        }
        const QStringList expected = {"&Показать синонимы",
                                      "&{\tF5",
                                      "&}\tF6",
                                      "&[\tShift + F5",
                                      "&]\tShift + F6",
                                      "&<\tF7",
                                      "&>\tF8",
                                      "&|\tF9",
                                      "&{|||}\tF4",
                                      "&[|||]\tShift + F4",
                                      "&#set %% =",
                                      "&[<>\tCtrl + D",
                                      "&Вырезать",
                                      "&Копировать",
                                      "&Вставить",
                                      "&Удалить",
                                      "&Выделить все"};
        QCOMPARE(texts, expected);
        // The numbers are written out in place of the constants, so a changed constant fails here.
        // They stand in the same order as the texts above.
        QCOMPARE(commands,
                 (QList<int>{32809, 32824, 32818, 32819, 32820, 32827, 32828, 32821, 32830, 32832,
                             32822, 32884, 32786, 32787, 32788, 32789, 32790}));
        // Returns false for a missing command as well as for a disabled one. The full lists
        // compared above rule out the first case.
        auto enabled = [&](int command) {
            for (QAction* action : menu.actions())
                if (action->data().toInt() == command)
                    return action->isEnabled();
            return false;
        };
        QVERIFY(!enabled(Ctrl::kShowSynonyms)); // no synonyms yet
        // Cut, copy and delete need a selection. The wraps do not, since they can also work on a
        // word or on nothing.
        QVERIFY(!enabled(Ctrl::kCut));
        QVERIFY(!enabled(Ctrl::kCopy));
        QVERIFY(!enabled(Ctrl::kDelete));
        QVERIFY(enabled(Ctrl::kBraceWrap));

        int asked = 0;
        editor.SetSynonymsHandler([&] { ++asked; });
        Select(editor, 0, 2);
        // The handler and the selection are both in place before this second menu is filled, so
        // its actions start out enabled.
        QMenu second;
        editor.FillContextMenu(second);
        for (QAction* action : second.actions()) {
            // Paste is exempt because init() has emptied the clipboard, and its state is of no
            // interest here.
            if (!action->isSeparator())
                QVERIFY2(action->isEnabled() || action->data().toInt() == Ctrl::kPaste,
                         qPrintable(action->text()));
        }
        for (QAction* action : second.actions()) {
            if (action->data().toInt() == Ctrl::kDelete)
                action->trigger();
            if (action->data().toInt() == Ctrl::kShowSynonyms)
                action->trigger();
        }
        // Delete removed the selected "ab", and the synonyms handler ran exactly once.
        QCOMPARE(editor.PlainText(), QStringLiteral("c"));
        QCOMPARE(asked, 1);
    }

    void rightClickOutsideTheSelectionMovesTheCaret() {
        Ctrl editor;
        editor.resize(400, 200);
        editor.show();
        // Positions are turned into pixels below, so the window has to be laid out first.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.SetPlainTextAll(QStringLiteral("first second third"));
        Select(editor, 0, 5);
        auto rightClickAt = [&](int position) {
            QTextCursor probe(editor.document());
            probe.setPosition(position);
            // The middle of the caret rectangle, moved one pixel right, keeps the point on the
            // intended position.
            const QPoint point = editor.cursorRect(probe).center() + QPoint(1, 0);
            // The timer is queued before the event is sent. An open menu waits for the user, so
            // the timer has to close it for the test to go on.
            QTimer::singleShot(0, [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
            // The event goes to the viewport because cursorRect() gives viewport coordinates.
            QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                    editor.viewport()->mapToGlobal(point));
            QApplication::sendEvent(editor.viewport(), &event);
        };
        rightClickAt(2); // inside: the selection stays
        QCOMPARE(editor.textCursor().selectionStart(), 0);
        QCOMPARE(editor.textCursor().selectionEnd(), 5);
        rightClickAt(9); // outside: the caret moves there
        QVERIFY(!editor.textCursor().hasSelection());
        QCOMPARE(editor.textCursor().position(), 9);
    }

    void caretMovesAreReported() {
        Ctrl editor;
        editor.SetPlainTextAll(QStringLiteral("abc\ndef"));
        // The spy is created after the text is set, so it counts just the caret move made by
        // Select().
        QSignalSpy spy(&editor, &Ctrl::caretPositionChanged);
        Select(editor, 5, 5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.takeFirst().at(0).toInt(), 5);
    }

    void altBackspaceUndoes() {
        Ctrl editor;
        editor.show();
        QTest::keyClicks(&editor, QStringLiteral("ab"));
        QTest::keyClick(&editor, Qt::Key_Backspace, Qt::AltModifier);
        // Typed characters may be joined into one undo step or not. The test accepts both and asks
        // only that something was undone.
        QVERIFY(editor.PlainText().size() < 2);
        editor.redo();
        QCOMPARE(editor.PlainText(), QStringLiteral("ab"));
    }
};

// The generated main() creates the QApplication that the editors and the clipboard need.
QTEST_MAIN(EditorCommandsTest)
#include "editor_commands_test.moc"
