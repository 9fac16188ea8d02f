#pragma once
// The result list: one row per accepted variant, in acceptance order, with
// its 1-based number, its length in characters and its text. Rows arrive in
// batches from the generation worker; each batch is one insertion, so a
// view stays responsive at hundreds of thousands of rows. User-interface
// thread only.

#include "generation/job_reporter.h"

#include <QAbstractTableModel>
#include <vector>

class ResultListModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultListModel)

public:
    enum Column { NumberColumn, LengthColumn, TextColumn, ColumnCount };
    // The row's 0-based acceptance index (its item data).
    static constexpr int IndexRole = Qt::UserRole + 1;

    explicit ResultListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void Clear();
    // Room for `count` more rows, so that growing the list never stalls.
    void Reserve(size_t count);
    void AppendRows(std::vector<ResultRow>&& rows);
    // Puts a reworked list (shuffled or thinned) in place of the rows.
    void ReplaceRows(std::vector<ResultRow>&& rows);
    // Sorts by number or by length (numerically, stable); other columns do
    // nothing.
    void SortByColumn(int column, bool ascending);

    const std::vector<ResultRow>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.empty(); }

private:
    std::vector<ResultRow> m_rows;
};
