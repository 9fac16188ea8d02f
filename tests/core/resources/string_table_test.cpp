/*
 * Checks the lookup of texts by number, the mapping from check codes to text numbers, and the
 * filling of printf-like placeholders. The mapping's result is fed back into the lookup, and one
 * stored text goes through the formatter, so the three are also tried as a chain. The tests share
 * no state and can run in any order.
 */
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

TEST(StringTable, UnknownNumberIsEmpty) {
    EXPECT_TRUE(LoadString(0).empty());
    EXPECT_TRUE(LoadString(-1).empty());
    // 317 sits directly below 318, the text of code 1, so a gap next to used numbers must also
    // give an empty text.
    EXPECT_TRUE(LoadString(317).empty());
    EXPECT_TRUE(LoadString(100000).empty());
}

TEST(StringTable, SuccessTextKeepsItsBlanks) {
    EXPECT_EQ(LoadString(Ids::kSyntaxCorrect), u"     Синтаксис корректен.         ");
}

TEST(StringTable, EveryCheckCodeHasItsMessage) {
    struct Case {
        int code;
        int id;
    };
    // Numbers do not follow the order of the codes: 115 gives 464 but 116 gives 461, and 118 jumps
    // to 105. Codes outside 1 to 7 and 100 to 122 fall back to 336, tried here on both sides of
    // each range.
    const Case cases[] = {
        {1, 318},   {2, 323},   {3, 324},   {4, 325},   {5, 333},   {6, 334},   {7, 335},
        {100, 337}, {101, 340}, {102, 450}, {103, 451}, {104, 452}, {105, 453}, {106, 454},
        {107, 455}, {108, 456}, {109, 457}, {110, 458}, {111, 459}, {112, 460}, {113, 462},
        {114, 463}, {115, 464}, {116, 461}, {117, 465}, {118, 105}, {119, 106}, {120, 119},
        {121, 120}, {122, 466}, {0, 336},   {8, 336},   {99, 336},  {123, 336}, {-5, 336},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageIdForCode(c.code), c.id) << "code " << c.code;
        EXPECT_FALSE(LoadString(MessageIdForCode(c.code)).empty()) << "code " << c.code;
    }
}

TEST(StringTable, TextsAreStoredExactly) {
    EXPECT_EQ(LoadString(324), u" Незакрытая скобка { в позиции %ld");
    EXPECT_EQ(LoadString(119), u"\"/#\" ожидался, до \"#/\"");
    EXPECT_EQ(LoadString(465),
              u"Неправильный синтаксис в результирующем тексте (после включения всех include "
              u"файлов).\r\n");
    // These belong to codes 106 and 107, so a message text does not identify its code.
    EXPECT_EQ(LoadString(454), LoadString(455));
    // A bar inside a message is a plain "|", and doubled quotes stay doubled.
    EXPECT_NE(LoadString(450).find(u"\"\"#const = { const1 | const2 | const3 }\"\""),
              TextView::npos);
}

TEST(FormatString, FillsPlaceholders) {
    EXPECT_EQ(FormatString(u"в позиции %ld", {42}), u"в позиции 42");
    EXPECT_EQ(FormatString(u"позиция: %d.", {-1}), u"позиция: -1.");
    // A doubled percent sign becomes one and uses up no argument, so 7 is still there for %d.
    EXPECT_EQ(FormatString(u"%%variable%% = %d", {7}), u"%variable% = 7");
    EXPECT_EQ(FormatString(u"%s и %d", {u"текст", 3}), u"текст и 3");
    EXPECT_EQ(FormatString(u"%lu файлов", {size_t{12}}), u"12 файлов");
    // Nothing left to insert, or a conversion it does not know: kept as it is.
    EXPECT_EQ(FormatString(u"%d и %d", {1}), u"1 и %d");
    EXPECT_EQ(FormatString(u"%x %", {1}), u"%x %");
    EXPECT_EQ(FormatString(u"без чисел", {}), u"без чисел");
}

TEST(FormatString, CheckMessageWithPosition) {
    EXPECT_EQ(FormatString(LoadString(337), {5}),
              u"Некорректное определение переменной в позиции 5. Переменная должна быть "
              u"определена как \r\n\"#set %variable% = value\" и оканчиваться переносом строки.");
}
