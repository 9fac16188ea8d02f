// The bracket-pair highlight: which bracket the caret takes, its partner,
// the group's top-level bars, and what the editor shows for them.

#include "editor_test_support.h"
#include "ui/editor/bracket_pair_highlight.h"
#include "ui/editor/zor_rich_edit_ctrl.h"

#include <QTest>

namespace {

// Positions count UTF-16 units, as the editor's cursor does. The view only borrows the string's
// buffer, which outlives the call.
BracketPairHighlight Find(const QString& text, int caret) {
    return FindBracketPairHighlight(
        TextView(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())), caret);
}

} // namespace

// Tests the search first as a plain function over text and caret, then through the editor, where
// the caret, the selection and edits decide what is shown.
class EditorBracketPairTest : public QObject {
    Q_OBJECT

private slots:
    // The caret is a gap between characters: caret 3 has character 2 before it and character 3 at
    // it. Kind 0 stands for braces and 1 for square brackets; -1 in all three fields means that no
    // pair was found.
    void pairForCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("open");
        QTest::addColumn<int>("close");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("bars");
        // Braces at 0 and 16 enclose the groups 3 to 7 and 9 to 13. The outer bars are 2, 8 and
        // 14, while those at 5 and 11 belong to the inner groups.
        const QString nested = QStringLiteral("{a|[b|c]|{d|e}|f}");
        QTest::newRow("after the closing brace")
            << nested << 17 << 0 << 16 << 0 << QList<int>{2, 8, 14};
        QTest::newRow("after the opening brace")
            << nested << 1 << 0 << 16 << 0 << QList<int>{2, 8, 14};
        QTest::newRow("at the opening brace")
            << nested << 0 << 0 << 16 << 0 << QList<int>{2, 8, 14};
        QTest::newRow("inner square group") << nested << 3 << 3 << 7 << 1 << QList<int>{5};
        // The "[" before the caret is chosen over the "}" at it, and as it has no partner of its
        // own kind the result is empty; the search does not fall back to the other bracket.
        QTest::newRow("opening before wins over closing at")
            << QStringLiteral("[}") << 1 << -1 << -1 << -1 << QList<int>{};
        // The caret lies between "]" at 3 and "}" at 4; the one at the caret wins and leads to the
        // outer pair.
        QTest::newRow("closing at the caret before closing before")
            << QStringLiteral("{[x]}") << 4 << 0 << 4 << 0 << QList<int>{};
        QTest::newRow("inner brace group from its end")
            << nested << 14 << 9 << 13 << 0 << QList<int>{11};
        QTest::newRow("no bracket near") << nested << 2 << -1 << -1 << -1 << QList<int>{};
        QTest::newRow("unmatched") << QStringLiteral("{a|b") << 1 << -1 << -1 << -1 << QList<int>{};
        QTest::newRow("angle brackets are not pairs")
            << QStringLiteral("<a>") << 1 << -1 << -1 << -1 << QList<int>{};
        // The line break counts as one position, which puts the bar at 3 and the closing brace at
        // 5.
        QTest::newRow("pair across lines")
            << QStringLiteral("{a\n|b}") << 6 << 0 << 5 << 0 << QList<int>{3};
        // The "]" at 3 closes the group, so the bar at 4 and the last "]" are outside it.
        QTest::newRow("the first closer ends the group")
            << QStringLiteral("[a|]|b]") << 0 << 0 << 3 << 1 << QList<int>{2};
    }
    void pairForCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, open);
        QFETCH(int, close);
        QFETCH(int, kind);
        QFETCH(QList<int>, bars);
        const BracketPairHighlight pair = Find(text, caret);
        QCOMPARE(pair.open, open);
        QCOMPARE(pair.close, close);
        QCOMPARE(pair.kind, kind);
        QCOMPARE(QList<int>(pair.bars.begin(), pair.bars.end()), bars);
    }

    void editorShowsThePairAndItsBars() {
        CZORRichEditCtrl editor;
        editor.SetPlainTextAll(QStringLiteral("x {a|[b|c]|d} y"));
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(13); // right after "}"
        editor.setTextCursor(cursor);
        QCOMPARE(editor.CurrentBracketPair().open, 2);
        QCOMPARE(editor.CurrentBracketPair().close, 12);

        // An extra selection does not say what it marks, so its role is told from the text colour,
        // brace or not, and Looks() then checks the format against that role.
        QList<std::pair<int, TemplateFormat>> shown;
        for (const QTextEdit::ExtraSelection& selection : editor.extraSelections()) {
            const TemplateFormat format =
                selection.format.foreground().color() ==
                        FormatFor(TemplateFormat::Brace).foreground().color()
                    ? TemplateFormat::MatchedBrace
                    : TemplateFormat::MatchedBar;
            QVERIFY(Looks(selection.format, format));
            QCOMPARE(selection.cursor.selectionEnd() - selection.cursor.selectionStart(), 1);
            shown.append({selection.cursor.selectionStart(), format});
        }
        using P = std::pair<int, TemplateFormat>;
        // Both brackets come first and the bars after them. The bar at 7 is missing because it
        // belongs to the inner square group.
        QCOMPARE(shown,
                 (QList<P>{P{2, TemplateFormat::MatchedBrace}, P{12, TemplateFormat::MatchedBrace},
                           P{4, TemplateFormat::MatchedBar}, P{10, TemplateFormat::MatchedBar}}));

        // A selection, or a caret away from brackets, removes the highlight.
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
        QVERIFY(editor.extraSelections().isEmpty());
        // Right after the "[" at 5, so the inner group becomes the current pair and takes the
        // square format.
        cursor.setPosition(6);
        editor.setTextCursor(cursor);
        QCOMPARE(editor.CurrentBracketPair().kind, 1);
        QVERIFY(Looks(editor.extraSelections().front().format, TemplateFormat::MatchedSquare));
        cursor.setPosition(1);
        editor.setTextCursor(cursor);
        QVERIFY(editor.extraSelections().isEmpty());
    }

    void highlightFollowsEdits() {
        CZORRichEditCtrl editor;
        editor.show();
        editor.SetPlainTextAll(QStringLiteral("{a|b"));
        // The caret stands after "b" with no bracket beside it, and the open brace has no partner
        // yet.
        editor.moveCursor(QTextCursor::End);
        QVERIFY(editor.CurrentBracketPair().IsEmpty());
        QTest::keyClick(&editor, Qt::Key_F6); // types "}"
        QCOMPARE(editor.CurrentBracketPair().open, 0);
        QCOMPARE(editor.CurrentBracketPair().close, 4);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QVERIFY(editor.CurrentBracketPair().IsEmpty());
        // Text inserted before the pair moves the highlight with it.
        QTest::keyClick(&editor, Qt::Key_F6);
        // A cursor of its own at the document's start, so the text goes in without the editor's
        // caret being placed there. Two characters ahead of the pair shift it from 0 and 4 to 2
        // and 6.
        QTextCursor cursor(editor.document());
        cursor.insertText(QStringLiteral("zz"));
        QCOMPARE(editor.CurrentBracketPair().open, 2);
        QCOMPARE(editor.CurrentBracketPair().close, 6);
    }
};

QTEST_MAIN(EditorBracketPairTest)
#include "editor_bracket_pair_test.moc"
