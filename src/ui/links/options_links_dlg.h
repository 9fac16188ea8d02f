#pragma once
// The global link options below the two lists ("Общие свойства"): the
// minimum distance between links and four switches. They belong to both
// groups; reading the strip fills the five global fields of a record.

#include <QWidget>

struct LinkGroupOptions;
class CNumberEdit;
class QCheckBox;

class COptionsLinksDlg final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(COptionsLinksDlg)

public:
    explicit COptionsLinksDlg(QWidget* parent = nullptr);

    // MinSymbolsBetweenLinks = the edit's number (a negative one becomes 3);
    // each check box gives its field.
    void ReadOptions(LinkGroupOptions& options) const;
    void WriteOptions(const LinkGroupOptions& options);

    CNumberEdit* MinDistanceEdit() const { return m_minDistance; }
    QCheckBox* SkipIncompleteCheck() const { return m_skipIncomplete; }
    QCheckBox* IdenticalUrlsCheck() const { return m_identicalUrls; }
    QCheckBox* IdenticalAnchorsCheck() const { return m_identicalAnchors; }

private:
    CNumberEdit* m_minDistance;
    QCheckBox* m_skipIncomplete;
    QCheckBox* m_lastParagraph;
    QCheckBox* m_identicalUrls;
    QCheckBox* m_identicalAnchors;
};
