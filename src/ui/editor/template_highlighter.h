#pragma once
// Colours a template document line by line, and keeps the names of the
// variables its "#set" lines define.
//
// Every colour set here depends on its own line only, so after an edit only
// the lines the edit touched are coloured again, as part of that edit. The
// colours are laid over the lines (QTextLayout formats), never stored in
// the text, so they do not enter undo. The one rule that crosses lines, the
// variable names, is not set here: the editor draws it over the visible text
// from VariableNames(), which follows the "#set" lines through a count of
// definitions per name that each defining line keeps up to date, deletion
// included. (A QTextEdit lays out everything after a line whose formats
// change, so re-colouring the far lines that use a name would cost seconds
// on a large template.) User-interface thread only.

#include "ui/editor/template_formats.h"

#include <QObject>
#include <QTextCharFormat>
#include <array>
#include <map>
#include <memory>
#include <vector>

class QTextBlock;
class QTextDocument;

class TemplateHighlighter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TemplateHighlighter)

public:
    // Colours `document` from now on; owned by the document.
    explicit TemplateHighlighter(QTextDocument* document);
    ~TemplateHighlighter() override;

    // Colours every line again; lines whose colours are current are left
    // alone, so this costs no layout when nothing changed.
    void HighlightAll();

    // The names defined by "#set" lines, sorted.
    const std::vector<QString>& VariableNames() const { return m_names; }

    // Definitions per name, shared with the lines that hold them: a line
    // that is deleted takes its definition out when it goes.
    struct Definitions {
        std::map<QString, int> counts;
        bool namesChanged = false; // a name appeared or disappeared
        void Add(const QString& name);
        void Remove(const QString& name);
    };

signals:
    // The set of variable names changed.
    void variableNamesChanged();

private:
    void OnContentsChange(int from, int removed, int added);
    // Colours one line; true when its colours changed.
    bool ColourBlock(const QTextBlock& block);
    void UpdateDefinition(const QTextBlock& block, const QString& text);
    void PublishNames();

    QTextDocument* m_document;
    std::shared_ptr<Definitions> m_definitions;
    std::vector<QString> m_names;
    std::array<QTextCharFormat, 12> m_formats;
};
