/*
 * Joins the chosen results into one string, in the order of the given rows, skipping row numbers
 * outside the list.
 */
#include "ui/results/result_texts.h"

#include "ui/kit/qt_text.h"

QString SelectedResultsText(const std::vector<ResultRow>& results, const std::vector<int>& rows) {
    QString text;
    for (int row : rows) {
        if (row < 0 || size_t(row) >= results.size())
            continue;
        text += ToQString(results[size_t(row)].Content);
        text += QStringLiteral("\r\n\r\n");
    }
    return text;
}
