/*
 * Pins the exact Russian wording that LoadString returns for the messages about saving, so that a
 * shifted number or a changed text in the string table is noticed.
 */
#include "generation/job_reporter.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

namespace {

// The tests of auto-save compare message ids only, so the wording has to be checked here.
TEST(SavingMessages, EveryNumberHasItsText) {
    // Only the ids listed here are checked, so a new message needs its own row. The last row is a
    // progress text rather than the outcome of a save.
    const struct {
        int id;
        const char16_t* text;
    } cases[] = {
        {Ids::kResultsSaved, u"Результаты успешно сохранены"},
        {Ids::kResultsNotSaved, u"Результаты не были сохранены."},
        {Ids::kSaveErrors, u"При сохранении возникли ошибки. Некоторые данные могли быть утеряны."},
        {Ids::kAutoSaveNoFolder, u"Папка указанная в свойствах авто сохранения не существует."},
        {Ids::kAutoSaveNoSubfolder,
         u"Не удалось создать подпапку, определенную в опциях авто сохранения."},
        {Ids::kAutoSaveManyFilesFailed, u"Возникла ошибка при авто сохранении результатов в "
                                        u"разные файлы. Некоторые данные могут быть потеряны."},
        {Ids::kAutoSaveOneFileFailed,
         u"Не удалось сохранить результаты по пути, указанные в опциях автосохранения."},
        {Ids::kBadFileNameFormat, u"Неправильный формат файла."},
        {Ids::kNothingToSave,
         u"Результатов нет: сохранять нечего, прежние файлы оставлены как были."},
        {Ids::kTaskGenerating, u"Генерация..."},
    };
    // The id is printed on failure, because a wrong text alone would not tell which entry was
    // asked for.
    for (const auto& c : cases)
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

} // namespace
