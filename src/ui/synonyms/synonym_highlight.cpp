/*
 * Turns synonym occurrences into coloured editor selections. One pass marks the characters under
 * listed occurrences, the next emits listed ones whole and trims the other found ones so that the
 * list format stays visible on top.
 */
#include "ui/synonyms/synonym_highlight.h"

#include "ui/editor/template_formats.h"

#include <QTextDocument>
#include <vector>

namespace {

QTextEdit::ExtraSelection Selection(QTextDocument* document, int from, int to,
                                    TemplateFormat format) {
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(document);
    selection.cursor.setPosition(from);
    selection.cursor.setPosition(to, QTextCursor::KeepAnchor);
    selection.format = FormatFor(format);
    return selection;
}

} // namespace

QList<QTextEdit::ExtraSelection> SynonymHighlights(QTextDocument* document,
                                                   const SynonymOccurrences& occurrences) {
    // characterCount() includes the final paragraph separator, which is not part of the text.
    const int length = document->characterCount() - 1;
    std::vector<bool> covered;
    for (const auto& [word, o] : occurrences) {
        if (!o.listed)
            continue;
        // Allocated on the first listed occurrence; while it stays empty no trimming is needed.
        if (covered.empty())
            covered.assign(static_cast<size_t>(std::max(length, 0)) + 1, false);
        for (int p = std::max(o.start, 0); p < std::min(o.End(), length); ++p)
            covered[static_cast<size_t>(p)] = true;
    }
    QList<QTextEdit::ExtraSelection> selections;
    for (const auto& [word, o] : occurrences) {
        if (o.End() > length)
            continue;
        if (o.listed) {
            selections.append(Selection(document, o.start, o.End(), TemplateFormat::SynonymChosen));
            continue;
        }
        if (o.sourceCount == 0)
            continue;
        int first = o.start;
        int last = o.End() - 1;
        // Trims covered characters from both ends only: a found range 10 to 15 with 10 and 11
        // covered gives 12 to 15, and one covered throughout gives nothing.
        if (!covered.empty()) {
            while (first <= last && covered[static_cast<size_t>(first)])
                ++first;
            while (last >= first && covered[static_cast<size_t>(last)])
                --last;
        }
        if (first <= last)
            selections.append(Selection(document, first, last + 1, TemplateFormat::SynonymWord));
    }
    return selections;
}
