// File names from a pattern of columns: made safe, never empty, each once.

#include "datatable/row_file_names.h"

#include <gtest/gtest.h>

namespace {

// The second argument, "12" here, is the fallback for a name of which nothing is left: "..." loses
// its dots, becomes empty and comes out as "12".
TEST(SafeFileName, Table) {
    // Windows reserves device names in any letter case and even with an extension, so "con.txt"
    // changes too, while COM0 is left alone. Dots and spaces go from both ends but stay inside.
    const struct {
        std::u16string name;
        std::u16string safe;
    } cases[] = {
        {u"Москва", u"Москва"},
        {u"ремонт/окон\\дверей", u"ремонт_окон_дверей"},
        {u"..hidden", u"hidden"},
        {u" .name. ", u"name"},
        {u"CON", u"CON_"},
        {u"con.txt", u"con.txt_"},
        {u"COM7", u"COM7_"},
        {u"COM0", u"COM0"},
        {u"tab\there", u"tab_here"},
        {u"", u"12"},
        {u"...", u"12"},
        {std::u16string(150, u'я'), std::u16string(100, u'я')}, // 200 bytes of UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.name, u"12"), c.safe) << TextToUtf8(c.name);
}

// All names come from one object, and the same cells must still give a different name each time.
TEST(RowFileNames, PatternOfColumnsNumbersRepeats) {
    const std::vector<Text> columns{u"service", u"city"};
    Text fault;
    auto names = RowFileNames::Make(u"%service%-v-%city%", columns, fault);
    ASSERT_TRUE(names);
    EXPECT_EQ(names->NameFor({u"remont", u"Москва"}, 1, 1, false), "remont-v-Москва.txt");
    EXPECT_EQ(names->NameFor({u"remont", u"Москва"}, 2, 1, false), "remont-v-Москва-2.txt");
    EXPECT_EQ(names->NameFor({u"remont", u"Москва"}, 3, 1, false), "remont-v-Москва-3.txt");
    // With the flag set, the suffix is the text's index 2, not the row number 4.
    EXPECT_EQ(names->NameFor({u"okna", u"Тула"}, 4, 2, true), "okna-v-Тула-2.txt");

    auto keyOnly = RowFileNames::Make(u"%city%", columns, fault);
    ASSERT_TRUE(keyOnly);
    EXPECT_EQ(keyOnly->NameFor({u"x", u""}, 7, 1, false), "7.txt"); // empty key: the row

    // An unknown column is refused when the pattern is read, before any row.
    EXPECT_FALSE(RowFileNames::Make(u"%town%.html", columns, fault));
    EXPECT_EQ(fault, u"в шаблоне имён файлов нет такого столбца таблицы: %town%");
}

} // namespace
