#pragma once
// The data table of a project in its document: one element DataTable after
// the links page, written only when a table is attached or a secret exists,
// so a project without a table is written exactly as before, and readers
// that do not know the element pass over it.
//
//   ZORProject/DataTable/FileName   the table's path relative to the
//                                   project file's folder ("/" separated)
//   ZORProject/DataTable/KeyColumn  the key column, empty for none
//   ZORProject/DataTable/TextsPerRow the texts made for each row (1 when
//                                   missing or out of range)
//   ZORProject/DataTable/Secret     the secret of keyed rows, empty for none

#include "project/project_state.h"

#include <string>

class ProjectDocument;

// Appends DataTable when `table` has a path or a secret; `projectPath` is
// the path the document is written to. False when an append failed.
bool WriteDataTable(ProjectDocument& document, const ProjectDataTable& table,
                    const std::string& projectPath);

// Reads DataTable, if there is one, into `table` (else leaves it empty):
// the stored path is taken relative to the folder of `projectPath` unless
// it is absolute.
void ReadDataTable(const ProjectDocument& document, const std::string& projectPath,
                   ProjectDataTable& table);

// The path a project stores for a table: relative to the project file's
// folder when the two share a root, else absolute.
std::string StoredDataTablePath(const std::string& tablePath, const std::string& projectPath);
// The path a stored name stands for, the other way round.
std::string ResolvedDataTablePath(const std::string& stored, const std::string& projectPath);
