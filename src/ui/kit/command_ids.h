#pragma once
// Command numbers of the main window's menu, toolbars and the results
// page's context menu.

namespace Cmd {
// File menu.
inline constexpr int kNewProject = 57600;
inline constexpr int kOpenProject = 57601;
inline constexpr int kSaveProject = 57603;
inline constexpr int kSaveProjectAs = 57604;
inline constexpr int kFormulaWizard = 32850;
inline constexpr int kFolderCheck = 32858;
inline constexpr int kInsertLinks = 32863;
inline constexpr int kSaveResults = 32778;
inline constexpr int kSaveResultsToFiles = 32803;
inline constexpr int kSavingOptions = 32833;
inline constexpr int kExit = 57665;
// Edit menu.
inline constexpr int kCut = 32869;
inline constexpr int kCopy = 32870;
inline constexpr int kPaste = 32871;
inline constexpr int kDelete = 32877;
inline constexpr int kFind = 32874;
inline constexpr int kReplace = 32875;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
// Synonyms menu.
inline constexpr int kToggleSynonyms = 32855;
inline constexpr int kGroupMode = 32856;
inline constexpr int kDictionaries = 32851;
// Help menu.
inline constexpr int kHelp = 32854;
inline constexpr int kWebSite = 32861;
inline constexpr int kSupportMail = 32862;
inline constexpr int kAbout = 57664;
// Toolbars.
inline constexpr int kToolbarSaveProject = 32772;
inline constexpr int kCheckSyntax = 32773;
inline constexpr int kToolbarSynonyms = 32834;
inline constexpr int kGenerate = 32775;
inline constexpr int kToolbarHelp = 32798;
inline constexpr int kDeleteSimilar = 32793;
inline constexpr int kShuffle = 32794;
inline constexpr int kStop = 32791;
// Results page.
inline constexpr int kCopySelected = 32779;
inline constexpr int kSelectAll = 32802;
inline constexpr int kSaveSelected = 32784;
inline constexpr int kSaveSelectedToFiles = 32785;
// Uniqueness of the results (results menu and toolbar), its setting, the
// saves as tables, and the template page's estimate.
inline constexpr int kCheckUniqueness = 33100;
inline constexpr int kMeasureAfterRun = 33101;
inline constexpr int kSaveCsv = 33102;
inline constexpr int kSaveJson = 33103;
inline constexpr int kEstimateUniqueness = 33104;
inline constexpr int kDataTable = 33210; // "Таблица данных…"
} // namespace Cmd
