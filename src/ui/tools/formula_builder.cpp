/*
 * Turns text into phrases and phrases into a bracketed group, keeping no result between calls.
 * InitialPhrases prepares the starting text, SplitPhrases cuts the edited text, and BuildFormula
 * joins the pieces.
 */
#include "ui/tools/formula_builder.h"

#include <QRegularExpression>

FormulaType FormulaTypeFromStored(int stored) {
    return stored == 1 ? FormulaType::PermutationGroup : FormulaType::ChoiceGroup;
}

QStringList SplitPhrases(const QString& text) {
    // A CR LF pair leaves an empty piece between its two characters, which SkipEmptyParts drops; a
    // line of only spaces stays a phrase.
    static const QRegularExpression kLineBreak(QStringLiteral("[\\r\\n\\x{2029}]"));
    return text.split(kLineBreak, Qt::SkipEmptyParts);
}

QString BuildFormula(FormulaType type, const QStringList& phrases) {
    if (phrases.isEmpty())
        return {};
    if (type == FormulaType::ChoiceGroup)
        return QLatin1Char('{') + phrases.join(QLatin1Char('|')) + QLatin1Char('}');
    QString formula = QStringLiteral("[");
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        if (i > 0)
            formula += QLatin1Char('|');
        formula += QLatin1Char(' ') + phrases[i] + QLatin1Char(' ');
    }
    return formula + QLatin1Char(']');
}

QString InitialPhrases(const QString& selection) {
    QString phrases = selection.trimmed();
    // A CR LF pair is one line break; a lone CR or a paragraph separator
    // (how the editor's selection marks one) is one too.
    phrases.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the replacement of CR LF, or "a\r\nb" would get two line breaks.
    phrases.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    phrases.replace(QChar(0x2029), QLatin1Char('\n'));
    if (!phrases.isEmpty())
        phrases += QLatin1Char('\n');
    return phrases;
}
