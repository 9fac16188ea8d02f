#pragma once
// What the main window needs of the links page: copying its lists and
// options into the settings record (store) and back (show), the first-row
// selection when it becomes the visible page, the focus, and the check
// Generate makes before a run. CreateLinksPage is the one place that
// chooses the class.

#include <QString>

struct GenerationSettings;
class QWidget;

class ILinksPage {
public:
    virtual ~ILinksPage() = default;

    virtual QWidget* PageWidget() = 0;

    // store: the two lists become the record's two lists of link lines and
    // the strips its two options records (the global options in both).
    virtual void StoreLinks(GenerationSettings& settings) const = 0;
    // show: the strips and lists are filled from the record.
    virtual void ShowLinks(const GenerationSettings& settings) = 0;

    // The page became the visible one: each list that has rows but no
    // selection selects its first row, and the active list takes the focus.
    virtual void PageShown() = 0;
    virtual void FocusList() = 0;

    // The folder the page's file dialogs open in: the project's.
    virtual void SetFileFolder(const QString& folder) = 0;
};

ILinksPage* CreateLinksPage(QWidget* parent);
