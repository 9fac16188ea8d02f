#pragma once
// One link list of the links page as a table model: column 0 the text part
// of a link line, column 1 its coefficient, column 2 the frequency display.
// The rows are plain values in one vector; showing and storing tens of
// thousands of lines is one model reset and one pass, with no widget per row.
//
// The frequency display is computed when a cell is drawn, from the
// coefficient sum that RefreshFrequencies recomputes after every change.

#include "links/link_list_rows.h"
#include "platform/text.h"

#include <QAbstractTableModel>
#include <vector>

class CLinkListModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLinkListModel)

public:
    enum Column { TextColumn = 0, CoefficientColumn = 1, FrequencyColumn = 2, ColumnCount = 3 };

    explicit CLinkListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // show: the rows of the given link lines, in order.
    void SetLines(const std::vector<Text>& lines);
    // store: every row's link line, trimmed; empty lines are dropped.
    std::vector<Text> Lines() const;

    const LinkListRow& Row(int row) const { return m_rows[size_t(row)]; }
    // The row's link line (what store writes for it).
    Text RowLine(int row) const;
    int Count() const { return int(m_rows.size()); }

    void AppendRows(std::vector<LinkListRow> rows);
    void ReplaceRow(int row, LinkListRow value);
    void ReplaceAll(std::vector<LinkListRow> rows);
    void RemoveRow(int row);
    void Clear();

    // The frequency column shows values only while it is on.
    void SetFrequencyShown(bool shown);
    // Recomputes the coefficient sum and redraws the frequency column.
    void RefreshFrequencies();
    // The frequency display of a row: "%.1f%%" with the locale's decimal
    // separator; empty while the frequency column is off.
    QString FrequencyText(int row) const;

private:
    std::vector<LinkListRow> m_rows;
    bool m_frequencyShown = false;
    int64_t m_coefficientSum = 0;
};
