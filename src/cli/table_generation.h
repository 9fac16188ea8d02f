#pragma once
// verbosa-cli generate … --data TABLE.csv: one text (or --per-row N) for each
// row of a data table, the columns as the template's variables.

#include "output/result_table.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "records/generation_settings.h"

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
};

// Runs the table and writes the texts; returns the exit status (0 when
// every row got its texts, 1 on any fault or shortfall, which is listed on
// stderr by row number and key).
int RunTableGeneration(const TableGenerationRequest& request);
