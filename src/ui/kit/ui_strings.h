#pragma once
// The window's texts, looked up by their string-table number (the numbers
// are named in resources/string_ids.h).

#include "resources/string_ids.h"

#include <QString>

QString UiString(int id);

// One line of a multi-line string (the toolbar texts), without the line
// break; empty past the last line.
QString UiStringLine(int id, int line);
