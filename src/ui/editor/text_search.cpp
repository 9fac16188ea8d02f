/*
 * Finds the next match up or down from a selection whose ends may come in either order, and tests
 * whether the selected text is itself a match.
 */
#include "ui/editor/text_search.h"

#include <algorithm>

qsizetype FindNext(QStringView text, const SearchRequest& request, int selectionStart,
                   int selectionEnd) {
    if (request.what.isEmpty())
        return -1;
    const Qt::CaseSensitivity sensitivity =
        request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int start = std::min(selectionStart, selectionEnd);
    const int end = std::max(selectionStart, selectionEnd);
    if (request.down)
        return text.indexOf(request.what, end, sensitivity);
    // Without this, start - 1 would be -1, which lastIndexOf takes as the last character, and the
    // search would wrap around.
    if (start <= 0)
        return -1;
    return text.lastIndexOf(request.what, start - 1, sensitivity);
}

bool SelectionMatches(QStringView selected, const SearchRequest& request) {
    return !request.what.isEmpty() &&
           selected.compare(request.what,
                            request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}
