#pragma once
// What colours one line of a template gets. Every rule of the template
// colouring looks at one line only, except the variable names, which come
// from the "#set" lines of the whole text and are passed in. The spans are
// returned in the order they are applied: a later span wins where two
// overlap. The order is directives, markers, variable names, then brackets
// and bars.

#include "ui/editor/template_formats.h"

#include <QString>
#include <QStringView>
#include <vector>

struct ColourSpan {
    int start = 0;
    int length = 0;
    TemplateFormat format = TemplateFormat::Default;
    bool operator==(const ColourSpan&) const = default;
};

// True for the characters that make up words for whole-word matching.
bool IsWordCharacter(QChar ch);

// The variable that a "#set " line at a line start defines, read as the
// preprocessor reads it: the text from the first "%" after "#set" to the
// next "%" inclusive. Empty when the line defines none or the name is not
// allowed ("%%", or holding a bracket).
QString DefinedVariableName(QStringView line);

// The spans of one line that depend on that line alone: directives at the
// line start, the markers, then brackets and bars.
std::vector<ColourSpan> LineColourSpans(QStringView line);

// The whole-word occurrences of the variable names in one line, without the
// brackets and bars inside them (those keep their own colour). Drawn over the
// spans of LineColourSpans, so a name wins over a marker inside it.
std::vector<ColourSpan> VariableNameSpans(QStringView line, const std::vector<QString>& variables);
