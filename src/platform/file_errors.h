#pragma once
// Russian reasons for failed file operations, for messages such as
// "не удалось записать файл X: нет места на диске".

#include "platform/text.h"

// The reason for an errno value of a failed open, read, write or rename.
Text FileErrorReason(int error);
