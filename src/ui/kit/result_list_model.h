#pragma once
// The result list: one row per accepted variant, in acceptance order, with
// its 1-based number, its length in characters, its uniqueness in percent
// (blank until measured), the key of the data table row it was made for
// (blank for other runs) and its text. Rows arrive in
// batches from the generation worker; each batch is one insertion, so a
// view stays responsive at hundreds of thousands of rows. User-interface
// thread only.

#include "generation/job_reporter.h"
#include "platform/text.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

class ResultListModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResultListModel)

public:
    enum Column {
        NumberColumn,
        LengthColumn,
        UniquenessColumn,
        KeyColumn,
        TextColumn,
        ColumnCount
    };

    // The uniqueness of a row among the rows of the list when it was
    // measured, and the number of its nearest row (0: it was alone).
    struct RowUniqueness {
        int Uniqueness = 100;
        int Similarity = 0;
        int NearestNumber = 0;
        bool operator==(const RowUniqueness&) const = default;
    };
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
    // The same for the rows of a data table run, each with its row's key
    // (`keys` parallel to `rows`). A key follows its row by the row's
    // number, through sorting, shuffling and thinning.
    void AppendRows(std::vector<ResultRow>&& rows, std::vector<Text>&& keys);
    // The key of the row with acceptance number `number`; empty when none.
    TextView KeyOf(int number) const;
    bool HasKeys() const { return !m_keys.empty(); }
    // Puts a reworked list (shuffled or thinned) in place of the rows.
    void ReplaceRows(std::vector<ResultRow>&& rows);
    // Sorts by number, length or uniqueness (numerically, stable; rows not
    // measured count as above 100); the text column does nothing.
    void SortByColumn(int column, bool ascending);

    // The figures of every row, in row order (as measured on Rows()); any
    // change of the rows but sorting forgets them.
    void SetUniqueness(std::vector<RowUniqueness> figures);
    bool HasUniqueness() const { return !m_uniqueness.empty(); }
    // The figures of a row; nothing while not measured.
    std::optional<RowUniqueness> UniquenessOf(int row) const;
    const std::vector<RowUniqueness>& Uniqueness() const { return m_uniqueness; }

    const std::vector<ResultRow>& Rows() const { return m_rows; }
    bool IsEmpty() const { return m_rows.empty(); }

private:
    void ForgetUniqueness();

    std::vector<ResultRow> m_rows;
    std::vector<RowUniqueness> m_uniqueness; // empty, or one per row
    // Keys by acceptance index (Number - 1); empty for a run without keys.
    std::vector<Text> m_keys;
};
