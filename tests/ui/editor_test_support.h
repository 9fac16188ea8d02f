#pragma once
// Helpers shared by the template editor tests: the format a character is
// shown with, and short names for the formats.

#include "ui/editor/template_formats.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

// The format the highlighter gave the character at `position` (the empty
// format for uncoloured text).
inline QTextCharFormat ShownFormat(const QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    const int inBlock = position - block.position();
    QTextCharFormat result;
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (inBlock >= range.start && inBlock < range.start + range.length)
            result = range.format;
    }
    return result;
}

// The format drawn over the character at `position` (variable names, the
// bracket pair), or the empty format.
inline QTextCharFormat OverlayFormat(const QTextEdit& editor, int position) {
    QTextCharFormat result;
    for (const QTextEdit::ExtraSelection& selection : editor.extraSelections()) {
        if (position >= selection.cursor.selectionStart() &&
            position < selection.cursor.selectionEnd())
            result = selection.format;
    }
    return result;
}

// True when the shown format has the colours and weight of `expected`.
inline bool Looks(const QTextCharFormat& shown, TemplateFormat expected) {
    const QTextCharFormat want = FormatFor(expected);
    const bool shownBold = shown.fontWeight() == QFont::Bold;
    const bool wantBold = want.fontWeight() == QFont::Bold;
    const QColor shownText = shown.hasProperty(QTextFormat::ForegroundBrush)
                                 ? shown.foreground().color()
                                 : QColor(Qt::black);
    const bool shownBackground = shown.hasProperty(QTextFormat::BackgroundBrush);
    const bool wantBackground = want.hasProperty(QTextFormat::BackgroundBrush);
    return shownText == want.foreground().color() && shownBold == wantBold &&
           shownBackground == wantBackground &&
           (!wantBackground || shown.background().color() == want.background().color());
}
