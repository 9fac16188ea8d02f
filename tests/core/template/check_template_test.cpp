/*
 * Pins what a template check reports to the user: a status, a message, the processed text and the
 * stretch of the template to select. A passing template yields text with its variables filled in,
 * a fault yields a message and usually a selection. An undefined variable stands between the two:
 * it yields a question, which is answered either in advance through the argument of CheckTemplate
 * or afterwards through AnswerUndefinedVariable, and both ways must agree. Positions and
 * selections count a CR LF break as one character.
 */
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "template/check_template.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckTemplate, PassingTemplateGivesTextAndSuccessMessage) {
    const TemplateCheck check =
        CheckTemplate(u"#set %a% = {x|y}\r\n%a%!\r\nend", UndefinedVariableAnswer::Ask);
    EXPECT_EQ(check.status, TemplateCheckStatus::Passed);
    // The #set line is gone and its value stands in place of %a%, but {x|y} is not expanded: the
    // check returns a template, not a finished text.
    EXPECT_EQ(check.processedText, u"{x|y}!\r\nend");
    // The padding spaces are part of the expected message.
    EXPECT_EQ(check.message, u"     Синтаксис корректен.         ");
    EXPECT_FALSE(check.HasSelection());
}

struct MessageCase {
    const char16_t* templateText;
    int code;
    // Counted from 1 in the rows with codes 1 to 7 and from 0 in those from 100 up; -1 means no
    // place is known. In "x\r\n{a" the brace is the third character, as the break counts once, so
    // the position is 3.
    int position;
    const char16_t* message;
    // The end is exclusive. Codes 100 and 101 cover the four characters of "#set", so position 2
    // gives 2 to 6; the other rows with a position select one character.
    int selectionStart;
    int selectionEnd;
};

const MessageCase kMessages[] = {
    {u"a}b", 1, 2, u"Лишняя скобка } в позиции 2", 1, 2},
    {u"x\r\n{a", 3, 3, u" Незакрытая скобка { в позиции 3", 2, 3},
    {u"[a}b]", 5, 3, u"Лишняя скобка } в позиции 3", 2, 3},
    {u"[<, a|b]", 7, 2, u"Некорректный синтаксис для <> скобок в позиции 2", 1, 2},
    {u"x\r\n#set %v% = 1", 100, 2,
     u"Некорректное определение переменной в позиции 2. Переменная должна быть определена "
     u"как \r\n\"#set %variable% = value\" и оканчиваться переносом строки.",
     2, 6},
    {u"#set %{% = 1\r\n", 101, 0,
     u"Запрещенный символ в определении переменной, позиция: 0. Имя переменной не может "
     u"содержать символы \" { } [ ] \".",
     0, 4},
    {u"ab #const = {a}", 110, 3,
     u"Неправильное определение константы на позиции 3 - \"#const\" должно начинаться с начала "
     u"строки.\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 "
     u"}\"\"  и заканчиваться знаком Enter.",
     3, 4},
    {u"#set %a% = %a%\r\n", 118, 0, u"Переменные объявлены рекурсивно.", 0, 1},
    {u"x #/", 120, 2, u"\"/#\" ожидался, до \"#/\"", 2, 3},
    {u"/# x", 121, 2, u"\"#/\" ожидался, после \"/#\"", 2, 3},
    // A use without its number at the end of the line has no position.
    {u"#const = {a}\r\n%const%[", 108, -1, u"Неизвестная ошибка", -1, -1},
    // Passes every check but cannot be parsed: the separator rewrite leaves
    // a "<" without its ">".
    {u"[<><]", 117, 0,
     u"Неправильный синтаксис в результирующем тексте (после включения всех include "
     u"файлов).\r\n",
     0, 1},
    // Constants bring a separator fault together.
    {u"#const = {<}\r\n[%const%[1]a|b]", 117, 0,
     u"Неправильный синтаксис в результирующем тексте (после включения всех include "
     u"файлов).\r\n",
     0, 1},
};

class CheckTemplateMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CheckTemplateMessages, FormatsMessageAndSelection) {
    const MessageCase& c = GetParam();
    const TemplateCheck check = CheckTemplate(c.templateText, UndefinedVariableAnswer::Ask);
    EXPECT_EQ(check.status, TemplateCheckStatus::Fault);
    EXPECT_EQ(check.result, (CheckResult{c.position, c.code}));
    EXPECT_EQ(check.message, c.message);
    EXPECT_TRUE(check.showMessage);
    EXPECT_EQ(check.selectionStart, c.selectionStart);
    EXPECT_EQ(check.selectionEnd, c.selectionEnd);
    // A fault must not hand over a half-processed text.
    EXPECT_TRUE(check.processedText.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CheckTemplateMessages, ::testing::ValuesIn(kMessages));

TEST(CheckTemplate, UndefinedVariableIsAQuestion) {
    const Text templateText = u"#set %a% = 1\r\n%a% %b%\r\nline";
    const TemplateCheck question = CheckTemplate(templateText, UndefinedVariableAnswer::Ask);
    EXPECT_EQ(question.status, TemplateCheckStatus::Question);
    EXPECT_EQ(question.message, u"Обнаружена неопределённая переменная. Показать её?");
    // "#set %a% = 1" is 12 characters, the break one and "%a% " four, so %b% starts at 17.
    EXPECT_EQ(question.result, (CheckResult{17, 119}));

    // "Yes": select the variable and fail, with no further message.
    const TemplateCheck shown = AnswerUndefinedVariable(question, true);
    EXPECT_EQ(shown.status, TemplateCheckStatus::Fault);
    EXPECT_FALSE(shown.showMessage);
    EXPECT_EQ(shown.selectionStart, 17);
    EXPECT_EQ(shown.selectionEnd, 18);
    EXPECT_EQ(CheckTemplate(templateText, UndefinedVariableAnswer::Yes).status,
              TemplateCheckStatus::Fault);

    // "No": go on as if nothing was found; the text keeps its CR LF breaks.
    for (const TemplateCheck& passed : {AnswerUndefinedVariable(question, false),
                                        CheckTemplate(templateText, UndefinedVariableAnswer::No)}) {
        // The undefined %b% stays as typed while the defined %a% still becomes 1.
        EXPECT_EQ(passed.status, TemplateCheckStatus::Passed);
        EXPECT_EQ(passed.processedText, u"1 %b%\r\nline");
        EXPECT_EQ(passed.message, LoadString(Ids::kSyntaxCorrect));
        EXPECT_FALSE(passed.HasSelection());
    }
}

TEST(CheckTemplate, UnparsableTextAfterNoIsStillAFault) {
    const TemplateCheck check = CheckTemplate(u"%b% [<><]", UndefinedVariableAnswer::No);
    EXPECT_EQ(check.status, TemplateCheckStatus::Fault);
    // Answering No waives only code 119; the parse that follows can still fail, here with 117.
    EXPECT_EQ(check.result, (CheckResult{0, 117}));
}

TEST(CheckTemplate, SelectionStaysInsideTheTemplate) {
    // Unknown codes select the character before the position, clamped.
    EXPECT_EQ(CheckMessage({0, 0}), u"Неизвестная ошибка");
    const CheckSelection atStart = SelectionForResult({0, 0}, 5);
    EXPECT_EQ(atStart.start, 0);
    EXPECT_EQ(atStart.end, 0);
    // Code 100 would cover 9 to 13, so both ends are pulled back to the length, 6, leaving an
    // empty selection.
    const CheckSelection pastEnd = SelectionForResult({9, 100}, 6);
    EXPECT_EQ(pastEnd.start, 6);
    EXPECT_EQ(pastEnd.end, 6);
    // A position of -1 is kept as "no selection" and not clamped to 0, which would put the caret
    // at the start.
    const CheckSelection none = SelectionForResult({-1, 108}, 6);
    EXPECT_EQ(none.start, -1);
}

} // namespace
