/*
 * Shows the result model in a stock QTableView with whole-row, multiple selection and no editing,
 * and answers the page interface from the view's own selection.
 */
#include "ui/placeholder_results_page.h"

#include "ui/result_list_model.h"

#include <QHeaderView>
#include <algorithm>

PlaceholderResultsPage::PlaceholderResultsPage(ResultListModel* model, QWidget* parent)
    : QTableView(parent) {
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setColumnWidth(ResultListModel::NumberColumn, 50);
    setColumnWidth(ResultListModel::LengthColumn, 65);
}

std::vector<int> PlaceholderResultsPage::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows() promises no order, so the rows are sorted: rows picked as 7, 2, 5 come back
    // as 2, 5, 7, which is their order in the list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PlaceholderResultsPage::SetCommandHandlers(CommandHandler run, CommandEnabled enabled) {
    m_run = std::move(run);
    m_enabled = std::move(enabled);
}
