#pragma once
// File names for the texts of a data table, made from a pattern of columns
// ("%service%-v-%city%"): safe on any system (no folder separators or
// control characters, no leading dot, no name reserved on Windows, at most
// 200 bytes), never empty (the row number then), and each used once (a
// repeated name is numbered: "Москва-2"). ".txt" is added.

#include "platform/text.h"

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

private:
    struct Piece {
        Text literal;
        int column = -1; // a column's cell instead of the literal
    };
    std::vector<Piece> m_pieces;
    std::set<std::string> m_used;
};

// The safe form of one file name (without extension) as described above;
// `fallback` when nothing is left.
Text SafeFileName(TextView name, TextView fallback);
