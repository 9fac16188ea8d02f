#pragma once
// Russian reasons for failed file operations, for messages such as
// "не удалось записать файл X: нет места на диске".

#include "platform/text.h"

#include <string>

// The reason for an errno value of a failed open, read, write or rename.
Text FileErrorReason(int error);

// What a path names when that is no regular file: "это папка", "это
// устройство", "это канал (FIFO)", "это сокет"; empty for a regular file or
// a path that names nothing.
Text FileKindReason(const std::string& path);

// The reason for a failed write to `path`, told apart by what stands there
// where the errno alone is ambiguous (ENXIO is a pipe without a reader, a
// socket, or a device that is not there).
Text WriteFaultReason(const std::string& path, int error);
