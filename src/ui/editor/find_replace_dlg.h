#pragma once
// The modeless find and replace dialog of the template editor. It carries
// no search of its own: it hands each request to the editor through its
// signals. Searching goes downwards by default; there is no whole-word
// option. The replace form always searches downwards.

#include "ui/editor/text_search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CFindReplaceDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFindReplaceDlg)

public:
    CFindReplaceDlg(bool replace, QWidget* parent);

    bool IsReplace() const { return m_replace; }
    void SetTexts(const QString& what, const QString& with);
    void SetMatchCase(bool on);
    QString FindText() const;
    QString ReplaceText() const;
    SearchRequest Request() const;

    // The buttons, for tests.
    QPushButton* ReplaceAllButton() const { return m_replaceAll; }

signals:
    void findNext(const SearchRequest& request);
    void replaceOne(const SearchRequest& request, const QString& with);
    void replaceAll(const SearchRequest& request, const QString& with);

private:
    void UpdateButtons();

    bool m_replace;
    QLineEdit* m_what = nullptr;
    QLineEdit* m_with = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAll = nullptr;
};
