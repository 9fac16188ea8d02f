// Wrapping: with a selection S the result is "{" + S + "|||}", "[ " + S +
// " |||]" or "[<" + S + ">"; without one, and with no word before the
// caret, the empty group "{|||}", "[|||]" or "[<>" is inserted with the caret
// inside its first part.

#include "ui/editor/template_wrap.h"

#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "ui/editor/editor_strings.h"

#include <algorithm>

bool IsWordDelimiter(QChar ch) {
    // A line break of the editor is a single "\n" or a paragraph separator.
    if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
        return true;
    const TextView delimiters = LoadString(Ids::kWordDelimiters);
    return delimiters.find(static_cast<char16_t>(ch.unicode())) != TextView::npos;
}

void WordAtCaret(QStringView text, int caret, int& from, int& to) {
    from = to = caret;
    if (caret <= 0 || caret > text.size() || IsWordDelimiter(text[caret - 1]))
        return;
    while (from > 0 && !IsWordDelimiter(text[from - 1]))
        --from;
    while (to < text.size() && !IsWordDelimiter(text[to]))
        ++to;
}

TextEdit ComputeWrap(WrapKind kind, QStringView text, int selectionStart, int selectionEnd) {
    TextEdit edit;
    edit.from = std::min(selectionStart, selectionEnd);
    edit.to = std::max(selectionStart, selectionEnd);
    if (edit.from == edit.to)
        WordAtCaret(text, edit.from, edit.from, edit.to);
    const QStringView selected = text.sliced(edit.from, edit.to - edit.from);

    if (selected.isEmpty()) {
        switch (kind) {
        case WrapKind::Brace:
            edit.insert = QStringLiteral("{|||}");
            edit.caret = edit.from + 1;
            break;
        case WrapKind::Square:
            edit.insert = QStringLiteral("[|||]");
            edit.caret = edit.from + 1;
            break;
        case WrapKind::Separator:
            edit.insert = QStringLiteral("[<>");
            edit.caret = edit.from + 2;
            break;
        }
        return edit;
    }

    const int length = int(selected.size());
    switch (kind) {
    case WrapKind::Brace:
        edit.insert = u'{' + selected.toString() + QStringLiteral("|||}");
        edit.caret = edit.from + 1 + length + 1;
        break;
    case WrapKind::Square:
        edit.insert = QStringLiteral("[ ") + selected.toString() + QStringLiteral(" |||]");
        edit.caret = edit.from + 2 + length + 2;
        break;
    case WrapKind::Separator:
        edit.insert = QStringLiteral("[<") + selected.toString() + u'>';
        edit.caret = edit.from + 2 + length;
        break;
    }
    return edit;
}
