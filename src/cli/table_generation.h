#pragma once
// verbosa-cli generate … --data TABLE.csv: one text (or --per-row N) for each
// row of a data table, the columns as the template's variables.

#include "output/result_table.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "records/generation_settings.h"

#include <functional>
#include <optional>
#include <string>

struct TableGenerationRequest {
    Text templateText;          // as read, any line breaks
    std::string templateFolder; // where includes are looked up first
    GenerationSettings settings;
    std::string dataPath;
    std::string keyColumn; // empty: rows are drawn secure random
    int perRow = 1;
    std::optional<Text> namesPattern; // --names
    std::string outFile;
    std::string outDir;
    Text separator; // effective
    std::optional<TextEncoding> encoding;
    bool quiet = false; // no summary line
    // --format csv|json: one table of row, key, length and text, into -o
    // or to standard output.
    std::optional<TableFormat> table;
    // --report: a table of each text's row, key, length, uniqueness among
    // the texts and the row of its nearest text.
    std::string reportPath;
    // The name template faults are printed with ("FILE:LINE:COLUMN: ").
    std::string templateName;
    // Gives the secret of keyed rows (after a message on a fault: nothing);
    // unset: the secret kept beside the table (TableSecret).
    std::function<std::optional<std::string>()> secret;
};

// The secret of keyed rows for a table run without a project: kept beside
// the table in "TABLE.csv.verbosa-secret" (readable by its owner only),
// made on the first keyed run. Nothing after a message when it cannot be
// stored.
std::optional<std::string> TableSecret(const std::string& dataPath);

// Runs the table and writes the texts; returns the exit status (0 when
// every row got its texts, 1 on any fault or shortfall, which is listed on
// stderr by row number and key).
int RunTableGeneration(const TableGenerationRequest& request);
