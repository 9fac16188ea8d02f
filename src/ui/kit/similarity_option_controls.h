#pragma once
// The controls that edit one SimilarityOptions record: "exact matches" or
// "shingles", and under the shingle method its length and allowed
// percentage, enabled only while that method is chosen. The deletion options
// and the folder check show the same controls.

#include "postprocess/similarity_options.h"

class QGridLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

class SimilarityOptionControls {
public:
    explicit SimilarityOptionControls(QWidget* parent);

    // The two method buttons, then the number fields indented under them.
    void AddTo(QVBoxLayout* layout) const;

    void Show(const SimilarityOptions& options) const;
    // A number field that does not hold a value above 0 keeps the old value.
    void Store(SimilarityOptions& options) const;

    QRadioButton* Exact;
    QRadioButton* Shingles;
    QLineEdit* ShingleLength;
    QLineEdit* Percent;

private:
    QGridLayout* m_numbers;
};
