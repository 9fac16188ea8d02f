#pragma once
// The template editor of the template page: the template control with what
// the main window needs of it (ITemplateEditor), and the one-time hint about
// the symbol hot keys. The window's own keys (Ctrl+E, Ctrl+M, Ctrl+O,
// Ctrl+S, Ctrl+U, Ctrl+W) are left to the window's shortcuts.

#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/template_editor_seam.h"

class CInputDataPageRichEditCtrl final : public CZORRichEditCtrl, public ITemplateEditor {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CInputDataPageRichEditCtrl)

public:
    explicit CInputDataPageRichEditCtrl(QWidget* parent = nullptr);

    QTextEdit* EditorWidget() override { return this; }
    QString TemplateText() const override { return PlainText(); }
    void SetTemplateText(const QString& text) override { SetPlainTextAll(text); }
    void SelectRange(int from, int to) override;
    int CaretPosition() const override { return textCursor().position(); }
    void PastePlainText() override { CZORRichEditCtrl::PastePlainText(); }
    void ShowFindDialog() override { CZORRichEditCtrl::ShowFindDialog(); }
    void ShowReplaceDialog() override { CZORRichEditCtrl::ShowReplaceDialog(); }
    void SetHintHandler(HintHandler handler) override { m_hint = std::move(handler); }
    void SetOutsideVariables(const std::vector<QString>& names) override {
        SetOutsideVariableNames(names);
    }

protected:
    void TemplateSymbolTyped() override;

private:
    HintHandler m_hint;
    bool m_symbolTyped = false; // the hint is offered once per control
};
