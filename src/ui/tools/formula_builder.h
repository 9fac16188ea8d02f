#pragma once
// What the formula wizard makes of its phrases: one choice group
// "{a|b|c}" or one permutation group "[ a | b | c ]".

#include <QString>
#include <QStringList>

enum class FormulaType { ChoiceGroup = 0, PermutationGroup = 1 };

// The stored type as a valid one: 1 is a permutation group, anything else a
// choice group.
FormulaType FormulaTypeFromStored(int stored);

// The phrases of the phrases field: the text cut at every line break (CR,
// LF or a paragraph separator), empty pieces dropped, every other piece kept
// unchanged, spaces included.
QStringList SplitPhrases(const QString& text);

// The group built from the phrases; empty when there are none.
QString BuildFormula(FormulaType type, const QStringList& phrases);

// What the phrases field starts with: the editor's selection without white
// space at both ends, one line per line of it, and one more line break when
// it is not empty, so that the caret waits on a line of its own.
QString InitialPhrases(const QString& selection);
