// Colouring rules of one template line. Directives count only when they
// stand at the start of their line (nothing but blanks before them) and end
// there as a whole word; markers and brackets are coloured wherever they
// occur; variable names wherever they occur as whole words.

#include "ui/editor/template_line_colours.h"

#include "platform/blank_chars.h"

#include <array>

namespace {

// None is a prefix of another, so their order does not affect the match.
constexpr std::array<QStringView, 3> kDirectives = {u"#set", u"#const", u"#include"};

// Returns the line's size when it holds only blanks, which is still a valid argument for the
// callers' sliced().
qsizetype SkipLeadingBlanks(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && IsSpaceOrTab(line[i].unicode()))
        ++i;
    return i;
}

// `end` is one past the word; the end of the line counts as a boundary.
bool EndsWord(QStringView line, qsizetype end) {
    return end >= line.size() || !IsWordCharacter(line[end]);
}

bool StartsWord(QStringView line, qsizetype start) {
    return start == 0 || !IsWordCharacter(line[start - 1]);
}

void AddDirective(QStringView line, std::vector<ColourSpan>& out) {
    const qsizetype start = SkipLeadingBlanks(line);
    for (QStringView directive : kDirectives) {
        // "  #set %a%" gives the span {2, 4}. "#settings" gives none, because "t" follows "#set".
        if (line.sliced(start).startsWith(directive) && EndsWord(line, start + directive.size())) {
            out.push_back({int(start), int(directive.size()), TemplateFormat::Directive});
            return;
        }
    }
}

// "/!", "!/", "/#" and "#/".
bool IsMarker(QChar first, QChar second) {
    if (first == u'/')
        return second == u'!' || second == u'#';
    return (first == u'!' || first == u'#') && second == u'/';
}

void AddMarkers(QStringView line, std::vector<ColourSpan>& out) {
    // Moves one character at a time, so markers may overlap: "/!/" gives {0, 2} and {1, 2}.
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        if (IsMarker(line[i], line[i + 1]))
            out.push_back({int(i), 2, TemplateFormat::Bar});
    }
}

// The same characters that AddBrackets colours; the two lists must stay in step, or a variable's
// format would cover a bracket's.
bool HasOwnColour(QChar ch) {
    switch (ch.unicode()) {
    case u'{':
    case u'}':
    case u'[':
    case u']':
    case u'<':
    case u'>':
    case u'|':
        return true;
    default:
        return false;
    }
}

// A variable occurrence, split around the characters that keep their colour.
void AddVariable(QStringView line, qsizetype from, qsizetype length, std::vector<ColourSpan>& out) {
    qsizetype start = from;
    // Runs one step past the occurrence to write out the last piece. The end test comes first
    // because line[i] may lie past the line there. "%a|b%" at 0 gives {0, 2} and {3, 2}.
    for (qsizetype i = from; i <= from + length; ++i) {
        if (i == from + length || HasOwnColour(line[i])) {
            if (i > start)
                out.push_back({int(start), int(i - start), TemplateFormat::Variable});
            start = i + 1;
        }
    }
}

void AddBrackets(QStringView line, std::vector<ColourSpan>& out) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        // "{{|" gives a Brace span {0, 2} and a Bar span {2, 1}. A bar right after a marker joins
        // the marker's span, as both are Bar: "/#|" becomes {0, 3}.
        TemplateFormat format;
        switch (line[i].unicode()) {
        case u'{':
        case u'}':
            format = TemplateFormat::Brace;
            break;
        case u'[':
        case u']':
            format = TemplateFormat::Square;
            break;
        case u'<':
        case u'>':
            format = TemplateFormat::Angle;
            break;
        case u'|':
            format = TemplateFormat::Bar;
            break;
        default:
            // Continues the for loop, so `format` is set whenever the code below the switch is
            // reached.
            continue;
        }
        // Neighbouring characters of one kind make one span.
        if (!out.empty() && out.back().format == format &&
            out.back().start + out.back().length == int(i))
            ++out.back().length;
        else
            out.push_back({int(i), 1, format});
    }
}

} // namespace

// Letters and digits of any script count, Cyrillic included.
bool IsWordCharacter(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_';
}

// The name is returned with its percent signs: "#set %city% = x" gives "%city%". An empty result
// means that the line defines nothing.
QString DefinedVariableName(QStringView line) {
    const qsizetype start = SkipLeadingBlanks(line);
    constexpr QStringView kSet = u"#set ";
    if (!line.sliced(start).startsWith(kSet))
        return {};
    const QStringView rest = line.sliced(start + kSet.size()).trimmed();
    if (rest.size() < 3 || rest[0] != u'%')
        return {};
    const qsizetype close = rest.indexOf(u'%', 1);
    if (close < 0)
        return {};
    const QStringView name = rest.first(close + 1);
    // "%%x" passes the size test above but closes at once, leaving the bare "%%".
    if (name.size() == 2)
        return {};
    for (QChar ch : name) {
        if (ch == u'{' || ch == u'}' || ch == u'[' || ch == u']')
            return {};
    }
    return name.toString();
}

// Spans are grouped by rule, not sorted by position: "{/!" gives the marker at 1 before the brace
// at 0.
std::vector<ColourSpan> LineColourSpans(QStringView line) {
    std::vector<ColourSpan> spans;
    AddDirective(line, spans);
    AddMarkers(line, spans);
    AddBrackets(line, spans);
    return spans;
}

std::vector<ColourSpan> VariableNameSpans(QStringView line, const std::vector<QString>& variables) {
    std::vector<ColourSpan> spans;
    // Names from DefinedVariableName start and end with "%", so a line without one is skipped
    // before the search over all names.
    if (variables.empty() || !line.contains(u'%'))
        return spans;
    for (const QString& name : variables) {
        // For the name "%a%", the line "x%a% %a%" gives only {5, 3}; the first occurrence follows
        // a word character.
        for (qsizetype from = line.indexOf(name); from >= 0; from = line.indexOf(name, from + 1)) {
            if (StartsWord(line, from) && EndsWord(line, from + name.size()))
                AddVariable(line, from, name.size(), spans);
        }
    }
    return spans;
}
