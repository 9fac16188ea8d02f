#pragma once
// String-table numbers of the template editor's texts: its context menu,
// its find and replace dialog and its messages.

namespace EditorStrings {
inline constexpr int kNotFound = 104; // "Не найдено."

// Context menu 156, in menu order.
inline constexpr int kMenuSynonyms = 2200;
inline constexpr int kMenuOpenBrace = 2201;
inline constexpr int kMenuCloseBrace = 2202;
inline constexpr int kMenuOpenSquare = 2203;
inline constexpr int kMenuCloseSquare = 2204;
inline constexpr int kMenuOpenAngle = 2205;
inline constexpr int kMenuCloseAngle = 2206;
inline constexpr int kMenuBar = 2207;
inline constexpr int kMenuBraceWrap = 2208;
inline constexpr int kMenuSquareWrap = 2209;
inline constexpr int kMenuSetDirective = 2210;
inline constexpr int kMenuSeparatorWrap = 2211;
inline constexpr int kMenuCut = 2212;
inline constexpr int kMenuCopy = 2213;
inline constexpr int kMenuPaste = 2214;
inline constexpr int kMenuDelete = 2215;
inline constexpr int kMenuSelectAll = 2216;

// Find and replace dialog.
inline constexpr int kFindCaption = 2220;
inline constexpr int kReplaceCaption = 2221;
inline constexpr int kFindWhat = 2222;
inline constexpr int kReplaceWith = 2223;
inline constexpr int kMatchCase = 2224;
inline constexpr int kDirection = 2225;
inline constexpr int kDirectionUp = 2226;
inline constexpr int kDirectionDown = 2227;
inline constexpr int kFindNextButton = 2228;
inline constexpr int kReplaceButton = 2229;
inline constexpr int kReplaceAllButton = 2230;
inline constexpr int kCancelButton = 2231;
} // namespace EditorStrings
