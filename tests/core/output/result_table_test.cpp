// CSV and JSON tables: quoting, escaping, the file as a whole.

#include "../platform/temp_dir.h"
#include "output/result_table.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The csv and json fields hold the expected UTF-8 output for one cell. The csv value has no line
// end, since AppendCsvRow adds none; the "\r\n" seen in whole tables comes from FormatTable.
struct EscapeCase {
    const char* name;
    Text text;
    std::string csv;
    std::string json;
};

TEST(ResultTable, QuotesAndEscapesTexts) {
    const std::vector<EscapeCase> cases = {
        {"plain", u"Просто текст", "Просто текст", R"("Просто текст")"},
        {"empty", u"", "", R"("")"},
        {"comma", u"раз, два", R"("раз, два")", R"("раз, два")"},
        {"quotes", u"он сказал \"да\"", R"("он сказал ""да""")", R"("он сказал \"да\"")"},
        {"line breaks", u"раз\r\nдва\nтри", "\"раз\r\nдва\nтри\"", R"("раз\r\nдва\nтри")"},
        {"backslash, tab, control", u"a\\b\tc\x01", "a\\b\tc\x01", R"("a\\b\tc\u0001")"},
        {"characters Windows-1251 lacks", u"日本 ★ 😀", "日本 ★ 😀", R"("日本 ★ 😀")"},
        {"line separators", u"a\u2028b\u2029", "a\u2028b\u2029", R"("a\u2028b\u2029")"},
        {"HTML", u"<a href=\"x\">y</a>", R"("<a href=""x"">y</a>")", R"("<a href=\"x\">y</a>")"},
        {"a lone surrogate", Text(u"a") + char16_t(0xD800), "a?", R"("a?")"},
    };
    for (const EscapeCase& c : cases) {
        // Both functions append to their output, so each case needs fresh strings.
        std::string csv;
        AppendCsvRow({TableCell(c.text)}, csv);
        EXPECT_EQ(csv, c.csv) << c.name;
        std::string json;
        AppendJsonString(c.text, json);
        EXPECT_EQ(json, c.json) << c.name;
    }
}

TEST(ResultTable, WholeTables) {
    const std::vector<std::string> columns = {"number", "uniqueness", "text"};
    // A default TableCell means "no value", which is not the same as an empty text: CSV leaves
    // nothing between the commas and JSON writes null, where an empty text would be "".
    const std::vector<std::vector<TableCell>> rows = {
        {int64_t{1}, int64_t{87}, Text(u"a, b")},
        {int64_t{2}, TableCell(), Text(u"c")},
    };
    EXPECT_EQ(FormatTable(TableFormat::Csv, columns, rows),
              "number,uniqueness,text\r\n1,87,\"a, b\"\r\n2,,c\r\n");
    EXPECT_EQ(FormatTable(TableFormat::Json, columns, rows),
              "[\n{\"number\": 1, \"uniqueness\": 87, \"text\": \"a, b\"},\n"
              "{\"number\": 2, \"uniqueness\": null, \"text\": \"c\"}\n]\n");
    // Without rows the CSV still has its header line, and the JSON is still a valid empty array.
    EXPECT_EQ(FormatTable(TableFormat::Csv, columns, {}), "number,uniqueness,text\r\n");
    EXPECT_EQ(FormatTable(TableFormat::Json, columns, {}), "[\n]\n");
}

// The extension is compared without regard to case and is taken from the file name only. A dot in
// a folder name does not count, and a bare "csv" has no extension.
TEST(ResultTable, FormatOfPath) {
    EXPECT_EQ(TableFormatOfPath("a/report.csv"), TableFormat::Csv);
    EXPECT_EQ(TableFormatOfPath("REPORT.JSON"), TableFormat::Json);
    EXPECT_EQ(TableFormatOfPath("report.txt"), std::nullopt);
    EXPECT_EQ(TableFormatOfPath("dir.csv/report"), std::nullopt);
    EXPECT_EQ(TableFormatOfPath("csv"), std::nullopt);
}

class ResultTableFile : public TempDir {};

TEST_F(ResultTableFile, SavesResultsAndKeepsTheOldFileOnAFault) {
    const std::vector<Text> texts = {u"Первый, \"текст\"", u"Второй"};
    // SaveResultTable asks for rows by index, starting at 0, while the number shown starts at 1.
    // Length counts UTF-16 units: the first text has 15, with its comma, space and two quotes. A
    // missing uniqueness becomes an empty cell.
    const auto row = [&](size_t i) {
        return ResultTableRow{static_cast<int64_t>(i + 1), static_cast<int64_t>(texts[i].size()),
                              i == 0 ? std::optional<int>(42) : std::nullopt, texts[i]};
    };
    const std::string path = Path("results.csv");
    ASSERT_TRUE(SaveResultTable(path, TableFormat::Csv, texts.size(), row));
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), kReadOk);
    EXPECT_EQ(bytes, "number,length,uniqueness,text\r\n1,15,42,\"Первый, \"\"текст\"\"\"\r\n"
                     "2,6,,Второй\r\n");

    // Results of a data table: the key follows the number.
    const std::string keyed = Path("keyed.json");
    // The final true adds the key column. The key comes last in ResultTableRow but is written
    // second, straight after the number.
    ASSERT_TRUE(SaveResultTable(
        keyed, TableFormat::Json, 1,
        [&](size_t) {
            return ResultTableRow{7, 2, std::nullopt, u"Да", u"Тула"};
        },
        true));
    std::string keyedBytes;
    ASSERT_EQ(ReadFileBytes(keyed, keyedBytes), kReadOk);
    EXPECT_EQ(keyedBytes, "[\n{\"number\": 7, \"key\": \"Тула\", \"length\": 2, "
                          "\"uniqueness\": null, \"text\": \"Да\"}\n]\n");

    // A folder in the way: a fault, nothing written.
    EXPECT_FALSE(SaveResultTable(Path(""), TableFormat::Json, texts.size(), row));
    // A writer abandoned before Commit leaves the file as it was.
    {
        // The inner block matters: the writer is destroyed at its end without Commit, and only
        // then is the file read again. The path still holds the CSV saved above, and the four
        // cells match the columns number, length, uniqueness and text.
        TableFileWriter writer(TableFormat::Json, ResultTableColumns());
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.Add({int64_t{1}, int64_t{1}, TableCell(), Text(u"x")}));
    }
    std::string after;
    ASSERT_EQ(ReadFileBytes(path, after), kReadOk);
    EXPECT_EQ(after, bytes);
}

} // namespace
