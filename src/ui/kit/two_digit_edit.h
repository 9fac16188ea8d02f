#pragma once
// The two small number fields of the similarity options (shingle length and
// allowed percentage), shared by the deletion options and the folder check.

#include <optional>

class QLineEdit;
class QWidget;

// A field that takes at most two digits when typing; a larger stored value
// is still shown as it is rather than cut.
QLineEdit* MakeTwoDigitEdit(QWidget* parent);

// The value of a number field when it is an integer above 0.
std::optional<int> PositiveNumber(const QLineEdit* edit);
