/*
 * Lays out two link lists with their option strips and carries their content between the widgets
 * and the settings record. One group index picks the matching entry in the box, list, model and
 * strip arrays, and m_active holds the group that gets the focus and the painted frame. Mouse
 * events reach m_active through an event filter on the list viewports. Viewport resizes and strip
 * changes lead to RefreshGroup, which fits the columns and refreshes the frequency display.
 */
#include "ui/links/input_links_page.h"

#include "records/generation_settings.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/actions_links_dlg.h"
#include "ui/links/add_edit_link_dlg.h"
#include "ui/links/add_edit_multiple_links_dlg.h"
#include "ui/links/link_list_model.h"
#include "ui/links/links_strings.h"
#include "ui/links/options_link_list_dlg.h"
#include "ui/links/options_links_dlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The list columns while "Частотные свойства" is on: the coefficient and
// frequency columns take this much each, the link text the rest.
constexpr int kNumberColumnWidth = 64;
// The least row height; MakeList goes above it when the font needs more, so a font 20 pixels high
// gives rows of 22.
constexpr int kRowHeight = 16;

// The marking of the active group.
constexpr int kMarkPenWidth = 4;
const QColor kMarkPenColour(117, 186, 237);
const QColor kMarkFillColour(203, 235, 253);

} // namespace

CInputLinksPage::CInputLinksPage(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    // Margins just wide enough for the active group's frame: the lists and
    // the strips' labels get the rest of a small window.
    grid->setContentsMargins(7, 7, 7, 7);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(8);

    for (int group = 0; group < kGroupCount; ++group) {
        auto* box = new QGroupBox(UiString(group == 0 ? LinkIds::kGroup1 : LinkIds::kGroup2), this);
        m_groupBoxes[size_t(group)] = box;
        m_models[size_t(group)] = new CLinkListModel(this);
        m_lists[size_t(group)] = MakeList(m_models[size_t(group)]);
        m_groupStrips[size_t(group)] = new COptionsLinkListDlg(box);

        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(4, 12, 4, 4);
        boxLayout->setSpacing(3);
        // Adding the list to this layout moves it from the page, its first parent, into the group
        // box.
        boxLayout->addWidget(m_lists[size_t(group)], 1);
        boxLayout->addWidget(m_groupStrips[size_t(group)]);
        grid->addWidget(box, group, 0);
        grid->setRowStretch(group, 1);

        connect(m_groupStrips[size_t(group)], &COptionsLinkListDlg::frequencyClicked, this,
                &CInputLinksPage::RefreshColumnsAndFrequencies);
        QTableView* list = m_lists[size_t(group)];
        connect(list, &QTableView::doubleClicked, this, [this, group](const QModelIndex& index) {
            // EditLink is given only a row, so the clicked group has to be made active first.
            SetActiveList(group);
            if (index.isValid())
                EditLink(index.row());
            RefreshGroup(group);
            // The zero timer sets the focus from the event loop, after the handling of this double
            // click has finished.
            QTimer::singleShot(0, this, &CInputLinksPage::FocusList);
        });
        connect(list, &QTableView::customContextMenuRequested, this,
                [this, group, list](const QPoint& point) {
                    SetActiveList(group);
                    // The signal gives the point in viewport coordinates, while popup expects
                    // global ones.
                    m_contextMenu->popup(list->viewport()->mapToGlobal(point));
                });
    }

    m_actions = new CActionsLinksDlg(this);
    // The column spans both group rows, which centres the buttons beside the two lists together.
    grid->addWidget(m_actions, 0, 1, 2, 1, Qt::AlignVCenter);
    connect(m_actions, &CActionsLinksDlg::commandRequested, this, &CInputLinksPage::RunCommand);

    // The global options sit at the bottom, 40 pixels from the right edge.
    m_globalStrip = new COptionsLinksDlg(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_globalStrip);
    bottom->addSpacing(30);
    grid->addLayout(bottom, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    m_linkDialog = new CAddEditLinkDlg(this);
    m_linksDialog = new CAddEditMultipleLinksDlg(this);
    CreateContextMenu();
    // Comes last because it reads the list, model and strip of both groups.
    RefreshColumnsAndFrequencies();
}

QTableView* CInputLinksPage::MakeList(CLinkListModel* model) {
    auto* list = new QTableView(this);
    list->setModel(model);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // RefreshGroup fits the columns to the viewport width, so there is normally nothing to scroll
    // to sideways.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    list->setFont(font);
    // Rows of one fixed height and no row header: nothing is measured per
    // row, so tens of thousands of links show at once.
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could otherwise make the rows taller than the size set next.
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(
        std::max(kRowHeight, list->fontMetrics().height() + 2));
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(false);
    // Lets the text column shrink down to nothing when the number columns use up a narrow
    // viewport.
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Mouse and resize events of the list area arrive at the viewport, not at the table itself, so
    // the filter has to sit there.
    list->viewport()->installEventFilter(this);
    return list;
}

void CInputLinksPage::CreateContextMenu() {
    m_contextMenu = new QMenu(UiString(LinkIds::kMenuTitle), this);
    for (int i = 0; i < kLinksCommandCount; ++i) {
        if (i == int(LinksCommand::LoadFromFile))
            m_contextMenu->addSeparator();
        // The menu texts must be numbered from kMenuAdd in LinksCommand order, because i is also
        // the command that the action runs.
        QAction* action = m_contextMenu->addAction(UiString(LinkIds::kMenuAdd + i));
        // Queued, so that the menu has closed before a dialog opens.
        connect(
            action, &QAction::triggered, this, [this, i] { RunCommand(LinksCommand(i)); },
            Qt::QueuedConnection);
    }
}

void CInputLinksPage::StoreLinks(GenerationSettings& settings) const {
    // Both vectors are built aside and moved in at the end, since the loop still reads the
    // record's old groups. The record then holds exactly kGroupCount groups and lists.
    std::vector<LinkGroupOptions> groups(kGroupCount);
    std::vector<std::vector<Text>> lines(kGroupCount);
    for (int group = 0; group < kGroupCount; ++group) {
        // A choice method the list cannot show stays as the record has it.
        if (size_t(group) < settings.LinkGroups.size())
            groups[size_t(group)] = settings.LinkGroups[size_t(group)];
        m_groupStrips[size_t(group)]->ReadOptions(groups[size_t(group)]);
        // The global options are written into both groups alike, which is why ShowLinks can take
        // them from group 0 alone.
        m_globalStrip->ReadOptions(groups[size_t(group)]);
        lines[size_t(group)] = m_models[size_t(group)]->Lines();
    }
    settings.LinkGroups = std::move(groups);
    settings.LinkLines = std::move(lines);
}

void CInputLinksPage::ShowLinks(const GenerationSettings& settings) {
    // A group that the record lacks is shown with default options, so a record without groups
    // works too.
    auto options = [&settings](int group) {
        return size_t(group) < settings.LinkGroups.size() ? settings.LinkGroups[size_t(group)]
                                                          : LinkGroupOptions{};
    };
    m_globalStrip->WriteOptions(options(0));
    for (int group = 0; group < kGroupCount; ++group)
        m_groupStrips[size_t(group)]->WriteOptions(options(group));
    // The strips are filled by now, so this passes their frequency setting to the models before
    // the lines arrive. The call at the end repeats the refresh with the new lines in place.
    RefreshColumnsAndFrequencies();
    // A named empty list keeps the choice below between two existing objects, so the record's
    // lines are not copied just to choose.
    static const std::vector<Text> kNoLines;
    for (int group = 0; group < kGroupCount; ++group)
        m_models[size_t(group)]->SetLines(size_t(group) < settings.LinkLines.size()
                                              ? settings.LinkLines[size_t(group)]
                                              : kNoLines);
    RefreshColumnsAndFrequencies();
}

void CInputLinksPage::PageShown() {
    for (int group = 0; group < kGroupCount; ++group) {
        // An existing selection is kept; only a filled list with nothing selected gets its first
        // row.
        if (m_models[size_t(group)]->Count() > 0 && SelectedRow(group) < 0)
            SelectRow(group, 0);
    }
    FocusList();
}

void CInputLinksPage::FocusList() {
    List(m_active)->setFocus();
}

void CInputLinksPage::SetActiveList(int group) {
    if (group == m_active)
        return;
    m_active = group;
    // The active group's frame is painted by the page itself, so a change of group needs a
    // repaint.
    update();
}

int CInputLinksPage::SelectedRow(int group) const {
    // selectedRows promises no order, so the loop looks for the smallest row: 7 and 3 would give
    // 3, and no selection leaves -1.
    const QModelIndexList rows = List(group)->selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CInputLinksPage::SelectRow(int group, int row) {
    QTableView* list = List(group);
    // Every row out of range clears the selection, not just -1: with five rows, 4 selects the last
    // one and 5 clears.
    if (row < 0 || row >= Model(group)->Count()) {
        list->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = Model(group)->index(row, 0);
    // Sets the current index along with the selection, so keyboard movement continues from this
    // row.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    list->scrollTo(index);
}

void CInputLinksPage::RefreshColumnsAndFrequencies() {
    for (int group = 0; group < kGroupCount; ++group)
        RefreshGroup(group);
}

void CInputLinksPage::RefreshGroup(int group) {
    const bool frequency = m_groupStrips[size_t(group)]->FrequencyOn();
    QTableView* list = List(group);
    // The viewport width already leaves out a visible vertical scroll bar.
    const int width = list->viewport()->width();
    list->setColumnHidden(CLinkListModel::CoefficientColumn, !frequency);
    list->setColumnHidden(CLinkListModel::FrequencyColumn, !frequency);
    if (frequency) {
        // Each number column is at least as wide as its header.
        const QFontMetrics metrics = list->horizontalHeader()->fontMetrics();
        const auto numberWidth = [&](int column) {
            const QString header =
                list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            return std::max(kNumberColumnWidth, metrics.horizontalAdvance(header) + 16);
        };
        const int coefficient = numberWidth(CLinkListModel::CoefficientColumn);
        const int frequencyWidth = numberWidth(CLinkListModel::FrequencyColumn);
        // The text column gets what is left, but never a negative width. In a viewport of 500 with
        // headers 60 and 40 wide, the number columns take 76 and 64 and the text gets 360.
        list->setColumnWidth(CLinkListModel::TextColumn,
                             std::max(0, width - coefficient - frequencyWidth));
        list->setColumnWidth(CLinkListModel::CoefficientColumn, coefficient);
        list->setColumnWidth(CLinkListModel::FrequencyColumn, frequencyWidth);
    } else {
        // The hidden number columns take no room, so the text gets the full width.
        list->setColumnWidth(CLinkListModel::TextColumn, width);
    }
    m_models[size_t(group)]->SetFrequencyShown(frequency);
    m_models[size_t(group)]->RefreshFrequencies();
}

// Gives -1 for an object that is not the viewport of either list, which eventFilter takes as a
// sign to do nothing extra.
int CInputLinksPage::GroupOfViewport(const QObject* object) const {
    for (int group = 0; group < kGroupCount; ++group)
        if (List(group)->viewport() == object)
            return group;
    return -1;
}

bool CInputLinksPage::eventFilter(QObject* watched, QEvent* event) {
    const int group = GroupOfViewport(watched);
    if (group >= 0) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            // The filter runs before the view handles the event, so the group is already active
            // when the view's own signals follow.
            SetActiveList(group);
            break;
        case QEvent::Resize:
            // The viewport also changes width when the vertical scroll bar comes or goes, and the
            // columns must be fitted again.
            RefreshGroup(group);
            break;
        default:
            break;
        }
    }
    // The filter only watches: the base class does not consume the event, so the list still gets
    // its clicks and resizes.
    return QWidget::eventFilter(watched, event);
}

void CInputLinksPage::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A frame around the active group's box marks it. It is drawn in the
    // margin outside the box, so it never crosses the box's title, and the
    // fill shows only where the box lets it (behind the title).
    const QRect box = m_groupBoxes[size_t(m_active)]->geometry();
    // Half of the pen falls on each side of the line. With a pen of 4 the line runs 3 pixels
    // outside the box and the stroke covers about 1 to 5 pixels, which fits the page's margin of 7
    // and the gap of 8 between the boxes. A wider pen needs wider margins.
    const int half = kMarkPenWidth / 2;
    QPainter painter(this);
    painter.setPen(QPen(kMarkPenColour, kMarkPenWidth));
    painter.setBrush(kMarkFillColour);
    painter.drawRect(box.adjusted(-half - 1, -half - 1, half + 1, half + 1));
}
