#pragma once
// File names for the texts of a data table, made from a pattern of columns
// ("%service%-v-%city%"): safe on any system (no folder separators or
// control characters, no leading dot, no name reserved on Windows, at most
// 200 bytes), never empty (the row number then), and each used once (a
// repeated name is numbered: "Москва-2"). ".txt" is added.

#include "output/result_files.h"
#include "output/result_texts_view.h"
#include "platform/file_writer.h"
#include "platform/text.h"
#include "platform/text_file.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class RowFileNames {
public:
    // Fails (nullopt, `fault` set) when the pattern names a column the
    // table does not have.
    static std::optional<RowFileNames> Make(TextView pattern, const std::vector<Text>& columns,
                                            Text& fault);

    // The name for text `indexInRow` (from 1) of a row; `numbered` adds the
    // index when rows have several texts.
    std::string NameFor(const std::vector<Text>& cells, int64_t row, int indexInRow, bool numbered);

    // The file name for one text named `name` (a row's key): made safe, the
    // number when nothing is left, numbered when it was used before.
    std::string NameFromText(TextView name, int64_t number);

private:
    // `base` + ".txt", numbered when that name was given before.
    std::string Unused(const std::string& base);

    struct Piece {
        Text literal;
        int column = -1; // a column's cell instead of the literal
    };
    std::vector<Piece> m_pieces;
    std::set<std::string> m_used;
};

// Saves each result into its own file in `folder`, named by its row's key
// (`keyOf(i)`, the result's number `numberOf(i)` when the key leaves no
// name) as RowFileNames names them, each text followed by the separator.
// Files of the same names are replaced, other files stay. ENODATA when
// there is nothing to save; else the first fault, the files written before
// it in place. A stop keeps the files written.
WriteStatus SaveResultsNamedByKeys(const std::string& folder, ResultTextsView results,
                                   const std::function<TextView(size_t)>& keyOf,
                                   const std::function<int64_t(size_t)>& numberOf,
                                   TextView effectiveSeparator, TextEncoding encoding,
                                   SaveProgress* progress = nullptr);

// The safe form of one file name (without extension) as described above;
// `fallback` when nothing is left.
Text SafeFileName(TextView name, TextView fallback);
