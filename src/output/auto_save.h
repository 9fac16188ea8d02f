#pragma once
// The auto-save that follows every generation, shuffle or delete-similar run
// and the Stop command. Runs on whichever thread finished the run and shows
// nothing itself: it returns the number of the warning to show, if any.

#include "output/result_files.h"
#include "output/result_texts_view.h"
#include "output/saving_options.h"
#include "platform/text.h"

// Saves the results as the options say: nothing when auto-save is off;
// otherwise into the target folder (or its subfolder named after the
// project, created when missing), one file named prefix + suffix of the
// format or one file per result numbered from 0. Returns 0 on success or
// when auto-save is off, else the message number: Ids::kNothingToSave (the
// list is empty: nothing is written or deleted, the files of the last save
// stay), 113 (the target folder does not exist), 114 (the subfolder cannot
// be created), 115 (a file of the series could not be written) or 116 (the
// one file could not be written). projectPath is the project's file,
// "Untitled" or empty when it has none. With `progress`, the save reports
// the texts done and ends early when its flag is cleared (a stop is no
// failure: it returns 0).
//
// The files are written in the options' encoding, except that a
// Windows-1251 save of texts the code page cannot hold is written as UTF-8
// instead (nobody is there to be asked, and "?" would lose what the user
// typed); `savedAsUtf8`, when given, tells whether that happened.
int AutoSaveResults(const SavingOptions& options, ResultTextsView results, TextView projectPath,
                    SaveProgress* progress = nullptr, bool* savedAsUtf8 = nullptr);
