/*
 * Names the numbers under which the synonym windows look up their texts. A window passes one of
 * them to UiString and gets the text back, as the dialog with the synonyms of one word does for
 * its title and buttons. The header holds numbers and no text, so changing a value makes the same
 * name fetch a different string.
 */
#pragma once
// String numbers of the synonym windows.

namespace SynonymStrings {
inline constexpr int kNotLoaded = 2400;
inline constexpr int kLoadErrors = 2401;
inline constexpr int kLoading = 2402;
inline constexpr int kNoSynonyms = 2403;
inline constexpr int kGroupModeHint = 2404;
inline constexpr int kTipsTitle = 2410;
inline constexpr int kReplaceWithSynonyms = 2411;
inline constexpr int kClose = 2412;
inline constexpr int kGroupModeTitle = 2420;
// Some command codes of CSynonymsModeRichEditCtrl have the same names but other values: kAddToList
// is 2421 here and 32837 there. The two must not be mixed, since RunCommand takes the command
// code.
inline constexpr int kAddToList = 2421;
inline constexpr int kRemoveFromList = 2422;
inline constexpr int kAddAllFound = 2423;
inline constexpr int kRemoveAll = 2424;
inline constexpr int kCopy = 2425;
inline constexpr int kAddAs = 2426;
inline constexpr int kAsVariables = 2427;
inline constexpr int kIntoText = 2428;
inline constexpr int kApply = 2429;
inline constexpr int kCancel = 2430;
inline constexpr int kOptions = 2431;
inline constexpr int kRemove = 2432;
inline constexpr int kDictionariesTitle = 2440;
inline constexpr int kUserDictionaries = 2441;
inline constexpr int kStandardDictionaries = 2442;
inline constexpr int kNotEditable = 2443;
inline constexpr int kRecentlyUsed = 2444;
inline constexpr int kEdit = 2445;
inline constexpr int kLess = 2446;
inline constexpr int kMore = 2447;
inline constexpr int kOk = 2448;
inline constexpr int kDialogCancel = 2449;
inline constexpr int kLineCount = 2450;
inline constexpr int kCannotOpen = 2451;
inline constexpr int kBadFormat = 2452;
inline constexpr int kPreEditText = 2453;
inline constexpr int kPreEditDontShow = 2454;
inline constexpr int kPreEditOk = 2455;
inline constexpr int kWordForms = 2456;
inline constexpr int kGroupSize = 2457;
// Captions of the group mode's word list and synonym box.
inline constexpr int kListCaption = 2490;
inline constexpr int kSynonymsCaption = 2491;
} // namespace SynonymStrings
