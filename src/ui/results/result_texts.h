#pragma once
// The clipboard text of the selected results.

#include "records/result_row.h"

#include <QString>
#include <vector>

// The texts of `rows` (indexes into `results`, in list order), each
// followed by "\r\n\r\n"; empty when no row is given.
QString SelectedResultsText(const std::vector<ResultRow>& results, const std::vector<int>& rows);
