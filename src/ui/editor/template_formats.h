#pragma once
// The character formats of the template editor and the editor font. The
// editor never stores formats in its document: the highlighter and the
// bracket-pair highlight lay these over the plain text, so the text stays
// plain for the rest of the program and colouring never enters undo.

#include <QFont>
#include <QTextCharFormat>

enum class TemplateFormat {
    Default,       // all other text
    Brace,         // "{" and "}"
    Square,        // "[" and "]"
    Angle,         // "<" and ">"
    Bar,           // "|" and the markers "/!", "!/", "/#", "#/"
    Directive,     // "#set", "#const", "#include" at a line start
    Variable,      // names of variables defined with "#set "
    MatchedBrace,  // the highlighted "{" "}" pair
    MatchedSquare, // the highlighted "[" "]" pair
    MatchedBar,    // the top-level bars of the highlighted group
    SynonymWord,   // a word with synonyms (synonym highlighting)
    SynonymChosen, // a word chosen in the synonym group mode
};

// The format with its text colour, weight and background.
QTextCharFormat FormatFor(TemplateFormat format);

// "Tahoma" with a 16-pixel character cell, or the nearest sans-serif face.
QFont EditorFont();
