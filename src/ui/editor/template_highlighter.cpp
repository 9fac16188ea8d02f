// Line colouring: the rules of one line come from LineColourSpans and are
// set as the line's layout formats, during the document's own change report
// so that the layout handles them with the edit. A line that defines a
// variable carries the name in its block data, so that editing or deleting
// the line updates the count of definitions.

#include "ui/editor/template_highlighter.h"

#include "ui/editor/template_line_colours.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

// The variable a line defines, kept with the line.
class DefinitionData final : public QTextBlockUserData {
public:
    DefinitionData(std::shared_ptr<TemplateHighlighter::Definitions> definitions, QString name)
        : m_definitions(std::move(definitions)), m_name(std::move(name)) {
        m_definitions->Add(m_name);
    }
    ~DefinitionData() override { m_definitions->Remove(m_name); }
    DefinitionData(const DefinitionData&) = delete;
    DefinitionData& operator=(const DefinitionData&) = delete;

    void SetName(const QString& name) {
        if (name == m_name)
            return;
        m_definitions->Remove(m_name);
        m_name = name;
        m_definitions->Add(m_name);
    }

private:
    std::shared_ptr<TemplateHighlighter::Definitions> m_definitions;
    QString m_name; // empty once the line no longer defines a variable
};

} // namespace

void TemplateHighlighter::Definitions::Add(const QString& name) {
    if (!name.isEmpty() && ++counts[name] == 1)
        namesChanged = true;
}

void TemplateHighlighter::Definitions::Remove(const QString& name) {
    if (name.isEmpty())
        return;
    auto it = counts.find(name);
    if (it != counts.end() && --it->second == 0) {
        counts.erase(it);
        namesChanged = true;
    }
}

TemplateHighlighter::TemplateHighlighter(QTextDocument* document)
    : QObject(document), m_document(document), m_definitions(std::make_shared<Definitions>()) {
    for (size_t i = 0; i < m_formats.size(); ++i)
        m_formats[i] = FormatFor(TemplateFormat(i));
    connect(document, &QTextDocument::contentsChange, this, &TemplateHighlighter::OnContentsChange);
    if (!document->isEmpty())
        HighlightAll();
}

TemplateHighlighter::~TemplateHighlighter() = default;

void TemplateHighlighter::UpdateDefinition(const QTextBlock& block, const QString& text) {
    const QString name = DefinedVariableName(text);
    if (auto* data = dynamic_cast<DefinitionData*>(block.userData()))
        data->SetName(name);
    else if (!name.isEmpty())
        QTextBlock(block).setUserData(new DefinitionData(m_definitions, name));
}

bool TemplateHighlighter::ColourBlock(const QTextBlock& block) {
    const QString text = block.text();
    UpdateDefinition(block, text);
    QList<QTextLayout::FormatRange> ranges;
    for (const ColourSpan& span : LineColourSpans(text)) {
        QTextLayout::FormatRange range;
        range.start = span.start;
        range.length = span.length;
        range.format = m_formats[size_t(span.format)];
        ranges.append(range);
    }
    QTextLayout* layout = block.layout();
    if (layout->formats() == ranges)
        return false;
    layout->setFormats(ranges);
    return true;
}

void TemplateHighlighter::OnContentsChange(int from, int /*removed*/, int added) {
    // Runs while the document reports its change: the layout takes the
    // lines coloured here as part of that one change.
    QTextBlock block = m_document->findBlock(from);
    const QTextBlock last = m_document->findBlock(from + added);
    int dirtyFrom = -1;
    int dirtyTo = -1;
    while (block.isValid()) {
        if (ColourBlock(block)) {
            if (dirtyFrom < 0)
                dirtyFrom = block.position();
            dirtyTo = block.position() + block.length();
        }
        if (block == last)
            break;
        block = block.next();
    }
    if (dirtyFrom >= 0)
        m_document->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
    PublishNames();
}

void TemplateHighlighter::PublishNames() {
    if (!m_definitions->namesChanged)
        return;
    m_definitions->namesChanged = false;
    m_names.clear();
    m_names.reserve(m_definitions->counts.size());
    for (const auto& [name, count] : m_definitions->counts)
        m_names.push_back(name);
    emit variableNamesChanged();
}

void TemplateHighlighter::HighlightAll() {
    int dirtyFrom = -1;
    int dirtyTo = -1;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (ColourBlock(block)) {
            if (dirtyFrom < 0)
                dirtyFrom = block.position();
            dirtyTo = block.position() + block.length();
        }
    }
    if (dirtyFrom >= 0)
        m_document->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
    PublishNames();
}
