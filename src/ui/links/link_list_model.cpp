/*
 * Turns link lines into table rows and back, and tells the attached views about each change.
 * SetLines and Clear go through ReplaceAll; it, AppendRows, ReplaceRow and RemoveRow change m_rows
 * and then call RefreshFrequencies, because one changed coefficient shifts the share of the other
 * rows too. data reads m_rows cell by cell and has FrequencyText work out the share from the
 * stored sum, so a change to m_rows that skips RefreshFrequencies would show stale percentages.
 */
#include "ui/links/link_list_model.h"

#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/links/links_strings.h"

#include <QLocale>

CLinkListModel::CLinkListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CLinkListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children; only the invisible
    // root has rows.
    return parent.isValid() ? 0 : Count();
}

int CLinkListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CLinkListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count() || role != Qt::DisplayRole)
        return {};
    const LinkListRow& row = m_rows[size_t(index.row())];
    switch (index.column()) {
    case TextColumn:
        return ToQString(row.text);
    case CoefficientColumn:
        return ToQString(row.coefficient);
    case FrequencyColumn:
        return FrequencyText(index.row());
    default:
        return {};
    }
}

QVariant CLinkListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TextColumn:
        return UiString(LinkIds::kColumnLinkFormat);
    case CoefficientColumn:
        return UiString(LinkIds::kColumnCoefficient);
    case FrequencyColumn:
        return UiString(LinkIds::kColumnFrequency);
    default:
        return {};
    }
}

void CLinkListModel::SetLines(const std::vector<Text>& lines) {
    std::vector<LinkListRow> rows;
    rows.reserve(lines.size());
    for (const Text& line : lines)
        rows.push_back(LinkRowFromLine(line));
    ReplaceAll(std::move(rows));
}

std::vector<Text> CLinkListModel::Lines() const {
    std::vector<Text> lines;
    lines.reserve(m_rows.size());
    for (const LinkListRow& row : m_rows) {
        Text line = LinkLineFromRow(row);
        // Rows that compose to an empty line are left out, so the result can be shorter than
        // Count() and its indexes need not match row numbers.
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

Text CLinkListModel::RowLine(int row) const {
    // There is no range check: the caller passes a row from 0 to Count() - 1.
    return LinkLineFromRow(m_rows[size_t(row)]);
}

void CLinkListModel::AppendRows(std::vector<LinkListRow> rows) {
    // An empty insert would announce a last row before the first, which beginInsertRows does not
    // allow. With 5 rows present, 3 new ones are announced as rows 5 to 7.
    if (rows.empty())
        return;
    const int first = Count();
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    endInsertRows();
    RefreshFrequencies();
}

void CLinkListModel::ReplaceRow(int row, LinkListRow value) {
    m_rows[size_t(row)] = std::move(value);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    RefreshFrequencies();
}

void CLinkListModel::ReplaceAll(std::vector<LinkListRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    RefreshFrequencies();
}

void CLinkListModel::RemoveRow(int row) {
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    RefreshFrequencies();
}

void CLinkListModel::Clear() {
    ReplaceAll({});
}

void CLinkListModel::SetFrequencyShown(bool shown) {
    if (m_frequencyShown == shown)
        return;
    m_frequencyShown = shown;
    RefreshFrequencies();
}

void CLinkListModel::RefreshFrequencies() {
    int64_t sum = 0;
    for (const LinkListRow& row : m_rows)
        sum += CoefficientColumnValue(row.coefficient);
    m_coefficientSum = sum;
    // With no rows, index(-1, ...) would be invalid, so nothing is announced.
    if (!m_rows.empty())
        emit dataChanged(index(0, FrequencyColumn), index(Count() - 1, FrequencyColumn),
                         {Qt::DisplayRole});
}

QString CLinkListModel::FrequencyText(int row) const {
    if (!m_frequencyShown || row < 0 || row >= Count())
        return {};
    // Coefficients that add up to 0 are all 0, and a coefficient of 0 makes
    // a link count once when links are chosen; every link is then chosen
    // equally often, so each row shows that equal share.
    const double share = m_coefficientSum > 0
                             ? double(CoefficientColumnValue(m_rows[size_t(row)].coefficient)) *
                                   100.0 / double(m_coefficientSum)
                             : 100.0 / double(m_rows.size());
    // Column values 1 and 3 give the sum 4 and show 25.0 and 75.0. Each row is rounded by itself,
    // so three equal rows show 33.3 each and add up to 99.9.
    return QLocale().toString(share, 'f', 1) + QLatin1Char('%');
}
