#pragma once
// A plain editor for the template page until the colouring editor is in
// place: the text, the selection and the caret, nothing more.

#include "ui/template_editor_seam.h"

#include <QTextEdit>

class PlaceholderTemplateEditor final : public QTextEdit, public ITemplateEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderTemplateEditor)

public:
    explicit PlaceholderTemplateEditor(QWidget* parent = nullptr);

    QTextEdit* EditorWidget() override { return this; }
    QString TemplateText() const override;
    void SetTemplateText(const QString& text) override;
    void SelectRange(int from, int to) override;
    int CaretPosition() const override;
    void PastePlainText() override;
    void ShowFindDialog() override {}
    void ShowReplaceDialog() override {}
    void SetHintHandler(HintHandler handler) override { m_hint = std::move(handler); }

private:
    HintHandler m_hint;
};
