// The two table models (the result list, a link list) under Qt's model
// tester: every change through their public API must keep the model
// consistent (row counts, signals announced before and after, indexes,
// persistent indexes across sorting). The tester stops the program at the
// first broken rule.

#include "ui/kit/result_list_model.h"
#include "ui/links/link_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace {

ResultRow Result(int number, const char16_t* content) {
    const Text text = content;
    return {number, int(text.size()), text};
}

std::vector<ResultRow> Results(std::initializer_list<std::pair<int, const char16_t*>> rows) {
    std::vector<ResultRow> list;
    for (const auto& [number, content] : rows)
        list.push_back(Result(number, content));
    return list;
}

// The numbers of the rows, top to bottom.
QList<int> Numbers(const ResultListModel& model) {
    QList<int> numbers;
    for (const ResultRow& row : model.Rows())
        numbers.append(row.Number);
    return numbers;
}

} // namespace

class TableModelsTest : public QObject {
    Q_OBJECT

private slots:
    void resultList_appendsAndResets();
    void resultList_sortKeepsPersistentIndexes_data();
    void resultList_sortKeepsPersistentIndexes();
    void resultList_textColumnDoesNotSort();
    void linkList_editsRows();
    void linkList_frequencyColumn();
};

void TableModelsTest::resultList_appendsAndResets() {
    ResultListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    model.Reserve(5);
    model.AppendRows({});
    QCOMPARE(inserted.count(), 0);
    model.AppendRows(Results({{1, u"один"}, {2, u"два\r\nтри"}}));
    model.AppendRows(Results({{3, u"четыре"}}));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(1, ResultListModel::TextColumn)).toString(),
             QStringLiteral("два три"));
    QCOMPARE(model.data(model.index(2, 0), ResultListModel::IndexRole).toInt(), 2);

    // A reworked list in place of the rows, then the list emptied twice
    // (the second time there is nothing to reset).
    model.ReplaceRows(Results({{3, u"четыре"}, {1, u"один"}}));
    QCOMPARE(Numbers(model), (QList<int>{3, 1}));
    model.ReplaceRows({});
    model.AppendRows(Results({{1, u"снова"}}));
    model.Clear();
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.IsEmpty());
}

void TableModelsTest::resultList_sortKeepsPersistentIndexes_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QList<int>>("numbers");

    // Lengths: 1 → 3, 2 → 1, 3 → 3, 4 → 2. Equal lengths keep their order.
    QTest::newRow("number, ascending")
        << int(ResultListModel::NumberColumn) << true << QList<int>{1, 2, 3, 4};
    QTest::newRow("number, descending")
        << int(ResultListModel::NumberColumn) << false << QList<int>{4, 3, 2, 1};
    QTest::newRow("length, ascending")
        << int(ResultListModel::LengthColumn) << true << QList<int>{2, 4, 3, 1};
    QTest::newRow("length, descending")
        << int(ResultListModel::LengthColumn) << false << QList<int>{3, 1, 4, 2};
}

void TableModelsTest::resultList_sortKeepsPersistentIndexes() {
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(QList<int>, numbers);

    ResultListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.AppendRows(Results({{3, u"ccc"}, {1, u"aaa"}}));
    model.AppendRows(Results({{4, u"dd"}, {2, u"b"}}));
    // A selection or a current row is held as persistent indexes; after the
    // sort they must name the same texts.
    QList<QPersistentModelIndex> held;
    for (int row = 0; row < model.rowCount(); ++row)
        held.append(QPersistentModelIndex(model.index(row, ResultListModel::TextColumn)));

    model.SortByColumn(column, ascending);

    QCOMPARE(Numbers(model), numbers);
    const QStringList texts{QStringLiteral("ccc"), QStringLiteral("aaa"), QStringLiteral("dd"),
                            QStringLiteral("b")};
    for (int i = 0; i < held.size(); ++i) {
        QVERIFY(held[i].isValid());
        QCOMPARE(held[i].column(), int(ResultListModel::TextColumn));
        QCOMPARE(held[i].data().toString(), texts[i]);
    }
}

void TableModelsTest::resultList_textColumnDoesNotSort() {
    ResultListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.AppendRows(Results({{2, u"b"}, {1, u"a"}}));
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.SortByColumn(ResultListModel::TextColumn, true);
    QCOMPARE(layout.count(), 0);
    QCOMPARE(Numbers(model), (QList<int>{2, 1}));
}

void TableModelsTest::linkList_editsRows() {
    CLinkListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    model.SetLines({u"/a [чай]2", u"/b [кофе]", u"/c [какао]5"});
    QCOMPARE(model.rowCount(), 3);
    model.AppendRows({});
    model.AppendRows({LinkRowFromLine(u"/d [сок]1"), LinkRowFromLine(u"/e [вода]")});
    model.ReplaceRow(1, LinkRowFromLine(u"/b [кофе]7"));
    QCOMPARE(model.data(model.index(1, CLinkListModel::CoefficientColumn)).toString(),
             QStringLiteral("7"));

    // Removing the last, the first and a middle row.
    model.RemoveRow(4);
    model.RemoveRow(0);
    model.RemoveRow(1);
    QCOMPARE(model.Lines(), (std::vector<Text>{u"/b [кофе]7", u"/d [сок]1"}));

    model.ReplaceAll({LinkRowFromLine(u"/x")});
    QCOMPARE(model.Count(), 1);
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
}

void TableModelsTest::linkList_frequencyColumn() {
    CLinkListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetLines({u"/a [чай]1", u"/b [кофе]3"});
    QVERIFY(model.FrequencyText(0).isEmpty());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetFrequencyShown(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(model.data(model.index(1, CLinkListModel::FrequencyColumn))
                .toString()
                .startsWith(QStringLiteral("75")));
    // Every row removed with the column on: no change may name a row that
    // is gone.
    model.RemoveRow(1);
    model.RemoveRow(0);
    model.SetFrequencyShown(false);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TableModelsTest)
#include "table_models_test.moc"
