#pragma once
// The template editor control: plain text to the program, coloured for the
// template language by itself. It colours brackets, bars, markers,
// directives and variable names as the text changes, highlights the bracket
// pair and the top-level bars of the group at the caret, inserts template
// symbols and wraps the selection in groups from hot keys and its context
// menu, pastes plain text only, finds and replaces, and refuses input beyond
// its text limit. The template page's editor and the synonym group-mode
// editor derive from it. User-interface thread only.

#include "ui/editor/bracket_pair_highlight.h"
#include "ui/editor/find_replace_dlg.h"
#include "ui/editor/template_wrap.h"
#include "ui/editor/text_search.h"

#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <tuple>
#include <vector>

class QMenu;
class TemplateHighlighter;

class CZORRichEditCtrl : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CZORRichEditCtrl)

public:
    // Command numbers of the context menu (menu 156).
    enum Command {
        kShowSynonyms = 32809,
        kTypeOpenBrace = 32824,
        kTypeCloseBrace = 32818,
        kTypeOpenSquare = 32819,
        kTypeCloseSquare = 32820,
        kTypeOpenAngle = 32827,
        kTypeCloseAngle = 32828,
        kTypeBar = 32821,
        kBraceWrap = 32830,
        kSquareWrap = 32832,
        kSetDirective = 32822,
        kSeparatorWrap = 32884,
        kCut = 32786,
        kCopy = 32787,
        kPaste = 32788,
        kDelete = 32789,
        kSelectAll = 32790,
    };

    static constexpr int kDefaultTextLimit = 2097152;

    explicit CZORRichEditCtrl(QWidget* parent = nullptr);
    ~CZORRichEditCtrl() override;

    // The whole text with "\n" line breaks, every character as typed.
    QString PlainText() const;
    // Replaces the whole text (any line breaks), clears undo, caret at the
    // start. A text longer than the limit is kept whole: the limit only
    // stops typing and pasting.
    void SetPlainTextAll(const QString& text);
    // Number of characters, a line break counting one.
    int TextLength() const;

    // Re-colours the whole text.
    void HighlightAll();

    // The command with a context-menu number; ignored while read-only.
    void RunCommand(int command);
    bool IsCommandEnabled(int command) const;

    // Inserts `ch` as if typed. False when the text limit refused it.
    bool TypeCharacter(QChar ch);
    void Wrap(WrapKind kind);
    void PastePlainText();

    void ShowFindDialog();
    void ShowReplaceDialog();
    // One step of the dialogs; false (after the "not found" message) when
    // nothing was found.
    bool FindNextMatch(const SearchRequest& request);
    bool ReplaceMatch(const SearchRequest& request, const QString& with);
    // Replaces every match in the whole text as one undo step; the count.
    int ReplaceAllMatches(const SearchRequest& request, const QString& with);
    CFindReplaceDlg* FindDialog() const { return m_findDialog; }

    int TextLimit() const { return m_textLimit; }
    void SetTextLimit(int limit) { m_textLimit = limit; }

    const BracketPairHighlight& CurrentBracketPair() const { return m_bracketPair; }
    TemplateHighlighter* Highlighter() const { return m_highlighter; }

    // Variable names defined outside the text (a data table's columns,
    // with their percent signs), marked as the "#set" names are.
    void SetOutsideVariableNames(std::vector<QString> names);
    const std::vector<QString>& OutsideVariableNames() const { return m_outsideNames; }

    // Word highlights that other features lay over the text (synonyms);
    // the variable names and the bracket-pair highlight are drawn above them.
    void SetWordHighlights(const QList<ExtraSelection>& selections);

    // The "Показать синонимы" command; disabled while no handler is set.
    // `menuText`, when given, names the context-menu item each time it opens.
    void SetSynonymsHandler(std::function<void()> handler, std::function<QString()> menuText = {});
    const QList<ExtraSelection>& WordHighlights() const { return m_wordHighlights; }

    // Shows the "not found" message; tests replace it.
    using MessageHandler = std::function<void(const QString& text)>;
    void SetMessageHandler(MessageHandler handler) { m_message = std::move(handler); }

    // Fills the context menu (menu 156); derived editors may add to it.
    virtual void FillContextMenu(QMenu& menu);

signals:
    void caretPositionChanged(int position);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

    // Called after the user typed one of the template symbols "<", ">",
    // "[", "]", "{", "|", "}" on the keyboard.
    virtual void TemplateSymbolTyped() {}

private:
    // The hot key's command, or 0.
    static int HotKeyCommand(const QKeyEvent* event);
    bool HasRoomFor(qsizetype added) const;
    void ReplaceSelection(const QString& text);
    void ApplyEdit(const TextEdit& edit);
    void UpdateBracketPair();
    // Draws what lies over the line colours: word highlights, the variable
    // names and the bracket pair with its bars, for the visible text only.
    void UpdateOverlay();
    void Refresh();
    void ShowFindReplace(bool replace);
    void RememberDialogTexts();
    void ShowNotFound(const QString& what);
    const QString& CachedText() const;

    TemplateHighlighter* m_highlighter = nullptr;
    int m_textLimit = kDefaultTextLimit;
    BracketPairHighlight m_bracketPair;
    QList<ExtraSelection> m_wordHighlights;
    std::vector<QString> m_outsideNames; // sorted
    // What the overlay shows now: (start, format) per character run.
    std::vector<std::tuple<int, int, int>> m_overlayShown;
    // Set when the word highlights change: the overlay is redrawn even when
    // its runs look the same (an empty list replacing a cleared one).
    bool m_overlayStale = true;
    std::function<void()> m_synonyms;
    std::function<QString()> m_synonymsMenuText;
    MessageHandler m_message;

    QPointer<CFindReplaceDlg> m_findDialog;
    QString m_lastFind;
    QString m_lastReplace;
    bool m_lastMatchCase = false;

    // The text as a string, rebuilt only when needed after an edit.
    mutable QString m_textCache;
    mutable bool m_textCacheValid = false;
};
