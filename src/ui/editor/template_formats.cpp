/*
 * Maps each TemplateFormat to a text colour, weight and optional background, and supplies the
 * editor's font. FormatFor builds a new format on every call; TemplateHighlighter calls it once
 * per enumerator and keeps the results in an array indexed by the enumerator's value.
 */
#include "ui/editor/template_formats.h"

#include <QColor>

namespace {

QTextCharFormat Make(QColor text, bool bold, QColor background = QColor()) {
    QTextCharFormat format;
    format.setForeground(text);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    // A default QColor is invalid, so leaving out the argument leaves the background property
    // unset rather than painting one.
    if (background.isValid())
        format.setBackground(background);
    return format;
}

const QColor kBraceColour(255, 0, 64);
const QColor kSquareColour(0, 10, 255);
const QColor kBarColour(69, 181, 17);
const QColor kDirectiveColour(181, 75, 7);
const QColor kWhite(255, 255, 255);
const QColor kMatchedBackground(85, 170, 255);

} // namespace

QTextCharFormat FormatFor(TemplateFormat format) {
    switch (format) {
    case TemplateFormat::Default:
        return Make(Qt::black, false);
    case TemplateFormat::Brace:
        return Make(kBraceColour, true);
    case TemplateFormat::Square:
        return Make(kSquareColour, true);
    case TemplateFormat::Angle:
    case TemplateFormat::Bar:
        return Make(kBarColour, true);
    case TemplateFormat::Directive:
        return Make(kDirectiveColour, false, kWhite);
    case TemplateFormat::Variable:
        return Make(Qt::black, false, kWhite);
    // The matched formats repeat the colour and weight of the plain ones and add only a
    // background, so a highlighted bracket keeps its own colour.
    case TemplateFormat::MatchedBrace:
        return Make(kBraceColour, true, kMatchedBackground);
    case TemplateFormat::MatchedSquare:
        return Make(kSquareColour, true, kMatchedBackground);
    case TemplateFormat::MatchedBar:
        return Make(kBarColour, true, kMatchedBackground);
    case TemplateFormat::SynonymWord:
        return Make(Qt::black, false, QColor(225, 224, 219));
    case TemplateFormat::SynonymChosen:
        return Make(Qt::black, false, QColor(100, 200, 100));
    }
    // Reached only for a value outside the enumeration.
    return {};
}

QFont EditorFont() {
    QFont font(QStringLiteral("Tahoma"));
    // Steers font substitution to a sans-serif face where Tahoma is missing.
    font.setStyleHint(QFont::SansSerif);
    // A 16-pixel character cell holds glyphs of about 13 pixels.
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    return font;
}
