#pragma once
// Pages from a data table: the template is made once per row, each column a
// variable (%column% takes the row's cell, as a definition line would give
// it), and each row gets its texts through the whole pipeline of a run:
// autocorrection, length limits, the "delete similar" filter (one filter for
// the whole batch, so every text is compared with every text before it) and
// links.
//
// With a key column the draws of a row come from a stream keyed by the
// run's secret and the row's key (KeyedRandomScope): the same template,
// settings, secret and key give the same texts again, whatever the other
// rows are, unless the filter now rejects a draw it accepted before (the
// row is then listed as redrawn). Without a key column draws are secure
// random. Runs on the calling thread.

#include "datatable/data_table.h"
#include "platform/task.h"
#include "platform/text.h"
#include "records/generation_settings.h"
#include "template/check_result.h"
#include "template/preprocessor_variables.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TableRunSettings {
    int textsPerRow = 1;
    std::optional<size_t> keyColumn;
    // The project's secret for keyed rows (see NewRandomSecret); required
    // with a key column.
    std::string secret;
    // Draws tried for one text before the row is reported.
    int attemptsPerText = 200;
};

// One accepted text.
struct TableText {
    int64_t row = 0;                          // 1 for the first data row
    int indexInRow = 0;                       // 1 to textsPerRow
    Text key;                                 // the key cell, empty without a key column
    const std::vector<Text>* cells = nullptr; // the row, for naming files
    Text content;
};

// A row that got fewer texts than asked for, with the reason.
struct TableRowShortfall {
    int64_t row = 0;
    Text key;
    int texts = 0; // accepted
    Text reason;
};

struct TableRunOutcome {
    int64_t rows = 0;  // rows read
    int64_t texts = 0; // texts accepted
    std::vector<TableRowShortfall> shortfalls;
    // Keyed rows whose draws the filter rejected at least once.
    std::vector<std::pair<int64_t, Text>> redrawn;
    // A fault that ended the run early: a malformed row of the table, or a
    // template fault that every row would share (an undefined variable).
    std::optional<Text> fault;
    // When that fault is the template's own (found by its preprocessing):
    // its code and its position in the template.
    std::optional<CheckResult> templateFault;
    bool stopped = false;
    bool sinkFailed = false;
};

// Receives each accepted text in order; false ends the run (a write fault).
using TableTextSink = std::function<bool(TableText&&)>;
// Called after each row with its number.
using TableRowProgress = std::function<void(int64_t row)>;

// The cells of a row as the template's variables ("%column%" -> cell), as
// a definition line would give them (line breaks read as a template's).
VariableTable RowVariables(const std::vector<Text>& columns, const std::vector<Text>& cells);

// `templateText` as read (any line breaks), `templateFolder` where its
// includes are looked up first.
TableRunOutcome RunDataTable(TextView templateText, const std::string& templateFolder,
                             DataTable& table, const GenerationSettings& settings,
                             const TableRunSettings& run, const TableTextSink& sink,
                             StopToken stop = {}, const TableRowProgress& progress = {});

// What a run says about its rows, one line each: rows that fell short
// ("строка 12 (Москва): текстов 0 из 1 — REASON") and, in one line, the
// keyed rows that were drawn again because of the filter.
std::vector<Text> TableRunReportLines(const TableRunOutcome& outcome, int textsPerRow);
