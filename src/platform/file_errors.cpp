/*
 * Puts failed file operations into Russian phrases that can end a message. FileErrorReason maps
 * the errno alone, while the other two functions also examine the path and share its wording. They
 * use stat, which follows symbolic links, so a link is described by what it leads to.
 */
#include "platform/file_errors.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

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
    // This form of strerror_r may return a fixed string and leave the buffer untouched, so the
    // returned pointer is the one to read.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return u"ошибка " + AsciiToText(std::to_string(error)) + u" (" + Utf8ToText(text) + u")";
}

Text FileKindReason(const std::string& path) {
    struct stat info {};
    // The empty answer also covers a path that stat cannot examine, for instance for lack of
    // permission.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return {};
    if (S_ISDIR(info.st_mode))
        return FileErrorReason(EISDIR);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return u"это устройство";
    if (S_ISFIFO(info.st_mode))
        return u"это канал (FIFO)";
    if (S_ISSOCK(info.st_mode))
        return u"это сокет";
    return u"это не обычный файл";
}

Text WriteFaultReason(const std::string& path, int error) {
    struct stat info {};
    // The stat call may change errno, but the reason is taken from the `error` parameter, which
    // keeps the code of the failed write.
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0) {
        if (S_ISSOCK(info.st_mode))
            return u"это сокет, в него нельзя записать как в файл";
        if (S_ISFIFO(info.st_mode))
            return u"никто не читает из канала";
        if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            return u"устройство недоступно";
    }
    // Also reached for ENXIO when stat fails or the path now names another kind of file; the
    // table's phrase then names both possible causes.
    return FileErrorReason(error);
}
