#include "generation/job_reporter.h"
#include "output/saving_messages.h"
#include "resources/string_table.h"

#include <gtest/gtest.h>

namespace {

TEST(SavingMessages, EveryNumberHasItsText) {
    const struct {
        int id;
        const char16_t* text;
    } cases[] = {
        {kStringResultsSaved, u"Результаты успешно сохранены"},
        {kStringResultsNotSaved, u"Результаты не были сохранены."},
        {kStringSaveErrors,
         u"При сохранении возникли ошибки. Некоторые данные могли быть утеряны."},
        {kStringAutoSaveNoFolder, u"Папка указанная в свойствах авто сохранения не существует."},
        {kStringAutoSaveNoSubfolder,
         u"Не удалось создать подпапку, определенную в опциях авто сохранения."},
        {kStringAutoSaveManyFilesFailed, u"Возникла ошибка при авто сохранении резулЬтатов в "
                                         u"разные файлы. Некоторые данные могут быть потеряны."},
        {kStringAutoSaveOneFileFailed,
         u"Не удалось сохранить результаты по пути, указанные в опциях автосохранения."},
        {kStringBadFileNameFormat, u"Неправильный формат файла."},
        {kStringNothingToSave,
         u"Результатов нет: сохранять нечего, прежние файлы оставлены как были."},
        {kGenerationTaskStringId, u"Генерация..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

} // namespace
