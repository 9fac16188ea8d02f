/*
 * Maps string numbers to the interface texts of the program and hands them out by number. The
 * texts sit in one hash that is built on first use and not changed afterwards. UiString looks up a
 * whole text, and UiStringLine builds on it to pick one line out of a text that packs several. An
 * unknown number or line gives an empty string rather than an error, so a mistyped number shows up
 * as a blank caption.
 */
#include "ui/ui_strings.h"

#include <QHash>

namespace {

// Window texts until they join the program's string table.
const QHash<int, QString>& Table() {
    // Built once, on the first call, and then shared by reference. The texts are kept raw: "%d"
    // and "%s" are left for the caller to fill in, "&" marks the access key of a menu item, and a
    // tab stands between a menu caption and its shortcut. Numbers must be unique, because a later
    // entry with the same number would replace the earlier one without notice. Equal texts under
    // different numbers are fine, as with 2101 and 2102.
    static const QHash<int, QString> table = {
        {109, QStringLiteral("ZOR Project (*.zor)|*.zor|All Files (*.*)|*.*||")},
        {128, QStringLiteral("Verbosa 2.7")},
        {316, QStringLiteral("     Синтаксис корректен.         ")},
        {322, QStringLiteral("Сохранить Проект   \nПроверить синтаксис \nСинонимы      \nГенерировать!\n"
                             "О программе     \nПомощь     \n\n\n\n")},
        {341, QStringLiteral("Позиция: %d")},
        {352, QStringLiteral("Сохранить Проект   \nУдалить похожие       \nПеремешать  \nОстановить     \n"
                             "О программе     \nПомощь     \n\n\n\n")},
        {353, QStringLiteral("Max возможных вариантов:   ")},
        {354, QStringLiteral("Сгенерировано вариантов:   ")},
        {364, QStringLiteral("Генерация...")},
        {365, QStringLiteral("Перемешивание...")},
        {366, QStringLiteral("Поиск...")},
        {367, QStringLiteral("Удаление...")},
        {382, QStringLiteral("#")},
        {383, QStringLiteral("Длина")},
        {384, QStringLiteral("Текст")},
        {402, QStringLiteral("Горячие клавиши для символов \" { } [ ] | \" доступны в контекстном меню")},
        {2001, QStringLiteral("&Файл")},
        {2002, QStringLiteral("Новый проект")},
        {2003, QStringLiteral("Открыть проект...\tCtrl+O")},
        {2004, QStringLiteral("Сохранить проект...\tCtrl+S")},
        {2005, QStringLiteral("Сохранить проект как...\t")},
        {2006, QStringLiteral("&Мастер формул…\tCtrl+W")},
        {2007, QStringLiteral("Проверка текстов на уникальность…\tCtrl+U")},
        {2008, QStringLiteral("Расставлять ссылки")},
        {2009, QStringLiteral("Сохранить результаты")},
        {2010, QStringLiteral("Сохранить результаты в разные файлы")},
        {2011, QStringLiteral("Опции сохранения...")},
        {2012, QStringLiteral("&Выход")},
        {2013, QStringLiteral("Edit")},
        {2014, QStringLiteral("Вырезать\tCtrl+X")},
        {2015, QStringLiteral("Копировать\tCtrl+C")},
        {2016, QStringLiteral("Вставить\tCtrl+V")},
        {2017, QStringLiteral("Удалить\tDel")},
        {2018, QStringLiteral("Найти...\tCtrl+F")},
        {2019, QStringLiteral("Заменить...\tCtrl+H")},
        {2020, QStringLiteral("Синонимы")},
        {2021, QStringLiteral("Показать синонимы")},
        {2022, QStringLiteral("Скрыть синонимы  ")},
        {2023, QStringLiteral("Перейти в групповой режим...\tCtrl+M")},
        {2024, QStringLiteral("Словари...")},
        {2025, QStringLiteral("&Помощь")},
        {2026, QStringLiteral("&Помощь\tF1")},
        {2027, QStringLiteral("Сайт программы")},
        {2028, QStringLiteral("Письмо поддержке")},
        {2029, QStringLiteral("&О программе")},
        {2030, QStringLiteral("&Копировать выделенные\tCtrl+C")},
        {2031, QStringLiteral("Выделить все\tCtrl+A")},
        {2032, QStringLiteral("&Сохранить выделенные\tCtrl+S")},
        {2033, QStringLiteral("&Сохранить все")},
        {2034, QStringLiteral("&Сохранить выделенные в разные файлы\tCtrl+D")},
        {2035, QStringLiteral("Сохранить все в разные файлы")},
        {2036, QStringLiteral("Показать синонимы")},
        {2037, QStringLiteral("Скрыть синонимы  ")},
        {2040, QStringLiteral("Исходный текст")},
        {2041, QStringLiteral("Ссылки")},
        {2042, QStringLiteral("Результаты")},
        {2050, QStringLiteral("Невозможно загрузить проект.")},
        {2051, QStringLiteral("Невозможно сохранить проект.")},
        {2052, QStringLiteral("Проект сохранен успешно.")},
        {2053, QStringLiteral("Вы хотите сохранить проект перед выходом?")},
        {2054, QStringLiteral("Сохранить изменения для %s?")},
        {2055, QStringLiteral("Ассоциировать файл проекта ZOR (расширение .zor) с программой?")},
        {2056, QStringLiteral("Вы можете автоматически расставлять ссылки.")},
        {2057, QStringLiteral("Сохранить результаты перед выходом?")},
        {2058, QStringLiteral("Файл справки не найден: %s")},
        {2060, QStringLiteral("Настройки текста")},
        {2061, QStringLiteral("Длина текста от")},
        {2062, QStringLiteral("до")},
        {2063, QStringLiteral("Автокоррекция")},
        {2064, QStringLiteral("Опции...")},
        {2065, QStringLiteral("Общие настройки")},
        {2066, QStringLiteral("Количество вариантов")},
        {2067, QStringLiteral("Тип генерации")},
        {2068, QStringLiteral("Удалять похожие")},
        {2069, QStringLiteral("Расставлять ссылки")},
        {2070, QStringLiteral("По порядку")},
        {2071, QStringLiteral("Случайно")},
        {2072, QStringLiteral("Unlimited")},
        {2073, QStringLiteral("Max")},
        {2080, QStringLiteral("Опции автокоррекции")},
        {2081, QStringLiteral("Удалять пробелы в начале и конце строки")},
        {2082, QStringLiteral("Удалять пробелы перед знаками препинания")},
        {2083, QStringLiteral("Удалять лишние пробелы")},
        {2084, QStringLiteral("Начинать текст с заглавной буквы")},
        {2085, QStringLiteral("Начинать предложения с заглавной буквы")},
        {2086, QStringLiteral("Добавлять пробелы после знаков препинания")},
        {2087, QStringLiteral("Удалять двойные точки")},
        {2088, QStringLiteral("Удалять пустые абзацы")},
        {2089, QStringLiteral("Не изменять HTML-тэги")},
        {2090, QStringLiteral("Ok")},
        {2091, QStringLiteral("Отмена")},
        {2100, QStringLiteral("Опции удаления")},
        {2101, QStringLiteral("Удалить")},
        {2102, QStringLiteral("Удалить")},
        {2103, QStringLiteral("Удаление точных совпадений")},
        {2104, QStringLiteral("Удаление методом шинглов")},
        {2105, QStringLiteral("Длина шингла")},
        {2106, QStringLiteral("Допустимый процент схожести")},
        {2107, QStringLiteral("* HTML-тэги не учитываются")},
        {2110, QStringLiteral("О программе")},
        {2111, QStringLiteral("OK")},
    };
    // The reference stays valid until the program's static objects are destroyed, so callers need
    // not copy the table.
    return table;
}

} // namespace

// The lookup does not add an entry for a number it fails to find. UiString(2111) gives "OK", while
// 2038, which is not in the table, gives a null QString, for which isEmpty is true.
QString UiString(int id) {
    return Table().value(id);
}

QString UiStringLine(int id, int line) {
    // Empty parts are kept, so a line's index depends only on the line breaks before it. Text 322
    // has nine breaks and so ten lines, of which 6 to 9 are empty. Adding or removing a break
    // inside such a text shifts the index of every line after it.
    const QStringList lines = UiString(id).split(QLatin1Char('\n'));
    return line >= 0 && line < lines.size() ? lines[line] : QString();
}
