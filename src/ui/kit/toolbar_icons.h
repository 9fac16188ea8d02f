#pragma once
// The toolbar images, drawn by the program at 32 × 32 (and twice that for
// high-density screens).

#include <QIcon>

enum class ToolbarIcon {
    SaveProject,
    CheckSyntax,
    Synonyms,
    Generate,
    About,
    Help,
    DeleteSimilar,
    Shuffle,
    Stop,
    Uniqueness
};

QIcon MakeToolbarIcon(ToolbarIcon icon);
