#pragma once
// The numbers of the string table's texts that the core, the command line
// and the window look up by name. Texts of menus, dialogs and controls have
// numbers of their own in the table, next to the messages; the names below
// say where each one is shown. The window's pages keep the numbers only they
// use in their own *_strings.h.

namespace Ids {
// Messages and status texts.
inline constexpr int kProjectFilter = 109; // "Проекты Verbosa (*.zor)|*.zor|Все файлы (*)|*||"
inline constexpr int kAppTitle = 128;
inline constexpr int kSyntaxCorrect = 316;
inline constexpr int kUnknownError = 336; // a check result code without a message of its own
inline constexpr int kToolbarTemplateTexts = 322;
inline constexpr int kPositionFormat = 341;
inline constexpr int kToolbarResultsTexts = 352;
inline constexpr int kVariantCountPrefix = 353;
inline constexpr int kGeneratedPrefix = 354;
// Task texts beside the progress bar.
inline constexpr int kTaskGenerating = 364; // "Генерация..."
inline constexpr int kTaskShuffling = 365;  // "Перемешивание..."
inline constexpr int kTaskSearching = 366;  // "Поиск..."
inline constexpr int kTaskDeleting = 367;   // "Удаление..."
// The end of a deletion of similar results.
inline constexpr int kAllRowsProcessed = 375; // "Все строки обработаны. Удалено строк: %ld."
inline constexpr int kSomeRowsProcessed = 376; // "Обработано строк: %ld. Удалено строк: %ld."
inline constexpr int kColumnNumber = 382;
inline constexpr int kHintEditorHotKeys = 402;
inline constexpr int kColumnLength = 383;
inline constexpr int kColumnText = 384;
// The characters that end a word, for the synonyms and the editor's wraps.
inline constexpr int kWordDelimiters = 385;
// The suffix that numbers a variable made from a word ("-%ld").
inline constexpr int kVariableSuffix = 401;

// Uniqueness of the results and its estimate.
inline constexpr int kColumnUniqueness = 3100;      // "Уник., %"
inline constexpr int kMenuCheckUniqueness = 3101;   // "Проверить уникальность"
inline constexpr int kButtonCheckUniqueness = 3102; // "Уникальность"
inline constexpr int kTaskCheckingUniqueness = 3103; // "Проверка уникальности..."
inline constexpr int kUniquenessSummary = 3104;      // lowest and mean
inline constexpr int kMenuMeasureAfterRun = 3105;
inline constexpr int kViewerUniqueness = 3106; // uniqueness and nearest number
inline constexpr int kViewerUniquenessAlone = 3107;
inline constexpr int kMenuEstimateUniqueness = 3108; // "Оценить уникальность"
inline constexpr int kTaskEstimating = 3109;
inline constexpr int kEstimateMessage = 3110;
inline constexpr int kMenuSaveCsv = 3111;
inline constexpr int kMenuSaveJson = 3112;
inline constexpr int kCsvFilter = 3113;
inline constexpr int kJsonFilter = 3114;
inline constexpr int kTableWriteFailed = 3115; // path, reason

// Pages from a data table in the window.
inline constexpr int kMenuDataTable = 3210;       // "Таблица данных…"
inline constexpr int kColumnKey = 3211;           // "Ключ"
inline constexpr int kTaskTableRows = 3212;       // "строка %ld из %ld"
inline constexpr int kDataTableFilter = 3213;     // CSV files
inline constexpr int kDataTableTitle = 3214;      // the dialog's title
inline constexpr int kDataTableNone = 3215;       // "Таблица не подключена."
inline constexpr int kDataTableChoose = 3216;     // "Выбрать файл..."
inline constexpr int kDataTableDetach = 3217;     // "Отключить таблицу"
inline constexpr int kDataTableKeyLabel = 3218;   // "Ключевой столбец:"
inline constexpr int kDataTableNoKey = 3219;      // "(без ключа)"
inline constexpr int kDataTableColumns = 3220;    // "Столбцы: %s"
inline constexpr int kDataTableRowFault = 3221;   // a row of the template check, message
inline constexpr int kDataTableRunReport = 3222;  // rows, texts
inline constexpr int kDataTableOpenFailed = 3223; // reason
inline constexpr int kDataTableUndefined = 3224;  // a variable neither column nor defined
inline constexpr int kDataTableNameByKey = 3225;  // the question of a save into files
inline constexpr int kDataTablePerRow = 3226;     // "Текстов на строку:"

// Main window: menu 128.
inline constexpr int kMenuFile = 2001;
inline constexpr int kMenuNewProject = 2002;
inline constexpr int kMenuOpenProject = 2003;
inline constexpr int kMenuSaveProject = 2004;
inline constexpr int kMenuSaveProjectAs = 2005;
inline constexpr int kMenuFormulaWizard = 2006;
inline constexpr int kMenuFolderCheck = 2007;
inline constexpr int kMenuInsertLinks = 2008;
inline constexpr int kMenuSaveResults = 2009;
inline constexpr int kMenuSaveResultsToFiles = 2010;
inline constexpr int kMenuSavingOptions = 2011;
inline constexpr int kMenuExit = 2012;
inline constexpr int kMenuEdit = 2013;
inline constexpr int kMenuCut = 2014;
inline constexpr int kMenuCopy = 2015;
inline constexpr int kMenuPaste = 2016;
inline constexpr int kMenuDelete = 2017;
inline constexpr int kMenuFind = 2018;
inline constexpr int kMenuReplace = 2019;
inline constexpr int kMenuSynonyms = 2020;
inline constexpr int kMenuShowSynonyms = 2021;
inline constexpr int kMenuHideSynonyms = 2022;
inline constexpr int kMenuGroupMode = 2023;
inline constexpr int kMenuDictionaries = 2024;
inline constexpr int kMenuHelp = 2025;
inline constexpr int kMenuHelpItem = 2026;
inline constexpr int kMenuWebSite = 2027;
inline constexpr int kMenuSupportMail = 2028;
inline constexpr int kMenuAbout = 2029;
// Results page context menu 311.
inline constexpr int kMenuCopySelected = 2030;
inline constexpr int kMenuSelectAll = 2031;
inline constexpr int kMenuSaveSelected = 2032;
inline constexpr int kMenuSaveAll = 2033;
inline constexpr int kMenuSaveSelectedToFiles = 2034;
inline constexpr int kMenuSaveAllToFiles = 2035;
// Synonym toggle button texts.
inline constexpr int kButtonShowSynonyms = 2036;
inline constexpr int kButtonHideSynonyms = 2037;

// Pages.
inline constexpr int kPageTemplate = 2040;
inline constexpr int kPageLinks = 2041;
inline constexpr int kPageResults = 2042;

// Main window messages.
inline constexpr int kAssociateFileType = 2055;
inline constexpr int kHintAutomaticLinks = 2056;
inline constexpr int kSaveResultsBeforeExit = 2057;
inline constexpr int kHelpFileMissing = 2058;
inline constexpr int kHelpNotOpened = 2059;

// Settings strip, dialog 305.
inline constexpr int kStripTextGroup = 2060;
inline constexpr int kStripLengthFrom = 2061;
inline constexpr int kStripLengthTo = 2062;
inline constexpr int kStripAutoCorrection = 2063;
inline constexpr int kStripOptions = 2064;
inline constexpr int kStripGeneralGroup = 2065;
inline constexpr int kStripVersionCount = 2066;
inline constexpr int kStripGenerationType = 2067;
inline constexpr int kStripSkipSimilar = 2068;
inline constexpr int kStripInsertLinks = 2069;
inline constexpr int kStripInOrder = 2070;
inline constexpr int kStripRandom = 2071;
inline constexpr int kStripUnlimited = 2072; // "Без ограничений"
inline constexpr int kStripMax = 2073;       // "Max"

// Autocorrection options, dialog 307.
inline constexpr int kAutoCorrectionCaption = 2080;
inline constexpr int kAutoCorrectionRule0 = 2081; // nine rules follow in order
inline constexpr int kDialogOk = 2090;            // "Ok"
inline constexpr int kDialogCancel = 2091;        // "Отмена"

// Deletion options, dialog 306.
inline constexpr int kDeletingCaptionOptions = 2100;
inline constexpr int kDeletingCaptionDelete = 2101;
inline constexpr int kDeletingDeleteButton = 2102;
inline constexpr int kDeletingExact = 2103;
inline constexpr int kDeletingShingles = 2104;
inline constexpr int kDeletingShingleLength = 2105;
inline constexpr int kDeletingPercent = 2106;
inline constexpr int kDeletingHtmlNote = 2107;

// Saving results: the outcome of a save (information or warning) and the
// faults of the saving options (warnings).
inline constexpr int kResultsSaved = 338;
inline constexpr int kResultsNotSaved = 321;
inline constexpr int kSaveErrors = 355;
inline constexpr int kAutoSaveNoFolder = 113;
inline constexpr int kAutoSaveNoSubfolder = 114;
inline constexpr int kAutoSaveManyFilesFailed = 115;
inline constexpr int kAutoSaveOneFileFailed = 116;
inline constexpr int kBadFileNameFormat = 117;
inline constexpr int kNothingToSave = 2725; // no results: the old files are kept
inline constexpr int kResultsFilter = 2120; // "Текстовые файлы (*.txt)|*.txt|Все файлы (*)|*||"
inline constexpr int kChooseResultsFolder = 2121;
inline constexpr int kSavingTask = 2122; // "Сохранение..."
inline constexpr int kSaveStopped = 2123; // "Сохранение остановлено. Записано файлов: %ld."
// Saving options, dialog 326.
inline constexpr int kSavingCaption = 2130;
inline constexpr int kSavingSeparatorGroup = 2131;
inline constexpr int kSavingSeparatorNote = 2132;
inline constexpr int kSavingAutoGroup = 2133;
inline constexpr int kSavingAutoSave = 2134;
inline constexpr int kSavingTarget = 2135;
inline constexpr int kSavingSubfolder = 2136;
inline constexpr int kSavingOneFile = 2137;
inline constexpr int kSavingManyFiles = 2138;
inline constexpr int kSavingFormat = 2139;
inline constexpr int kSavingBrowse = 2140;

// Folder check, dialog 351.
inline constexpr int kFolderCheckCaption = 2700;
inline constexpr int kFolderCheckSource = 2701;
inline constexpr int kFolderCheckDestination = 2702;
inline constexpr int kFolderCheckClose = 2703;
inline constexpr int kFolderCheckUnreadable = 2704;
inline constexpr int kFolderCheckUnwritable = 2705;
inline constexpr int kFolderCheckStart = 441;
inline constexpr int kFolderCheckStop = 442;
inline constexpr int kFolderCheckBadSource = 443; // "Некорректная исходная папка"
inline constexpr int kFolderCheckBadDestination = 444; // "Некорректная папка назначения."
inline constexpr int kFolderCheckSameFolders = 445;
// Asked (Yes/No) before writing into a folder that already holds files.
inline constexpr int kFolderCheckDestinationNotEmpty = 446;

// Formula wizard, dialog 349.
inline constexpr int kFormulaChoiceGroup = 436;
inline constexpr int kFormulaPermutationGroup = 437;
inline constexpr int kFormulaCaption = 2710;
inline constexpr int kFormulaType = 2711;
inline constexpr int kFormulaPhrases = 2712;
inline constexpr int kFormulaPreview = 2713;
inline constexpr int kFormulaInsert = 2714;

// Encoding of result files.
inline constexpr int kSavingEncoding = 2720;
inline constexpr int kEncodingCp1251 = 2721;
inline constexpr int kEncodingUtf8 = 2722;
inline constexpr int kAskSaveAsUtf8 = 2723;
inline constexpr int kSavedAsUtf8 = 2724;

// Recent projects, undo and the generation menu.
inline constexpr int kMenuRecentProjects = 2730;
inline constexpr int kRecentProjectMissing = 2731;
inline constexpr int kMenuUndo = 2732;
inline constexpr int kMenuRedo = 2733;
inline constexpr int kMenuGeneration = 2734;
inline constexpr int kMenuGenerate = 2735;
inline constexpr int kMenuStop = 2736;
inline constexpr int kMenuCheckSyntax = 2737;

// Live preview of the template page.
inline constexpr int kPreviewCount = 2740;
inline constexpr int kPreviewAnother = 2741;
inline constexpr int kPreviewComputing = 2742;
inline constexpr int kPreviewEmpty = 2743;
inline constexpr int kPreviewShowFault = 2744;
inline constexpr int kPreviewTableCount = 2745;

// Closing during a save into one file per result.
inline constexpr int kAskStopSaveOnClose = 2790;
inline constexpr int kSaveEndedByClose = 2791; // the next start's note, with the files written

// About box, dialog 100.
inline constexpr int kAboutCaption = 2110;
inline constexpr int kAboutOk = 2111;
inline constexpr int kAboutName = 2112;
inline constexpr int kAboutVersion = 2113;
inline constexpr int kAboutDescription = 2114;
inline constexpr int kAboutCreditsTitle = 2115;
inline constexpr int kAboutCredits = 2116; // one line per library or data set
} // namespace Ids
