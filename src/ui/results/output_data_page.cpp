// The results page. Header sorting asks the window whether "select all" may
// run: that command is enabled exactly when the list has rows, no worker
// task runs and no list operation rewrites the list, which is when the rows
// may be reordered.

#include "ui/results/output_data_page.h"

#include "ui/kit/command_ids.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/ui_strings.h"
#include "ui/results/colored_list_ctrl.h"
#include "ui/results/output_string_dialog.h"
#include "ui/results/result_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

COutputDataPage::COutputDataPage(ResultListModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_list(new CColoredListCtrl(model, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Focus given to the page passes on to the list, so the list's keys work at once.
    setFocusProxy(m_list);

    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &COutputDataPage::SortByHeader);
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenViewer(index.row()); });
    connect(m_list, &CColoredListCtrl::commandKey, this, &COutputDataPage::RunListCommand);
    connect(m_list, &CColoredListCtrl::contextMenuRequested, this, [this](const QPoint& at) {
        // exec() returns only after the menu closes, so the menu and its actions can live on the
        // stack.
        QMenu menu(this);
        FillContextMenu(menu);
        menu.exec(at);
    });
    // A new list starts unsorted, and the next click sorts ascending.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_nextAscending = true;
        m_list->horizontalHeader()->setSortIndicatorShown(false);
    });
}

std::vector<int> COutputDataPage::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // CopySelected() relies on this order: the copied texts then follow the list, not the order in
    // which the rows were picked.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void COutputDataPage::SelectAllRows() {
    m_list->selectAll();
}

QItemSelectionModel* COutputDataPage::Selection() const {
    return m_list->selectionModel();
}

void COutputDataPage::FocusList() {
    m_list->setFocus();
}

// Either handler may be empty; the page tests each one before calling it.
void COutputDataPage::SetCommandHandlers(CommandHandler run, CommandEnabled enabled) {
    m_run = std::move(run);
    m_enabled = std::move(enabled);
}

void COutputDataPage::SortByHeader(int column) {
    // Clicks on other columns, such as the text, change neither the order nor the next direction.
    if (column != ResultListModel::NumberColumn && column != ResultListModel::LengthColumn &&
        column != ResultListModel::UniquenessColumn)
        return;
    // Without a handler nothing blocks sorting. A refused click returns before the flag below is
    // flipped, so the next accepted click still gets the direction that was due.
    if (m_enabled && !m_enabled(Cmd::kSelectAll))
        return;
    // One flag serves all three columns: after an ascending sort by number, a first click on the
    // length header sorts descending.
    const bool ascending = m_nextAscending;
    m_nextAscending = !m_nextAscending;
    m_model->SortByColumn(column, ascending);
    QHeaderView* header = m_list->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

bool COutputDataPage::IsListCommandEnabled(int commandId) const {
    if (m_enabled)
        return m_enabled(commandId);
    // On its own the page can copy and select.
    switch (commandId) {
    case Cmd::kCopySelected:
        return m_list->selectionModel()->hasSelection();
    case Cmd::kSelectAll:
        return m_model->rowCount() > 0;
    default:
        return false;
    }
}

void COutputDataPage::RunListCommand(int commandId) {
    // Keys arrive here without an earlier check, and the state may have changed since a menu item
    // was enabled, so the question is asked again.
    if (!IsListCommandEnabled(commandId))
        return;
    if (m_run) {
        m_run(commandId);
        return;
    }
    // With neither handler set, IsListCommandEnabled() has already refused everything but these
    // two commands.
    if (commandId == Cmd::kCopySelected)
        CopySelected();
    else if (commandId == Cmd::kSelectAll)
        SelectAllRows();
}

void COutputDataPage::CopySelected() {
    const QString text = SelectedResultsText(m_model->Rows(), SelectedRows());
    // When no row is selected the text is empty and the clipboard keeps what it had.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void COutputDataPage::FillContextMenu(QMenu& menu) {
    struct Item {
        int command;
        int text;
    };
    static const Item kItems[] = {
        {Cmd::kCopySelected, Ids::kMenuCopySelected},
        {Cmd::kSelectAll, Ids::kMenuSelectAll},
        {Cmd::kSaveSelected, Ids::kMenuSaveSelected},
        {Cmd::kSaveResults, Ids::kMenuSaveAll},
        {Cmd::kSaveSelectedToFiles, Ids::kMenuSaveSelectedToFiles},
        {Cmd::kSaveResultsToFiles, Ids::kMenuSaveAllToFiles},
    };
    for (const Item& item : kItems) {
        QAction* action = menu.addAction(UiString(item.text));
        action->setData(item.command);
        // This is the state at the moment the menu is filled; RunListCommand() checks again when
        // the item is chosen.
        action->setEnabled(IsListCommandEnabled(item.command));
        const int command = item.command;
        connect(action, &QAction::triggered, this, [this, command] { RunListCommand(command); });
    }
}

void COutputDataPage::OpenViewer(int row) {
    // A row outside the list, such as the -1 of an invalid index, opens nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    COutputStringDialog viewer(m_model, row, m_list);
    // The signal must come before exec(), which blocks until the viewer closes. The viewer lives
    // on the stack, so receivers must not keep the pointer after this method returns.
    emit viewerOpened(&viewer);
    viewer.exec();
}
