/*
 * Holds the result rows for a table view and turns them into cell values. Rows and uniqueness
 * figures run parallel by position, while keys are found by a row's acceptance number, so sorting
 * moves the first two and leaves the keys alone. Changes to the rows are wrapped in Qt's reset,
 * insert or layout signals, which keep attached views in step. Appending or replacing rows drops
 * the figures.
 */
#include "ui/kit/result_list_model.h"

#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"

#include <algorithm>

ResultListModel::ResultListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || size_t(index.row()) >= m_rows.size())
        return {};
    const ResultRow& row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case NumberColumn:
            return QString::number(row.Number);
        case LengthColumn:
            return QString::number(row.Length);
        case UniquenessColumn:
            if (m_uniqueness.empty())
                return QString();
            // Needs no range check of its own: m_uniqueness is empty or as long as m_rows, and the
            // row was checked above.
            return QString::number(m_uniqueness[size_t(index.row())].Uniqueness);
        case KeyColumn:
            return ToQString(KeyOf(row.Number));
        // The cut comes before the conversion, so a very long text costs at most 2000 units each
        // time a view asks for it.
        case TextColumn: {
            // A table cell shows one line; the viewer shows the whole text.
            QString shown = ToQString(TextView(row.Content).substr(0, 2000));
            shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            return shown;
        }
        default:
            return {};
        }
    case IndexRole:
        // Number 7 gives 6 wherever sorting has put the row, unlike index.row().
        return row.Number - 1;
    case Qt::TextAlignmentRole:
        if (index.column() != TextColumn && index.column() != KeyColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NumberColumn:
        return UiString(Ids::kColumnNumber);
    case LengthColumn:
        return UiString(Ids::kColumnLength);
    case UniquenessColumn:
        return UiString(Ids::kColumnUniqueness);
    case KeyColumn:
        return UiString(Ids::kColumnKey);
    case TextColumn:
        return UiString(Ids::kColumnText);
    default:
        return {};
    }
}

void ResultListModel::Clear() {
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    // clear() keeps the capacity; this asks for the memory of a large list back.
    m_rows.shrink_to_fit();
    m_uniqueness.clear();
    m_keys.clear();
    m_keys.shrink_to_fit();
    endResetModel();
}

void ResultListModel::Reserve(size_t count) {
    m_rows.reserve(m_rows.size() + count);
}

void ResultListModel::AppendRows(std::vector<ResultRow>&& rows) {
    if (rows.empty())
        return;
    // Must run while m_rows has its old length, so that the range it reports as changed covers
    // rows the views already know.
    ForgetUniqueness();
    const int first = int(m_rows.size());
    // The last row is inclusive: 50 rows added to 100 are announced as 100 to 149. The early
    // return above keeps an empty batch from announcing 100 to 99.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    endInsertRows();
}

// Keys are stored before the rows go in, so a view that reads the new rows during the insertion
// finds them. The row numbered 3 uses slot 2; skipped slots stay empty, and a number below 1 is
// clamped to slot 0.
void ResultListModel::AppendRows(std::vector<ResultRow>&& rows, std::vector<Text>&& keys) {
    for (size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
        const size_t at = size_t(std::max(rows[i].Number, 1) - 1);
        if (m_keys.size() <= at)
            m_keys.resize(at + 1);
        m_keys[at] = std::move(keys[i]);
    }
    AppendRows(std::move(rows));
}

TextView ResultListModel::KeyOf(int number) const {
    if (number < 1 || size_t(number) > m_keys.size())
        return {};
    return m_keys[size_t(number) - 1];
}

void ResultListModel::ReplaceRows(std::vector<ResultRow>&& rows) {
    beginResetModel();
    // m_keys is left as it is, since KeyOf looks keys up by number and not by position.
    m_rows = std::move(rows);
    m_uniqueness.clear();
    endResetModel();
}

void ResultListModel::SortByColumn(int column, bool ascending) {
    if (column != NumberColumn && column != LengthColumn && column != UniquenessColumn)
        return;
    // Sent before the persistent indexes are read, because views and selection models may create
    // theirs in response.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<size_t> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto key = [&](size_t i) {
        // With nothing measured all rows compare equal at 101, and the stable sort keeps the
        // present order.
        if (column == UniquenessColumn)
            return m_uniqueness.empty() ? 101 : m_uniqueness[i].Uniqueness;
        return column == NumberColumn ? m_rows[i].Number : m_rows[i].Length;
    };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // Descending swaps the operands rather than negating the result: the comparison stays
        // strict, as std::stable_sort requires, and equal rows keep their order.
        return ascending ? key(a) < key(b) : key(b) < key(a);
    });
    std::vector<ResultRow> sorted;
    sorted.reserve(m_rows.size());
    std::vector<RowUniqueness> sortedUniqueness;
    sortedUniqueness.reserve(m_uniqueness.size());
    // Maps old row to new row, the inverse of `order`. Lengths 30, 10, 20 sorted ascending give
    // order {1, 2, 0} and newRowOf {2, 0, 1}.
    std::vector<int> newRowOf(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[order[i]] = int(i);
        sorted.push_back(std::move(m_rows[order[i]]));
        if (!m_uniqueness.empty())
            sortedUniqueness.push_back(m_uniqueness[order[i]]);
    }
    m_rows = std::move(sorted);
    m_uniqueness = std::move(sortedUniqueness);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[size_t(index.row())], index.column()));
    // Lets selections and the current cell follow their rows instead of staying at the old
    // positions.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultListModel::SetUniqueness(std::vector<RowUniqueness> figures) {
    // Figures of another length are refused and the present ones stay, which keeps the rule of one
    // figure per row.
    if (figures.size() != m_rows.size())
        return;
    m_uniqueness = std::move(figures);
    if (!m_rows.empty())
        emit dataChanged(index(0, UniquenessColumn), index(rowCount() - 1, UniquenessColumn));
}

std::optional<ResultListModel::RowUniqueness> ResultListModel::UniquenessOf(int row) const {
    if (m_uniqueness.empty() || row < 0 || size_t(row) >= m_uniqueness.size())
        return std::nullopt;
    return m_uniqueness[size_t(row)];
}

void ResultListModel::ForgetUniqueness() {
    if (m_uniqueness.empty())
        return;
    m_uniqueness.clear();
    if (!m_rows.empty())
        emit dataChanged(index(0, UniquenessColumn), index(rowCount() - 1, UniquenessColumn));
}
