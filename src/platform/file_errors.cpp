#include "platform/file_errors.h"

#include <cerrno>
#include <cstring>
#include <string>

Text FileErrorReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return u"нет прав доступа";
    case ENOSPC:
        return u"нет места на диске";
    case EDQUOT:
        return u"превышена дисковая квота";
    case EISDIR:
        return u"это папка";
    case ENOENT:
        return u"нет такого файла или папки";
    case ENOTDIR:
        return u"часть пути не является папкой";
    case EROFS:
        return u"файловая система доступна только для чтения";
    case ENAMETOOLONG:
        return u"слишком длинное имя файла";
    case ELOOP:
        return u"слишком много символических ссылок";
    case EIO:
        return u"ошибка ввода-вывода";
    case EFBIG:
        return u"файл слишком велик";
    case ENXIO:
        return u"никто не читает из канала, или устройство недоступно";
    case EBUSY:
    case ETXTBSY:
        return u"файл занят";
    case EMFILE:
    case ENFILE:
        return u"открыто слишком много файлов";
    case ENOMEM:
        return u"не хватает памяти";
    case EPIPE:
        return u"читающая сторона закрыла канал";
    default:
        break;
    }
    // A reason without a translation: the system's own text.
    char buffer[256] = {};
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return u"ошибка " + AsciiToText(std::to_string(error)) + u" (" + Utf8ToText(text) + u")";
}
