// A main window showing its results page with a given result list, for the
// tests of the result-list commands.

#pragma once

#include "generation/generation_job.h"
#include "ui/kit/result_list_model.h"
#include "ui/main_window/main_frame.h"

#include <memory>
#include <vector>

inline std::unique_ptr<CMainFrame> ShowResultsFrame(const std::vector<Text>& texts) {
    auto frame = std::make_unique<CMainFrame>(QString());
    std::vector<ResultRow> rows;
    for (size_t i = 0; i < texts.size(); ++i)
        rows.push_back({int(i + 1), int(texts[i].size()), texts[i]});
    frame->Results()->AppendRows(std::move(rows));
    frame->show();
    frame->ShowPage(CMainFrame::ResultsPage);
    return frame;
}
