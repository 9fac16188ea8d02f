#pragma once
// The synonym formats laid over an editor: found occurrences in the synonym
// format, listed ones in the list format (a found occurrence partly covered
// by a listed one keeps the format over its uncovered part).

#include "synonyms/synonym_occurrences.h"

#include <QList>
#include <QTextEdit>

QList<QTextEdit::ExtraSelection> SynonymHighlights(QTextDocument* document,
                                                   const SynonymOccurrences& occurrences);
