#pragma once
// What the main window needs of the results page. The page shows the
// result list model; it asks the main window whether a list command is
// enabled and has the main window carry it out (copy, select all, save).
// CreateResultsPage is the one place that chooses the class.

#include <functional>
#include <vector>

class QItemSelectionModel;
class QWidget;
class ResultListModel;

class IResultsPage {
public:
    virtual ~IResultsPage() = default;

    virtual QWidget* PageWidget() = 0;
    // The rows the user selected, as model rows in list order.
    virtual std::vector<int> SelectedRows() const = 0;
    virtual void SelectAllRows() = 0;
    virtual QItemSelectionModel* Selection() const = 0;
    // Gives the list the keyboard focus.
    virtual void FocusList() = 0;

    using CommandHandler = std::function<void(int commandId)>;
    using CommandEnabled = std::function<bool(int commandId)>;
    virtual void SetCommandHandlers(CommandHandler run, CommandEnabled enabled) = 0;
};

IResultsPage* CreateResultsPage(ResultListModel* model, QWidget* parent);
