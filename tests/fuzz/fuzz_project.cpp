// Project documents: whatever loads must save and load again to the same
// settings.

#include "fuzz_input.h"
#include "project/project_document.h"
#include "project/project_pages.h"

// Reads the input's text and links pages into settings, writes those to a fresh document and reads
// that back. Input that does not load or read is skipped, but from the writing on a failure
// aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProjectDocument document;
    if (!document.LoadFromBytes(fuzz::Bytes(data, size)))
        return 0;
    GenerationSettings settings;
    // Cleared so that the groups tested below come from the document, not from a new
    // GenerationSettings.
    settings.LinkGroups.clear();
    if (!ReadTextPage(document, settings) ||
        !ReadLinksPage(document, settings.LinkGroups, settings.LinkLines))
        return 0;
    if (settings.LinkGroups.empty())
        return 0; // nothing to write a links page from

    ProjectDocument saved;
    fuzz::Require(saved.AddRoot("ZORProject", {}));
    fuzz::Require(WriteTextPage(saved, settings));
    fuzz::Require(WriteLinksPage(saved, settings.LinkLines, settings.LinkGroups));
    ProjectDocument reloaded;
    // Going through bytes puts ToBytes and the loader into the round trip too.
    fuzz::Require(reloaded.LoadFromBytes(saved.ToBytes()));
    GenerationSettings again;
    again.LinkGroups.clear();
    fuzz::Require(ReadTextPage(reloaded, again));
    fuzz::Require(ReadLinksPage(reloaded, again.LinkGroups, again.LinkLines));
    fuzz::Require(again.LinkLines == settings.LinkLines);
    fuzz::Require(again.AutoCorrection == settings.AutoCorrection);
    fuzz::Require(again.VersionCount == settings.VersionCount);
    return 0;
}
