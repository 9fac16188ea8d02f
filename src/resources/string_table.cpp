// The string table and its printf-style formatter. The table is a sorted
// array searched by binary search; add new strings in number order, one
// entry per line (a test checks the order).

#include "resources/string_table.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Pairs a string number with its text. The view refers to a literal with static storage, which is
// why LoadString can hand it out with no ownership or lifetime for callers to manage.
struct StringEntry {
    int id;
    TextView text;
};

// clang-format off
constexpr StringEntry kStrings[] = {
    {105, u"Переменные объявлены рекурсивно."},
    {106, u"Обнаружена неопределённая переменная. Показать её?"},
    {109, u"ZOR Project (*.zor)|*.zor|All Files (*.*)|*.*||"},
    {113, u"Папка указанная в свойствах авто сохранения не существует."},
    {114, u"Не удалось создать подпапку, определенную в опциях авто сохранения."},
    {115, u"Возникла ошибка при авто сохранении резулЬтатов в разные файлы. Некоторые данные могут быть потеряны."},
    {116, u"Не удалось сохранить результаты по пути, указанные в опциях автосохранения."},
    {117, u"Неправильный формат файла."},
    {119, u"\"/#\" ожидался, до \"#/\""},
    {120, u"\"#/\" ожидался, после \"/#\""},
    {128, u"Verbosa 2.7"},
    {316, u"     Синтаксис корректен.         "},
    {318, u"Лишняя скобка } в позиции %ld"},
    {321, u"Результаты не были сохранены."},
    {322, u"Сохранить Проект   \nПроверить синтаксис \nСинонимы      \nГенерировать!\nО программе     \nПомощь     \n\n\n\n"},
    {323, u"Лишняя скобка ] в позиции %ld"},
    {324, u" Незакрытая скобка { в позиции %ld"},
    {325, u" Незакрытая скобка [ в позиции %ld"},
    {333, u"Лишняя скобка } в позиции %ld"},
    {334, u"Лишняя скобка ] в позиции %ld"},
    {335, u"Некорректный синтаксис для <> скобок в позиции %ld"},
    {336, u"Неизвестная ошибка"},
    {337, u"Некорректное определение переменной в позиции %ld. Переменная должна быть определена как \r\n\"#set %%variable%% = value\" и оканчиваться переносом строки."},
    {338, u"Результаты успешно сохранены"},
    {340, u"Запрещенный символ в определении переменной, позиция: %d. Имя переменной не может содержать символы \" { } [ ] \"."},
    {341, u"Позиция: %d"},
    {352, u"Сохранить Проект   \nУдалить похожие       \nПеремешать  \nОстановить     \nО программе     \nПомощь     \n\n\n\n"},
    {353, u"Max возможных вариантов:   "},
    {354, u"Сгенерировано вариантов:   "},
    {355, u"При сохранении возникли ошибки. Некоторые данные могли быть утеряны."},
    {364, u"Генерация..."},
    {365, u"Перемешивание..."},
    {366, u"Поиск..."},
    {367, u"Удаление..."},
    {382, u"#"},
    {383, u"Длина"},
    {384, u"Текст"},
    {402, u"Горячие клавиши для символов \" { } [ ] | \" доступны в контекстном меню"},
    {450, u"Неправильное определение константы на позиции %d - ожидается скобка {.\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 }\"\" и заканчиваться знаком Enter."},
    {451, u"Неправильное определение константы на позиции %d -  ожидается знак =\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 }\"\" и заканчиваться знаком Enter."},
    {452, u"Запрещенный символ в именя константы на позициии %d. Запрещенные символы: \" { } [ ] \"."},
    {453, u"Неправильное определение константы на позиции %d - макрос не завершён.\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 }\"\" и заканчиваться знаком Enter."},
    {454, u"Неправильное использование константы на позиции %d - ожидается скобка ].\r\nКостанта должна использоваться в виде: \"\"%%const%%[const_number]\"\"."},
    {455, u"Неправильное использование константы на позиции %d - ожидается скобка ].\r\nКостанта должна использоваться в виде: \"\"%%const%%[const_number]\"\"."},
    {456, u"Неправильное использование константы на позиции %d - неправильный индекс.\r\nКостанта должна использоваться в виде: \"\"%%const%%[const_number]\"\", где const_number не должно превышать количества данных в константе."},
    {457, u"Неправильное определение константы на позиции %d - ожидается новая строка (Enter)\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 }\"\" и заканчиваться знаком Enter."},
    {458, u"Неправильное определение константы на позиции %d - \"#const\" должно начинаться с начала строки.\r\nКонстанта должна быть объявлена как \"\"#const = { const1 | const2 | const3 }\"\"  и заканчиваться знаком Enter."},
    {459, u"Неправильное определение константы на позиции %d - слишком много данных в константе.\r\n Число данных в наборе должно совпадать с количеством данных первой определённой константы."},
    {460, u"Неправильное определение константы на позиции %d - не хватает данных в константе.\r\nЧисло данных в наборе должно совпадать с количеством данных первой определённой константы."},
    {461, u"Неправильный синтаксис вложенного файла (позиция %ld).\r\nОткройте его отдельно и проверьте на корректность синтаксиса."},
    {462, u"Неправильный include на позиции %ld - \"#include\" должен быть в начале строки.\r\n"},
    {463, u"Неправильное использование оператора include на позиции %d - не хватает кавычек."},
    {464, u"Неправильный include на позиции %ld - невозможно прочитать указанный файл.\r\n"},
    {465, u"Неправильный синтаксис в результирующем тексте (после включения всех include файлов).\r\n"},
};
// clang-format on

struct CodeMessage {
    // The check result code that MessageIdForCode searches for; the id beside it is a string
    // number to pass on to LoadString.
    int code;
    int id;
};

// Maps check result codes to string numbers. The lookup walks the table from the front, so unlike
// kStrings it does not depend on order, but if a code were listed twice the first entry would win.
// The two number ranges overlap: 105 is both a code (message 453) and a string number (the message
// of code 118), so the columns must not be swapped.
constexpr CodeMessage kCodeMessages[] = {
    {1, 318},   {2, 323},   {3, 324},   {4, 325},   {5, 333},   {6, 334},   {7, 335},   {100, 337},
    {101, 340}, {102, 450}, {103, 451}, {104, 452}, {105, 453}, {106, 454}, {107, 455}, {108, 456},
    {109, 457}, {110, 458}, {111, 459}, {112, 460}, {113, 462}, {114, 463}, {115, 464}, {116, 461},
    {117, 465}, {118, 105}, {119, 106}, {120, 119}, {121, 120},
};

// Compares each entry with the one before it. Being constexpr, it can run inside the static_assert
// below, so a misplaced entry stops the build instead of making LoadString miss texts at run time.
constexpr bool StringsAreSorted() {
    for (size_t i = 1; i < std::size(kStrings); ++i) {
        // Equality fails too, because a repeated number would leave its second text unreachable:
        // the binary search stops at the first entry that is not smaller than the key.
        if (kStrings[i - 1].id >= kStrings[i].id)
            return false;
    }
    return true;
}
static_assert(StringsAreSorted(), "string table entries must be in increasing number order");

// Appends the decimal form of the value. std::to_string gives only ASCII digits and perhaps a
// minus sign, so each char widens to the same UTF-16 unit and no conversion is needed.
void AppendNumber(Text& out, int64_t value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

} // namespace

// Binary search over kStrings, which relies on the strictly increasing order asserted above.
TextView LoadString(int id) {
    const auto* end = std::end(kStrings);
    const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
    // lower_bound returns the first entry whose number is not less than id, so a gap must be told
    // from a hit. For 107 it lands on 109 and the result is empty; for 466 it returns end, which
    // must be tested before it is dereferenced.
    if (it == end || it->id != id)
        return {};
    return it->text;
}

// Gives a string number, not a text: code 3 yields 324, which the caller then loads and, as that
// text holds "%ld", passes through FormatString with a position.
int MessageIdForCode(int code) {
    for (const CodeMessage& entry : kCodeMessages) {
        if (entry.code == code)
            return entry.id;
    }
    return kStringUnknownError;
}

// Copies the format from left to right, replacing placeholders as it meets them. Inserted values
// go straight to the output and are not scanned again, so a percent sign inside a text argument
// stays as it is.
Text FormatString(TextView format, std::initializer_list<FormatArg> args) {
    Text out;
    // Only a guess at the final size, to spare reallocations; longer results still grow as usual.
    out.reserve(format.size() + 16);
    const FormatArg* next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        const char16_t c = format[i];
        // A percent sign in the last position has nothing after it and is copied as an ordinary
        // character. This test also keeps the read of format[i + 1] below within bounds.
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            ++i;
            continue;
        }
        // Handled before the conversions, so it uses up no argument: "%%variable%%" in text 337
        // becomes "%variable%".
        if (format[i + 1] == u'%') {
            out += u'%';
            i += 2;
            continue;
        }
        // Length modifiers, then the conversion letter.
        size_t j = i + 1;
        // Skips any number of "l" letters. The width does not matter here, because FormatArg
        // already holds each number as int64_t.
        while (j < format.size() && format[j] == u'l')
            ++j;
        // A format that ends within the modifiers, such as "%l", gives the null character, which
        // matches no conversion and so leaves the text unchanged.
        const char16_t conversion = j < format.size() ? format[j] : u'\0';
        const bool known =
            conversion == u'd' || conversion == u'i' || conversion == u'u' || conversion == u's';
        // Copies only the percent sign and resumes right after it, so the rest of the placeholder
        // follows as ordinary characters. The argument is not used up: "%x %d" with the single
        // argument 7 gives "%x 7".
        if (!known || next == args.end()) {
            out += c;
            ++i;
            continue;
        }
        // The kind of the argument decides what is written, not the conversion letter, so a
        // mismatch between the two cannot misread the value.
        if (next->IsNumber())
            AppendNumber(out, next->Number());
        else
            out += next->AsText();
        ++next;
        // Continues behind the conversion letter. In "Позиция: %d" the percent sign is at 9 and j
        // is 10, so i becomes 11, the length of the text, and the loop ends.
        i = j + 1;
    }
    return out;
}
