/*
 * Declares a results page that is itself the table view, so the interface's calls go to inherited
 * QTableView functions.
 */
#pragma once
// A plain table for the results page until the full page is in place.

#include "ui/results_page_seam.h"

#include <QTableView>

class PlaceholderResultsPage final : public QTableView, public IResultsPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderResultsPage)

public:
    PlaceholderResultsPage(ResultListModel* model, QWidget* parent = nullptr);

    QWidget* PageWidget() override { return this; }
    std::vector<int> SelectedRows() const override;
    void SelectAllRows() override { selectAll(); }
    // The view makes this selection model in setModel(), so it exists once the constructor has
    // run; callers do not own it.
    QItemSelectionModel* Selection() const override { return selectionModel(); }
    void FocusList() override { setFocus(); }
    void SetCommandHandlers(CommandHandler run, CommandEnabled enabled) override;

private:
    CommandHandler m_run;
    CommandEnabled m_enabled;
};
