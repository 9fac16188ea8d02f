#pragma once
// The three wrap commands of the template editor: the selection (or the word
// at the caret) becomes the first alternative of a new choice group, of a
// new permutation group, or the separator of a permutation group.

#include <QString>
#include <QStringView>

enum class WrapKind {
    Brace,     // "{S|||}", the caret at the start of the second alternative
    Square,    // "[ S |||]", the caret at the start of the second alternative
    Separator, // "[<S>", the caret before ">"
};

// One replacement in the text: the characters from … to are replaced by
// `insert`, and the caret goes to `caret` (a position in the new text).
struct TextEdit {
    int from = 0;
    int to = 0;
    QString insert;
    int caret = 0;
    bool operator==(const TextEdit&) const = default;
};

// True for the characters that end a word (string 385).
bool IsWordDelimiter(QChar ch);

// The word around the caret: from the last delimiter before it to the first
// delimiter at or after it. Empty (from == to) when the character before the
// caret is a delimiter or the caret is at the start.
void WordAtCaret(QStringView text, int caret, int& from, int& to);

// The edit of a wrap command on `text` with the selection from … to (equal
// when nothing is selected, both then at the caret).
TextEdit ComputeWrap(WrapKind kind, QStringView text, int selectionStart, int selectionEnd);
