#pragma once
// A read-only view of the texts of a result list, in list order, so that the
// saving functions take the window's rows, a selection or a plain list of
// texts alike. A view refers to the caller's data: use it within the call.

#include "platform/text.h"
#include "records/result_row.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class ResultTextsView {
public:
    ResultTextsView(const std::vector<Text>& texts)
        : m_count(texts.size()), m_at([&texts](size_t i) { return TextView(texts[i]); }) {}
    ResultTextsView(const std::vector<ResultRow>& rows)
        : m_count(rows.size()), m_at([&rows](size_t i) { return TextView(rows[i].Content); }) {}
    ResultTextsView(size_t count, std::function<TextView(size_t)> at)
        : m_count(count), m_at(std::move(at)) {}

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    TextView operator[](size_t i) const { return m_at(i); }

private:
    size_t m_count;
    std::function<TextView(size_t)> m_at;
};
