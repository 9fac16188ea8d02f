#pragma once
// What the window keeps of the attached data table: its columns and first
// data row, for the dialog, the editor's marked variables, the preview and
// the check before a run. Reading a large table takes a second, so it is
// read when chosen and again only when the file has changed since (its size
// or modification time differ).

#include "platform/text.h"
#include "platform/text_file.h"
#include "template/preprocessor_variables.h"

#include <QStringList>
#include <optional>
#include <string>

struct DataTableHead {
    std::string Path;
    std::string Stamp; // the file's size and modification time when read
    QStringList Columns;
    std::optional<VariableTable> FirstRow; // none when the table has no data row
    Text FirstRowFault;                    // then why
    TextDamage Damage; // bytes the file's encoding could not hold (read as U+FFFD)

    // True when this was read from `path` as the file is now.
    bool IsCurrentFor(const std::string& path) const;
};

// Reads a table file's columns and first row; on a fault, nothing and
// `fault` says why.
std::optional<DataTableHead> ReadDataTableHead(const std::string& path, QString& fault);
