#pragma once
// What the main window needs of the template editor. The template page's
// editor implements this next to its widget; CreateTemplateEditor is the one
// place that chooses the class.

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QTextEdit;
class QWidget;

class ITemplateEditor {
public:
    virtual ~ITemplateEditor() = default;

    // The editor widget (owned by its parent page).
    virtual QTextEdit* EditorWidget() = 0;

    // The whole template with "\n" line breaks; setting it re-colours it.
    virtual QString TemplateText() const = 0;
    virtual void SetTemplateText(const QString& text) = 0;

    // Selects characters from … to (a line break counts as one character)
    // and shows them.
    virtual void SelectRange(int from, int to) = 0;
    virtual int CaretPosition() const = 0;

    // The Edit menu's commands that the editor carries out itself.
    virtual void PastePlainText() = 0;
    virtual void ShowFindDialog() = 0;
    virtual void ShowReplaceDialog() = 0;

    // Variables defined from outside the template ("%city%", the columns of
    // an attached data table): marked in the text like the variables of
    // "#set" lines. Empty for none.
    virtual void SetOutsideVariables(const std::vector<QString>& names) = 0;

    // Called when the editor wants the one-time hot-key hint shown at a
    // screen point; the main window shows it only while its flag is set.
    using HintHandler = std::function<void(const QPoint& globalPoint)>;
    virtual void SetHintHandler(HintHandler handler) = 0;
};

// Creates the template editor as a child of `parent`.
ITemplateEditor* CreateTemplateEditor(QWidget* parent);
