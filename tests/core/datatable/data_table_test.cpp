// Reading a data table: the separator found from the header, quoted fields
// with separators, doubled quotes and line breaks, empty lines, encodings,
// and malformed rows named by their number.

#include "datatable/data_table.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The case's name with every character but letters and digits as "_".
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    // gtest takes only letters, digits and underscores in a parameterized test's name, and no two
    // cases may share one. Names that differ just in punctuation would come out equal here: "a b"
    // and "a-b" both give "a_b".
    std::string name;
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    for (const char c : std::string(param.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// One well-formed table: the raw text, and the columns and data rows it must give. The header is
// not among the rows.
struct TableCase {
    const char* name;
    std::u16string text;
    std::vector<Text> columns;
    std::vector<std::vector<Text>> rows;
};

class DataTableRead : public ::testing::TestWithParam<TableCase> {};

// Parses the header through FromText, then pulls rows until NextRow returns false, and compares
// both with the case.
TEST_P(DataTableRead, GivesTheColumnsAndRows) {
    const TableCase& c = GetParam();
    DataTableFault fault;
    auto table = DataTable::FromText(c.text, fault);
    ASSERT_TRUE(table) << TextToUtf8(fault.message);
    EXPECT_EQ(table->Columns(), c.columns);
    std::vector<std::vector<Text>> rows;
    std::vector<Text> cells;
    // NextRow returns false at the end of the table and at a malformed row alike, so the loop
    // alone can't tell them apart. The check that fault.row is still 0 does.
    while (table->NextRow(cells, fault))
        rows.push_back(cells);
    EXPECT_EQ(fault.row, 0) << TextToUtf8(fault.message);
    EXPECT_EQ(rows, c.rows);
}

// The header alone settles the separator: with "город;описание" the comma in "большой, шумный"
// stays part of the cell. A last line without a line break is still a row, as in the tab case. In
// the case with a lone CR, the empty lines before the header and between rows give no rows, and
// "2," gives two cells, the second empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableRead,
    ::testing::Values(TableCase{"comma",
                                u"city,price\nМосква,100\nТула,90\n",
                                {u"city", u"price"},
                                {{u"Москва", u"100"}, {u"Тула", u"90"}}},
                      TableCase{"semicolon with commas in values",
                                u"город;описание\r\nМосква;большой, шумный\r\n",
                                {u"город", u"описание"},
                                {{u"Москва", u"большой, шумный"}}},
                      TableCase{"tab", u"a\tb\n1\t2", {u"a", u"b"}, {{u"1", u"2"}}},
                      TableCase{"quotes, doubled quotes, line breaks in a cell",
                                u"name,text\n\"Тверь\",\"Сказал \"\"да\"\"\nи ушёл\"\n",
                                {u"name", u"text"},
                                {{u"Тверь", u"Сказал \"да\"\nи ушёл"}}},
                      TableCase{"a separator inside quotes in the header does not count",
                                u"\"a;b\",c\n1,2\n",
                                {u"a;b", u"c"},
                                {{u"1", u"2"}}},
                      TableCase{"empty lines and a lone CR",
                                u"\n\nk,v\r\r1,{a|b}\n\n2,\n",
                                {u"k", u"v"},
                                {{u"1", u"{a|b}"}, {u"2", u""}}},
                      TableCase{
                          "one column", u"city\nОмск\nУфа", {u"city"}, {{u"Омск"}, {u"Уфа"}}}),
    CaseName<TableCase>);

// One malformed table with the exact message expected. The row counts data rows from 1, without
// the header, so in "a,b\n1,2\n3\n" the short line "3" is row 2.
struct FaultCase {
    const char* name;
    std::u16string text;
    int64_t row; // 0: the table is refused at once
    const char16_t* message;
};

class DataTableFaults : public ::testing::TestWithParam<FaultCase> {};

// A fault in the header makes FromText return nothing. A fault in a row shows up later: the table
// opens, and NextRow fills in the fault when it reaches that row.
TEST_P(DataTableFaults, AreNamed) {
    const FaultCase& c = GetParam();
    DataTableFault fault;
    auto table = DataTable::FromText(c.text, fault);
    if (c.row == 0) {
        EXPECT_FALSE(table);
    } else {
        ASSERT_TRUE(table);
        std::vector<Text> cells;
        // The body is empty because the good rows don't matter here; reading just has to go on
        // until the fault stops it.
        while (table->NextRow(cells, fault)) {
        }
    }
    EXPECT_EQ(fault.row, c.row);
    EXPECT_EQ(fault.message, c.message);
}

// The first three cases fail on the header and so carry row 0; the others open and fail while rows
// are read. Columns are counted from 1 in the messages: in "a,,c" the nameless one is column 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataTableFaults,
    ::testing::Values(FaultCase{"empty", u"\n\n", 0, u"нет строки заголовка с именами столбцов"},
                      FaultCase{"column without a name", u"a,,c\n", 0, u"у столбца 2 нет имени"},
                      FaultCase{"a column twice", u"a,b,a\n", 0, u"столбец «a» назван дважды"},
                      FaultCase{"too few fields", u"a,b\n1,2\n3\n", 2,
                                u"строка 2: полей 1, а столбцов в заголовке 2"},
                      FaultCase{"too many fields", u"a,b\n1,2,3\n", 1,
                                u"строка 1: полей 3, а столбцов в заголовке 2"},
                      FaultCase{"unclosed quote", u"a,b\n1,\"2\n", 1,
                                u"строка 1: не закрыта кавычка"}),
    CaseName<FaultCase>);

// Files are read as templates are: UTF-8 with or without a byte-order mark,
// Windows-1251; a missing file is named with the reason.
TEST(DataTableFile, EncodingsAndAMissingFile) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("verbosa-table-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The same table in three encodings, so a single pair of expectations below serves them all. A
    // hex escape runs on for as long as hex digits follow; the Cyrillic letter after \xBF is not
    // one, so the mark ends where it should.
    const struct {
        const char* file;
        std::string bytes;
    } files[] = {{"utf8.csv", "город\nМосква\n"},
                 {"bom.csv", "\xEF\xBB\xBFгород\nМосква\n"},
                 {"cp1251.csv", "\xE3\xEE\xF0\xEE\xE4\n\xCC\xEE\xF1\xEA\xE2\xE0\n"}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before Open reads it.
        std::ofstream((folder / f.file).string(), std::ios::binary) << f.bytes;
        DataTableFault fault;
        auto table = DataTable::Open((folder / f.file).string(), fault);
        ASSERT_TRUE(table) << TextToUtf8(fault.message);
        // For bom.csv this also shows that the byte-order mark does not stick to the first
        // column's name.
        EXPECT_EQ(table->Columns(), std::vector<Text>{u"город"});
        std::vector<Text> cells;
        ASSERT_TRUE(table->NextRow(cells, fault));
        EXPECT_EQ(cells, std::vector<Text>{u"Москва"});
    }
    DataTableFault fault;
    const std::string missing = (folder / "missing.csv").string();
    EXPECT_FALSE(DataTable::Open(missing, fault));
    // Only the start of the message is compared; the reason after the colon is left open.
    EXPECT_TRUE(fault.message.starts_with(u"таблица данных " + Utf8ToText(missing) + u": "))
        << TextToUtf8(fault.message);
    std::filesystem::remove_all(folder);
}

} // namespace
