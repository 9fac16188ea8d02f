// Colouring of templates: the rules of one line, the formats the editor
// shows, and the variable names that follow their "#set" lines as the text
// changes.

#include "editor_test_support.h"
#include "ui/editor/template_highlighter.h"
#include "ui/editor/template_line_colours.h"
#include "ui/editor/zor_rich_edit_ctrl.h"

#include <QTest>
#include <QTextCursor>

using F = TemplateFormat;

Q_DECLARE_METATYPE(std::vector<ColourSpan>)

namespace {

// One letter per character: what the line shows ('.' for default text).
// b brace, s square, a angle, | bar, d directive, v variable.
QString Sketch(const QString& line, const std::vector<QString>& variables) {
    // Starts as all dots, so a character that no span covers reads as default text. The sketch
    // keeps the length of the line, which lets a test row be read column by column.
    QString sketch(line.size(), u'.');
    std::vector<ColourSpan> spans = LineColourSpans(line);
    // The editor draws the variable names over the line's own colours.
    for (const ColourSpan& span : VariableNameSpans(line, variables))
        spans.push_back(span);
    // Spans are painted in order and a later one overwrites an earlier one. The variable spans
    // were appended last, so they win wherever both cover a character.
    for (const ColourSpan& span : spans) {
        QChar mark;
        switch (span.format) {
        case F::Brace:
            mark = u'b';
            break;
        case F::Square:
            mark = u's';
            break;
        case F::Angle:
            mark = u'a';
            break;
        case F::Bar:
            mark = u'|';
            break;
        case F::Directive:
            mark = u'd';
            break;
        case F::Variable:
            mark = u'v';
            break;
        // No expected sketch holds a '?', so a span with any other format fails its row.
        default:
            mark = u'?';
            break;
        }
        // A span is a start index and a length: {2, 2} marks characters 2 and 3. There is no range
        // check here, so spans have to lie inside the line.
        for (int i = span.start; i < span.start + span.length; ++i)
            sketch[i] = mark;
    }
    return sketch;
}

} // namespace

// Qt Test calls the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The rules are checked at three levels: the plain functions on a single line, the
// formats stored for the document (ShownFormat), and the variable names laid over the view
// (OverlayFormat). Each test that needs an editor builds its own, so the order of the tests does
// not matter.
class EditorColouringTest : public QObject {
    Q_OBJECT

private slots:
    void lineRules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("sketch");
        QTest::newRow("brackets and bars") << "{a|b} [c|d] <e>"
                                           << "b.|.b.s.|.s.a.a";
        // The two-character markers "/!", "!/", "/#" and "#/" take the bar format, both characters
        // of each. The letters between them stay plain.
        QTest::newRow("markers") << "x /!y!/ /#c#/"
                                 << "..||.||.||.||";
        // Blanks before the directive are allowed: the word is coloured at 2 to 5 and the name at
        // 7 to 9.
        QTest::newRow("directive at line start") << "  #set %v% = 1"
                                                 << "..dddd.vvv....";
        // Nothing is coloured for two reasons: "#set" is not the first thing on the line, and %w%
        // is not among the names that lineRules() passes in.
        QTest::newRow("directive mid-line stays plain") << "a #set %w%"
                                                        << "..........";
        QTest::newRow("const and include") << "#const = {a}"
                                           << "dddddd...b.b";
        QTest::newRow("include") << "\t#include \"f\""
                                 << ".dddddddd....";
        // The line begins with "#set", but a letter follows it, so a prefix match is not enough.
        QTest::newRow("directive must end as a word") << "#settings"
                                                      << ".........";
        // The upper-case word is no directive, yet the name is still coloured. Names are matched
        // by themselves and do not depend on a directive in the same line.
        QTest::newRow("directive case matters") << "#SET %v% = 1"
                                                << ".....vvv....";
        // A letter touching either end of the name prevents the match, as in "x%v%" and "%v%y".
        // The line start, a space or a full stop does not.
        QTest::newRow("variable as whole word only") << "%v% x%v% %v%y %v%."
                                                     << "vvv...........vvv.";
        QTest::newRow("bracket inside a variable wins") << "{%v%}"
                                                        << "bvvvb";
    }
    void lineRules() {
        QFETCH(QString, line);
        QFETCH(QString, sketch);
        QCOMPARE(Sketch(line, {QStringLiteral("%v%")}), sketch);
    }

    // The name covers characters 2 to 6 and its bar is at 4. The result is therefore two spans,
    // "%a" and "b%", and the bar keeps its own colour.
    void variableNamesLeaveBracketsAndBars() {
        const std::vector<ColourSpan> spans =
            VariableNameSpans(u"x %a|b% y", {QStringLiteral("%a|b%")});
        const std::vector<ColourSpan> expected = {{2, 2, F::Variable}, {5, 2, F::Variable}};
        QCOMPARE(spans, expected);
    }

    // An empty expected name means that the line defines no variable.
    void definedNames_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "#set %name% = value"
                               << "%name%";
        // Blanks before "#set" and repeated blanks after it are skipped, while a space inside the
        // name belongs to the name.
        QTest::newRow("leading blanks") << " \t#set   %a b% = x"
                                        << "%a b%";
        QTest::newRow("no space after #set") << "#set%a% = x"
                                             << "";
        QTest::newRow("mid-line") << "x #set %a% = 1"
                                  << "";
        // Two percent signs with nothing between them are rejected, so the unfilled "#set %% = "
        // template defines nothing.
        QTest::newRow("empty name") << "#set %% = 1"
                                    << "";
        QTest::newRow("bracket in name") << "#set %a{% = 1"
                                         << "";
        QTest::newRow("one percent") << "#set %abc = 1"
                                     << "";
    }
    void definedNames() {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QCOMPARE(DefinedVariableName(line), name);
    }

    void editorShowsEachFormat() {
        CZORRichEditCtrl editor;
        // Variable names are drawn for the visible text, so the editor gets a size and is shown
        // before the overlay is read.
        editor.resize(600, 300);
        editor.show();
        editor.SetPlainTextAll(
            QStringLiteral("#set %v% = {a|b}\n[x<y>] /!z!/ %v%\n#include \"f\""));
        const QTextDocument& doc = *editor.document();
        const QString text = editor.PlainText();
        // Returns the position of an occurrence, passing over the first `skip` ones. The search
        // starts at 0 because `from` begins at -1. Here at("%v%") is 5, in the definition, and
        // at("%v%", 1) is 30, the use on the second line.
        auto at = [&](const QString& what, int skip = 0) {
            int from = -1;
            for (int i = 0; i <= skip; ++i)
                from = int(text.indexOf(what, from + 1));
            return from;
        };
        QVERIFY(Looks(ShownFormat(doc, at("#set")), F::Directive));
        QVERIFY(Looks(OverlayFormat(editor, at("%v%")), F::Variable));
        QVERIFY(Looks(OverlayFormat(editor, at("%v%", 1) + 1), F::Variable));
        // Outside a name the overlay must set no background, or plain text would look like a
        // variable.
        QVERIFY(!OverlayFormat(editor, at("z")).hasProperty(QTextFormat::BackgroundBrush));
        QVERIFY(Looks(ShownFormat(doc, at("{")), F::Brace));
        QVERIFY(Looks(ShownFormat(doc, at("|")), F::Bar));
        QVERIFY(Looks(ShownFormat(doc, at("[")), F::Square));
        QVERIFY(Looks(ShownFormat(doc, at("<")), F::Angle));
        // The offset reaches the second character of the marker, which shows that the colour
        // covers more than the first one.
        QVERIFY(Looks(ShownFormat(doc, at("/!") + 1), F::Bar));
        QVERIFY(Looks(ShownFormat(doc, at("#include") + 3), F::Directive));
        // This "a" is at 12, between the braces: brackets are coloured, their contents are not.
        QVERIFY(Looks(ShownFormat(doc, at("a")), F::Default));
        QVERIFY(Looks(ShownFormat(doc, at("z")), F::Default));
    }

    void typedCharactersAreColouredAtOnce() {
        CZORRichEditCtrl editor;
        editor.show();
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("a{b|c}/"));
        QVERIFY(Looks(ShownFormat(*editor.document(), 1), F::Brace));
        QVERIFY(Looks(ShownFormat(*editor.document(), 3), F::Bar));
        // A lone "/" at 6 is plain text. The "!" typed next completes the marker, so the character
        // before it has to be recoloured as well.
        QVERIFY(Looks(ShownFormat(*editor.document(), 6), F::Default));
        QTest::keyClicks(&editor, QStringLiteral("!"));
        QVERIFY(Looks(ShownFormat(*editor.document(), 6), F::Bar));
        QVERIFY(Looks(ShownFormat(*editor.document(), 7), F::Bar));
    }

    void directiveFollowsTyping() {
        CZORRichEditCtrl editor;
        editor.show();
        editor.setFocus();
        QTest::keyClicks(&editor, QStringLiteral("#se"));
        // The line passes through "#se", "#set", "#setx" and "#set ". The directive colour must
        // come and go with each key, also on the characters typed earlier.
        QVERIFY(Looks(ShownFormat(*editor.document(), 0), F::Default));
        QTest::keyClicks(&editor, QStringLiteral("t"));
        QVERIFY(Looks(ShownFormat(*editor.document(), 0), F::Directive));
        QTest::keyClicks(&editor, QStringLiteral("x"));
        QVERIFY(Looks(ShownFormat(*editor.document(), 0), F::Default));
        QTest::keyClick(&editor, Qt::Key_Backspace);
        QTest::keyClicks(&editor, QStringLiteral(" "));
        QVERIFY(Looks(ShownFormat(*editor.document(), 0), F::Directive));
    }

    // A use written before its definition is coloured once the definition
    // appears, and loses the colour when the definition line is deleted.
    void variableNamesFollowTheirDefinitions() {
        CZORRichEditCtrl editor;
        editor.resize(600, 300);
        editor.show();
        editor.SetPlainTextAll(QStringLiteral("use %k% here\nline two"));
        QVERIFY(Looks(OverlayFormat(editor, 4), F::Default));

        // This cursor belongs to the document and not to the editor's caret, so the colours have
        // to follow document changes and not just key presses.
        QTextCursor cursor(editor.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n#set %k% = 5"));
        QVERIFY(Looks(OverlayFormat(editor, 4), F::Variable));
        QCOMPARE(editor.Highlighter()->VariableNames(), std::vector<QString>{"%k%"});

        // The cursor stands at the end of the inserted line. The first move selects back to the
        // line start, the second adds the line break before it, so the removal takes away the
        // whole line.
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QVERIFY(Looks(OverlayFormat(editor, 4), F::Default));
        QVERIFY(editor.Highlighter()->VariableNames().empty());

        // Undo brings the definition back without any typing, and the colour has to return with
        // it.
        editor.undo();
        QVERIFY(Looks(OverlayFormat(editor, 4), F::Variable));
    }

    void renamingADefinitionMovesTheColour() {
        CZORRichEditCtrl editor;
        editor.resize(600, 300);
        editor.show();
        editor.SetPlainTextAll(QStringLiteral("#set %a% = 1\n%a% %b%"));
        // The first line takes 12 characters and its break one, so %a% starts at 13 and %b% at 17.
        // The rename swaps one letter for one letter, which keeps both positions valid.
        const int useA = 13;
        const int useB = 17;
        QVERIFY(Looks(OverlayFormat(editor, useA), F::Variable));
        QVERIFY(Looks(OverlayFormat(editor, useB), F::Default));
        QTextCursor cursor(editor.document());
        cursor.setPosition(6);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("b"));
        QVERIFY(Looks(OverlayFormat(editor, useA), F::Default));
        QVERIFY(Looks(OverlayFormat(editor, useB), F::Variable));
    }

    // Names are drawn over the visible text: a use far below the view gets
    // its colour when it is scrolled into view.
    void variableNamesAreDrawnWhereTheTextIsShown() {
        CZORRichEditCtrl editor;
        editor.resize(400, 200);
        editor.show();
        QString text = QStringLiteral("#set %far% = x\n");
        for (int i = 0; i < 2000; ++i)
            text += QStringLiteral("line\n");
        text += QStringLiteral("%far%");
        editor.SetPlainTextAll(text);
        // Three characters from the end is the "a" in the middle of the last %far%.
        const int use = int(text.size()) - 3;
        QVERIFY(Looks(OverlayFormat(editor, 6), F::Variable));
        // The name is already defined, but its use lies about 2000 lines below the view and has no
        // overlay yet.
        QVERIFY(!Looks(OverlayFormat(editor, use), F::Variable));
        editor.moveCursor(QTextCursor::End);
        QVERIFY(Looks(OverlayFormat(editor, use), F::Variable));
        // After the scroll the definition at the top is out of view, so its overlay is gone again.
        QVERIFY(!Looks(OverlayFormat(editor, 6), F::Variable));
    }

    void highlightAllKeepsTheTextAndUndo() {
        CZORRichEditCtrl editor;
        editor.SetPlainTextAll(QStringLiteral("{a|b}"));
        // Loading a text leaves nothing to undo. Colouring must not add an undo step either, or
        // the user's first undo would appear to do nothing.
        QVERIFY(!editor.document()->isUndoAvailable());
        editor.HighlightAll();
        QVERIFY(!editor.document()->isUndoAvailable());
        QCOMPARE(editor.PlainText(), QStringLiteral("{a|b}"));
        QVERIFY(Looks(ShownFormat(*editor.document(), 0), F::Brace));
    }
};

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is declared in a source file.
QTEST_MAIN(EditorColouringTest)
#include "editor_colouring_test.moc"
