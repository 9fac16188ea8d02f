/*
 * Reads the columns and first row of a table file and stamps the result, so that IsCurrentFor can
 * tell from file status alone whether another read is needed.
 */
#include "ui/main_window/data_table_head.h"

#include "datatable/data_table.h"
#include "datatable/table_run.h"
#include "ui/kit/qt_text.h"

#include <sys/stat.h>

namespace {

// The size and modification time of a file, to tell whether it changed
// since it was read; empty when it cannot be looked at.
std::string FileStamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return {};
    // For 2048 bytes changed at second 1000 and 5 nanoseconds this gives "2048 1000.5": good for
    // comparing, not a decimal time.
    return std::to_string(status.st_size) + ' ' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec);
}

} // namespace

bool DataTableHead::IsCurrentFor(const std::string& path) const {
    // Without the test for an empty stamp, two failed looks at the file would count as a match.
    return !path.empty() && path == Path && !Stamp.empty() && Stamp == FileStamp(path);
}

std::optional<DataTableHead> ReadDataTableHead(const std::string& path, QString& fault) {
    DataTableHead head;
    head.Path = path;
    // Taken before reading, so a change made meanwhile makes the head outdated.
    head.Stamp = FileStamp(path);
    DataTableFault problem;
    std::optional<DataTable> table = DataTable::Open(path, problem);
    if (!table) {
        fault = ToQString(problem.message);
        return std::nullopt;
    }
    head.Damage = table->Damage();
    for (const Text& column : table->Columns())
        head.Columns << ToQString(column);
    std::vector<Text> cells;
    // A missing first row is no failure: the columns are still returned.
    if (table->NextRow(cells, problem))
        head.FirstRow = RowVariables(table->Columns(), cells);
    else
        head.FirstRowFault = problem.message.empty() ? Text(u"в таблице нет ни одной строки данных")
                                                     : problem.message;
    return head;
}
