// verbosa-cli: the template engine and the generation pipeline without a
// window. Each subcommand lives in its own file; this one dispatches.

#include "cli/cli_io.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "platform/temp_file_registry.h"

#include <cstring>
#include <string_view>

namespace {

// The one help text serves two uses: main prints it whole, and CommandHelp is given it together
// with a command name to produce the help of that command. A new subcommand or option therefore
// needs an entry here in the same layout as its neighbours, as well as a branch in main. The raw
// literal keeps quotes and line breaks as typed, and ends at the first closing parenthesis
// directly followed by a double quote, so that pair must not occur in the text.
constexpr std::string_view kHelp =
    R"(Использование: verbosa-cli КОМАНДА [ПАРАМЕТРЫ]

Генератор текстов по шаблону: {а|б|в} — один из вариантов, [а|б|в] — все в
произвольном порядке, [<, >а|б|в] — с разделителем.

Команды:
  check ФАЙЛ             проверить шаблон; выводит "ok ЧИСЛО_ВАРИАНТОВ"
                         или "error КОД ПОЗИЦИЯ" (сообщение — в stderr)
      --allow-undefined  неопределённая переменная не считается ошибкой
  preprocess ФАЙЛ        вывести шаблон после обработки директив
      --allow-undefined
  generate ФАЙЛ          сгенерировать тексты по шаблону
  generate --project ПРОЕКТ.zor
                         выполнить проект целиком (шаблон, настройки,
                         фильтр, ссылки); параметры ниже его переопределяют
      --order | --random порядок генерации (по умолчанию случайно)
      --count N|max      сколько вариантов нужно (по умолчанию max)
      --length MIN:MAX|off  ограничение длины; MAX может быть unlimited
      --autocorrect on|off  автокоррекция (по умолчанию включена)
      --rules BITS       девять символов 0/1: правила автокоррекции по порядку
      --similar off|exact|shingles  удаление похожих вариантов
      --shingle-length K --percent P  параметры метода шинглов
      --links on|off     расставлять ссылки (только с --project)
      --separator S      разделитель после каждого текста; <br> — перевод строки
                         (по умолчанию <br><br>)
      --null             после каждого текста — байт NUL вместо разделителя
      -o ФАЙЛ            сохранить все тексты в один файл
      --out-dir ПАПКА    сохранить каждый текст в отдельный файл
      --encoding utf8|cp1251  кодировка вывода (по умолчанию utf8 в stdout
                         и cp1251 в файлах; символы, которых нет в cp1251,
                         записываются как "?" с предупреждением и кодом 1)
      --allow-undefined  неопределённая переменная не считается ошибкой
      --data ТАБЛИЦА.csv по тексту на каждую строку таблицы; столбцы —
                         переменные шаблона (%столбец%)
      --key СТОЛБЕЦ      ключ строки: её текст не меняется при повторе
      --per-row N        текстов на строку (по умолчанию 1)
      --names ОБРАЗЕЦ    имена файлов в --out-dir из столбцов, например
                         %услуга%-v-%город% (по умолчанию — ключ)
      -q, --quiet        без строки хода работы и без итоговой строки
      --format text|csv|json  csv и json: таблица number, length,
                         uniqueness, text (в stdout или в файл -o)
      --report ФАЙЛ.csv|ФАЙЛ.json  таблица принятых текстов: номер, длина,
                         уникальность среди них и номер ближайшего
  autocorrect            исправить текст из stdin (UTF-8) и вывести в stdout
      --rules BITS
  dedupe ИСХОДНАЯ ЦЕЛЕВАЯ  скопировать уникальные тексты папки в другую папку
                         (ЦЕЛЕВАЯ создаётся, если её нет)
      --method exact|shingles  --shingle-length K  --percent P
      --yes              не спрашивать перед записью в непустую папку
      -q, --quiet        без строки хода работы и без итоговой строки
      --report ФАЙЛ.csv|ФАЙЛ.json  каждый файл: kept или left out, и для
                         пропущенного — на какой оставленный он похож и насколько
  uniqueness ПУТЬ...     уникальность каждого текстового файла (папка — все
                         её файлы) среди всех указанных; строка на файл:
                         УНИКАЛЬНОСТЬ<TAB>ФАЙЛ<TAB>БЛИЖАЙШИЙ<TAB>СХОДСТВО
                         (БЛИЖАЙШИЙ «-» для единственного файла)
      --shingle-length K длина шингла (по умолчанию 7)
      --format text|csv|json  csv и json: file, uniqueness, nearest, similarity
  estimate ФАЙЛ          оценить уникальность текстов шаблона по выборке
      --samples N        размер выборки (по умолчанию 200)
      --count N|max  --similar off|exact|shingles  --shingle-length K
      --percent P  --autocorrect on|off
  synonyms ФАЙЛ          заменить слова шаблона, у которых есть синонимы,
                         группами {слово|синоним|...}
      --dictionary ПУТЬ  пользовательский словарь (можно несколько раз)
      --no-standard      без стандартного словаря
      --no-recent        без недавно использованных синонимов
      --into text|variables  в текст (по умолчанию) или в переменные #set
      --forms on|off     учитывать словоформы и заглавные буквы (по умолчанию on)
      --max N            не больше N синонимов в группе (по умолчанию 8, 0 — все)

  --help                 эта справка
  КОМАНДА --help         справка по команде
  --version              версия программы

Вместо любого читаемого файла можно указать «-» — стандартный ввод; файлы
и stdin — не больше 64 МБ. Значение можно писать через «=»: --count=5;
после «--» всё — имена файлов, даже если начинаются с «-».

Коды выхода: 0 — успех, 1 — ошибка в шаблоне или входных данных,
2 — неверные параметры командной строки.

Пример:
  verbosa-cli generate шаблон.txt --count 100 --order -o результат.txt
)";

} // namespace

// The checks run from the general to the particular: a missing command, the global help and
// version words, the help of one command, and then the dispatch. Whatever the chosen function
// returns becomes the exit code, so it has to follow the codes listed at the end of the help text.
int main(int argc, char** argv) {
    // An interrupted save leaves no temporary file behind.
    InstallTemporaryFileCleanup();
    // This must come before argv[1] is read: with no arguments argv[1] is a null pointer, and
    // building a string_view from null is undefined.
    if (argc < 2)
        return UsageError("не указана команда");
    // The view borrows the characters of argv, which live as long as the process.
    const std::string_view command = argv[1];
    // The command name itself is left out. For "verbosa-cli generate a.txt --count 5" argc is 5,
    // and args holds "a.txt", "--count" and "5".
    const Arguments args(argv + 2, argv + argc);

    // These words are tested before any command name, and what follows them on the line is
    // ignored.
    if (command == "--help" || command == "-h" || command == "help") {
        WriteStdout(kHelp);
        // Help that could not be written ends with 1, so a script that redirects it to a full disk
        // notices.
        return FinishStdout() ? 0 : 1;
    }
    if (command == "--version") {
        // The literals are joined at compile time, which works only while VERBOSA_VERSION is
        // defined as a string literal.
        WriteStdout("verbosa-cli " VERBOSA_VERSION "\n");
        return FinishStdout() ? 0 : 1;
    }
    // "COMMAND --help" before the command reads anything.
    if (AsksForHelp(args)) {
        // For a command without a help entry the text comes back empty. "verbosa-cli foo --help"
        // then falls through to the dispatch and ends as an unknown command instead of printing
        // nothing.
        const std::string help = CommandHelp(kHelp, command);
        if (!help.empty()) {
            WriteStdout(help);
            return FinishStdout() ? 0 : 1;
        }
    }
    // Names are compared whole and with their case, so "Check" or "chec" matches nothing. Each
    // function receives only the arguments after its name and parses them itself.
    if (command == "check")
        return RunCheckCommand(args);
    if (command == "preprocess")
        return RunPreprocessCommand(args);
    if (command == "generate")
        return RunGenerateCommand(args);
    if (command == "autocorrect")
        return RunAutocorrectCommand(args);
    if (command == "dedupe")
        return RunDedupeCommand(args);
    if (command == "synonyms")
        return RunSynonymsCommand(args);
    if (command == "uniqueness")
        return RunUniquenessCommand(args);
    if (command == "estimate")
        return RunEstimateCommand(args);
    // The view is copied into a std::string because a string and a string_view could not otherwise
    // be joined with a plain plus here.
    return UsageError("неизвестная команда " + std::string(command));
}
