#pragma once
// The results page: the result list with its context menu, header sorting
// and the viewer on a double click. The list commands (copy, select all,
// the four saves) are the main window's: the page asks whether one is
// enabled and has the window run it. Without a window (no handlers set) the
// page copies and selects by itself. User-interface thread only.

#include "ui/kit/results_page_seam.h"

#include <QWidget>

class CColoredListCtrl;
class COutputStringDialog;
class QMenu;

class COutputDataPage final : public QWidget, public IResultsPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COutputDataPage)

public:
    COutputDataPage(ResultListModel* model, QWidget* parent = nullptr);

    QWidget* PageWidget() override { return this; }
    std::vector<int> SelectedRows() const override;
    void SelectAllRows() override;
    QItemSelectionModel* Selection() const override;
    void FocusList() override;
    void SetCommandHandlers(CommandHandler run, CommandEnabled enabled) override;

    CColoredListCtrl* List() const { return m_list; }

    // A click on the header of `column`: sorts by "#" or "Длина", the
    // direction alternating with every click, starting ascending; refused
    // while the list may not be reworked (a worker task runs).
    void SortByHeader(int column);

    // The page's command `commandId` as the context menu and keys run it.
    void RunListCommand(int commandId);
    bool IsListCommandEnabled(int commandId) const;
    // Fills the context menu (menu 311).
    void FillContextMenu(QMenu& menu);

    // Opens the viewer on `row` (modal).
    void OpenViewer(int row);

signals:
    // The viewer was created, before it is shown (for tests).
    void viewerOpened(COutputStringDialog* viewer);

private:
    void CopySelected();

    ResultListModel* m_model;
    CColoredListCtrl* m_list;
    CommandHandler m_run;
    CommandEnabled m_enabled;
    bool m_nextAscending = true;
};
