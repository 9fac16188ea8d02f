#pragma once
// String numbers of the messages about saving results.

constexpr int kStringResultsSaved = 338;            // information
constexpr int kStringResultsNotSaved = 321;         // warning
constexpr int kStringSaveErrors = 355;              // warning
constexpr int kStringAutoSaveNoFolder = 113;        // warning
constexpr int kStringAutoSaveNoSubfolder = 114;     // warning
constexpr int kStringAutoSaveManyFilesFailed = 115; // warning
constexpr int kStringAutoSaveOneFileFailed = 116;   // warning
constexpr int kStringBadFileNameFormat = 117;       // warning
constexpr int kStringNothingToSave = 2725;          // information: no results, old files kept
