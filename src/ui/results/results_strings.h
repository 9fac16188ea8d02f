#pragma once
// String-table numbers and command numbers of the result viewer.

namespace ResultsStrings {
inline constexpr int kNextButton = 102;     // "Следующий"
inline constexpr int kPreviousButton = 103; // "Предыдущий"
inline constexpr int kViewerCaption = 379;  // "Вариант #%s (длина %s) "
// Context menu 313 of the viewer's text field.
inline constexpr int kMenuCopy = 2240;
inline constexpr int kMenuSelectAll = 2241;
} // namespace ResultsStrings

namespace ViewerCmd {
inline constexpr int kCopy = 32795;
inline constexpr int kSelectAll = 32796;
} // namespace ViewerCmd
