#pragma once
// The two halves of a project document: the text page (text and general
// options, autocorrection switches, similarity options) and the links page
// (link group options and link lines). Project files and the defaults file
// share them.

#include "links/link_group_options.h"
#include "platform/text.h"
#include "records/generation_settings.h"

#include <vector>

class ProjectDocument;

// Appends TextPage and everything below it under the root. Stops at the
// first failed append.
bool WriteTextPage(ProjectDocument& document, const GenerationSettings& settings);

// Reads the text page into `settings` with the chained reads project files
// have always been read with: a value is read only while the reads before it
// in its chain were found. Text options and the first eight autocorrection switches
// may be missing (then RemoveExtraParagraph is turned off and the rest keep
// what `settings` held); DoNotApplyAutoCorrectionToHtmlTags and every general
// and similarity option must be present. Returns whether they were.
bool ReadTextPage(const ProjectDocument& document, GenerationSettings& settings);

// Appends LinksPage: the five global options (taken from the first group),
// then one LinksGroup per options record with its LinkList. A group without
// a line list (a fresh project has none) gets an empty LinkList; with no
// groups at all the global options are the defaults. Fails when there are
// more line lists than groups, or an append fails.
bool WriteLinksPage(ProjectDocument& document, const std::vector<std::vector<Text>>& linkLines,
                    const std::vector<LinkGroupOptions>& groupOptions);

// Reads the links page: the five global options (all required), then every
// LinksGroup in document order with its three options and its lines. Each
// record receives the global values. Replaces both output lists. Returns
// whether the last value it looked for was found.
bool ReadLinksPage(const ProjectDocument& document, std::vector<LinkGroupOptions>& groupOptions,
                   std::vector<std::vector<Text>>& linkLines);
