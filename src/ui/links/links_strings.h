#pragma once
// String-table numbers of the links page, its strips, its context menu and
// the two link dialogs.

namespace LinkIds {
// List headers and the choice-method texts.
inline constexpr int kColumnLinkFormat = 415; // "Формат:   URL [анкор1; анкор2; ...]"
inline constexpr int kRandom = 416;           // "Случайно"
inline constexpr int kInOrder = 417;          // "По порядку"
inline constexpr int kColumnCoefficient = 467;
inline constexpr int kColumnFrequency = 468;

// Messages.
inline constexpr int kAskDeleteLink = 427;
inline constexpr int kAskDeleteAllLinks = 428;
inline constexpr int kNoLinkSelected = 429;
inline constexpr int kListAlreadyEmpty = 430;

// Dialog captions.
inline constexpr int kCaptionAddLink = 431;
inline constexpr int kCaptionEditLink = 432;
inline constexpr int kCaptionAddLinks = 433;
inline constexpr int kCaptionEditAllLinks = 434;

// Group boxes and strips (dialogs 304, 424, 420).
inline constexpr int kGroup1 = 2500;
inline constexpr int kGroup2 = 2501;
inline constexpr int kTotalLinks = 2502;
inline constexpr int kChooseMethod = 2503;
inline constexpr int kFrequencyOptions = 2504;
inline constexpr int kGlobalOptions = 2505;
inline constexpr int kMinDistance = 2506;
inline constexpr int kSkipIncompleteTexts = 2507;
inline constexpr int kLastParagraphOnly = 2508;
inline constexpr int kNoIdentical = 2509;
inline constexpr int kNoIdenticalUrls = 2510;
inline constexpr int kNoIdenticalAnchors = 2511;

// Button column (dialog 421): eight buttons in command order.
inline constexpr int kButtonAdd = 2520;
// Context menu 348: its title, then eight items in command order.
inline constexpr int kMenuTitle = 2530;
inline constexpr int kMenuAdd = 2531;

// The link dialogs (422, 423).
inline constexpr int kLinkDialogTitle = 2540;
inline constexpr int kUrlLabel = 2541;
inline constexpr int kAnchorsLabel = 2542;
inline constexpr int kCoefficientLabel = 2543;
inline constexpr int kLinksDialogTitle = 2545;
inline constexpr int kLinksDialogNote = 2546;

// Link files and the start of a run.
inline constexpr int kCannotReadLinkFile = 2550;
inline constexpr int kCannotWriteLinkFile = 2551;
inline constexpr int kGroupRejectsEveryText = 2552;
inline constexpr int kGroupAnchorsNeverOccur = 2553;
} // namespace LinkIds
