// Pages from a data table: the row's cells as variables, one filter over the
// whole batch, texts that stay the same for the same key and secret, and
// every row that falls short named.

#include "datatable/table_run.h"

#include <gtest/gtest.h>
#include <map>

namespace {

GenerationSettings PlainSettings() {
    GenerationSettings settings;
    settings.AllowedLength = false;
    settings.EnableAutoCorrection = false;
    return settings;
}

// A template with 10^12 variants, so two keys never meet by chance.
const Text kBigTemplate =
    u"%city%: {a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} "
    u"{a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} "
    u"{a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} "
    u"{a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j} {a|b|c|d|e|f|g|h|i|j}";

struct TableResult {
    TableRunOutcome outcome;
    std::vector<TableText> texts;
    std::map<Text, Text> byKey;
};

TableResult RunTable(TextView templateText, Text csv, const GenerationSettings& settings,
                     TableRunSettings run) {
    DataTableFault fault;
    auto table = DataTable::FromText(std::move(csv), fault);
    EXPECT_TRUE(table) << TextToUtf8(fault.message);
    TableResult result;
    if (!table)
        return result;
    result.outcome = RunDataTable(templateText, {}, *table, settings, run, [&](TableText&& text) {
        result.byKey[text.key] = text.content;
        text.cells = nullptr;
        result.texts.push_back(std::move(text));
        return true;
    });
    return result;
}

TEST(TableRun, CellsAreVariablesAndMayHoldGroups) {
    const TableResult run =
        RunTable(u"%city% — {x|y}, %price% руб.", u"city,price\nМосква,100\n\"{Тула|Тверь}\",90\n",
                 PlainSettings(), {});
    ASSERT_EQ(run.texts.size(), 2u);
    EXPECT_TRUE(run.texts[0].content == u"Москва — x, 100 руб." ||
                run.texts[0].content == u"Москва — y, 100 руб.")
        << TextToUtf8(run.texts[0].content);
    EXPECT_TRUE(run.texts[1].content.starts_with(u"Тула — ") ||
                run.texts[1].content.starts_with(u"Тверь — "))
        << TextToUtf8(run.texts[1].content);
    EXPECT_EQ(run.texts[1].row, 2);
    EXPECT_TRUE(run.outcome.shortfalls.empty());
    EXPECT_FALSE(run.outcome.fault);
}

TEST(TableRun, SeveralTextsPerRowAreDifferent) {
    TableRunSettings settings;
    settings.textsPerRow = 3;
    const TableResult run = RunTable(u"%k% {a|b|c}", u"k\n1\n2\n", PlainSettings(), settings);
    ASSERT_EQ(run.texts.size(), 6u);
    for (size_t row = 0; row < 2; ++row) {
        std::set<Text> texts;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(run.texts[row * 3 + i].indexInRow, static_cast<int>(i + 1));
            texts.insert(run.texts[row * 3 + i].content);
        }
        EXPECT_EQ(texts.size(), 3u);
    }
}

// The same key and secret give the same text, whatever the other rows are;
// another secret gives other texts.
TEST(TableRun, KeyedRowsStayTheSame) {
    TableRunSettings keyed;
    keyed.keyColumn = 0;
    keyed.secret = "the project's secret";
    const TableResult first =
        RunTable(kBigTemplate, u"city\nМосква\nТула\nТверь\n", PlainSettings(), keyed);
    const TableResult changed =
        RunTable(kBigTemplate, u"city\nОмск\nТверь\nМосква\nУфа\nКазань\n", PlainSettings(), keyed);
    ASSERT_EQ(first.byKey.size(), 3u);
    EXPECT_EQ(first.byKey.at(u"Москва"), changed.byKey.at(u"Москва"));
    EXPECT_EQ(first.byKey.at(u"Тверь"), changed.byKey.at(u"Тверь"));
    EXPECT_NE(first.byKey.at(u"Москва"), first.byKey.at(u"Тула"));

    TableRunSettings other = keyed;
    other.secret = "another secret";
    const TableResult reSecret =
        RunTable(kBigTemplate, u"city\nМосква\nТула\nТверь\n", PlainSettings(), other);
    for (const auto& [key, text] : first.byKey)
        EXPECT_NE(reSecret.byKey.at(key), text) << TextToUtf8(key);

    // Without a key every run draws anew.
    const TableResult unkeyed = RunTable(kBigTemplate, u"city\nМосква\n", PlainSettings(), {});
    const TableResult again = RunTable(kBigTemplate, u"city\nМосква\n", PlainSettings(), {});
    EXPECT_NE(unkeyed.texts.at(0).content, again.texts.at(0).content);
}

// One filter spans the batch: identical texts are refused across rows, and a
// row that gets nothing is named with its key and the reason.
TEST(TableRun, TheFilterSpansTheBatchAndShortRowsAreNamed) {
    GenerationSettings settings = PlainSettings();
    settings.SkipSimilarVersion = true;
    settings.DeletingSimilarVersionsOptions.RemoveOption = RemoveMethod::ExactMatches;
    TableRunSettings keyed;
    keyed.keyColumn = 0;
    keyed.secret = "s";
    const TableResult run = RunTable(u"{раз|два|три}", u"k\nA\nB\nC\nD\n", settings, keyed);
    ASSERT_EQ(run.texts.size(), 3u);
    std::set<Text> texts;
    for (const TableText& text : run.texts)
        texts.insert(text.content);
    EXPECT_EQ(texts.size(), 3u);
    ASSERT_EQ(run.outcome.shortfalls.size(), 1u);
    EXPECT_EQ(run.outcome.shortfalls[0].row, 4);
    EXPECT_EQ(run.outcome.shortfalls[0].key, u"D");
    const std::vector<Text> lines = TableRunReportLines(run.outcome, 1);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with(u"строка 4 (D): текстов 0 из 1 — ")) << TextToUtf8(lines[0]);
}

TEST(TableRun, FaultsOfTheTemplateCellsAndRows) {
    // A variable that is neither a column nor defined ends the run.
    const TableResult undefined =
        RunTable(u"%city% %price%", u"city\nМосква\n", PlainSettings(), {});
    ASSERT_TRUE(undefined.outcome.fault);
    EXPECT_TRUE(undefined.texts.empty());

    // A cell whose brackets do not pair costs its row only.
    const TableResult badCell =
        RunTable(u"%city%!", u"city\nМосква\n{Тула\nТверь\n", PlainSettings(), {});
    EXPECT_EQ(badCell.texts.size(), 2u);
    ASSERT_EQ(badCell.outcome.shortfalls.size(), 1u);
    EXPECT_EQ(badCell.outcome.shortfalls[0].row, 2);
    EXPECT_TRUE(badCell.outcome.shortfalls[0].reason.starts_with(u"столбец «city»: "));

    // A malformed row ends the run there, with the rows before it made.
    const TableResult ragged = RunTable(u"%a%", u"a,b\n1,2\n3\n4,5\n", PlainSettings(), {});
    EXPECT_EQ(ragged.texts.size(), 1u);
    ASSERT_TRUE(ragged.outcome.fault);
    EXPECT_EQ(*ragged.outcome.fault, u"строка 2: полей 1, а столбцов в заголовке 2");

    // A definition line of the template does not override a column.
    const TableResult defined =
        RunTable(u"#set %city% = Нигде\r\n%city%", u"city\nОмск\n", PlainSettings(), {});
    ASSERT_EQ(defined.texts.size(), 1u);
    EXPECT_EQ(defined.texts[0].content, u"Омск");
}

} // namespace
