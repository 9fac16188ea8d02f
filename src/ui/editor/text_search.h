#pragma once
// The search of the find and replace dialogs on the editor's text.

#include <QString>
#include <QStringView>

struct SearchRequest {
    QString what;
    bool matchCase = false;
    bool down = true;
};

// The position of the next match for a selection from … to, or -1. Down
// searches from the end of the selection on; up finds the nearest match that
// starts before the selection. The search does not wrap around.
qsizetype FindNext(QStringView text, const SearchRequest& request, int selectionStart,
                   int selectionEnd);

// True when the selected text is a match of the request (the replace
// command replaces it before it searches on).
bool SelectionMatches(QStringView selected, const SearchRequest& request);
