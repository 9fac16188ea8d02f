#pragma once
// The commands of the links page. The button column and the context menu
// send the same ones; each acts on the active list.

enum class LinksCommand {
    Add,          // add one link
    AddSeveral,   // add several links
    Edit,         // edit the selected link
    EditAll,      // edit all links
    Delete,       // delete the selected link
    DeleteAll,    // delete all links
    LoadFromFile, // append the lines of a text file
    SaveToFile,   // write the list's lines to a text file
};

inline constexpr int kLinksCommandCount = 8;
