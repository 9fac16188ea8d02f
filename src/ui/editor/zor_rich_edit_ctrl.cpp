// The template editor control. Colouring lives in TemplateHighlighter and is
// laid over the text, never stored in it, so undo holds only real edits and
// the text stays plain. The bracket-pair highlight is a set of extra
// selections recomputed when the caret moves or the text changes; the whole
// text is fetched for it only when a bracket stands next to the caret.

#include "ui/editor/zor_rich_edit_ctrl.h"

#include "ui/editor/editor_text.h"
#include "ui/editor/find_replace_dlg.h"
#include "ui/editor/template_formats.h"
#include "ui/editor/template_highlighter.h"
#include "ui/editor/template_line_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>
#include <iterator>

namespace {

// Typing one of these characters makes keyPressEvent call TemplateSymbolTyped.
bool IsTemplateSymbol(QChar ch) {
    switch (ch.unicode()) {
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'{':
    case u'|':
    case u'}':
        return true;
    default:
        return false;
    }
}

// Narrower than IsTemplateSymbol: a bar or an angle bracket next to the caret does not start the
// search for a pair.
bool IsPairBracket(QChar ch) {
    return ch == u'{' || ch == u'}' || ch == u'[' || ch == u']';
}

// True when a key press inserts its text (rather than running a command).
bool InsertsText(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    // Tab and Return carry control characters that are not printable but still put text into the
    // document.
    return first.isPrint() || first == u'\t' || first == u'\r' || first == u'\n';
}

bool IsKey(const QKeyEvent* event, int key, Qt::KeyboardModifiers modifiers) {
    // The mask leaves out the keypad flag, so a key on the number pad compares like its twin; the
    // equality below keeps Shift+F5 apart from F5.
    const Qt::KeyboardModifiers pressed =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return event->key() == key && pressed == modifiers;
}

} // namespace

CZORRichEditCtrl::CZORRichEditCtrl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setFont(EditorFont());
    // The colours are made for black text on a white page, whatever the
    // desktop theme.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTabChangesFocus(false);
    m_highlighter = new TemplateHighlighter(document());

    // The document sends contentsChange before contentsChanged, so the cache is already marked
    // stale when Refresh runs for the same edit.
    connect(document(), &QTextDocument::contentsChange, this, [this] { m_textCacheValid = false; });
    connect(document(), &QTextDocument::contentsChanged, this, &CZORRichEditCtrl::Refresh);
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // Refreshing comes first, so a listener to the caret signal finds the bracket pair of the
        // new position.
        Refresh();
        emit caretPositionChanged(textCursor().position());
    });
    connect(this, &QTextEdit::selectionChanged, this, &CZORRichEditCtrl::Refresh);
}

CZORRichEditCtrl::~CZORRichEditCtrl() {
    RememberDialogTexts();
}

QString CZORRichEditCtrl::PlainText() const {
    return CachedText();
}

void CZORRichEditCtrl::SetPlainTextAll(const QString& text) {
    // Emptying the editor first lets the new text be laid out lazily, the
    // visible part at once and the rest in the background; replacing a large
    // text in one step would lay all of it out before returning.
    if (!document()->isEmpty())
        clear();
    setPlainText(WithEditorLineBreaks(text));
    // Marked stale here too, so that Refresh works from the new text without relying on the
    // signals sent during the replacement.
    m_textCacheValid = false;
    Refresh();
}

int CZORRichEditCtrl::TextLength() const {
    // The count includes the paragraph separator that ends every document: an empty one counts 1
    // and has length 0.
    return document()->characterCount() - 1;
}

void CZORRichEditCtrl::HighlightAll() {
    // A full recolouring can change the highlighter's variable names, which the overlay draws, so
    // the overlay is refreshed after it.
    m_highlighter->HighlightAll();
    Refresh();
}

// The reference points to the member itself: a later call may refill it after an edit, so it must
// not be kept across changes.
const QString& CZORRichEditCtrl::CachedText() const {
    // The length check also catches a caret report that comes in the middle
    // of an edit, before the document announced the change.
    if (!m_textCacheValid || m_textCache.size() != TextLength()) {
        m_textCache = EditorPlainText(*document());
        m_textCacheValid = true;
    }
    return m_textCache;
}

bool CZORRichEditCtrl::HasRoomFor(qsizetype added) const {
    const QTextCursor cursor = textCursor();
    // Inserted text replaces the selection, so the selection does not count. With a limit of 100,
    // a full text and 3 characters selected, typing one gives 100 - 3 + 1 = 98 and is allowed.
    const qsizetype selected = cursor.selectionEnd() - cursor.selectionStart();
    return TextLength() - selected + added <= m_textLimit;
}

// ---- Commands -------------------------------------------------------------

bool CZORRichEditCtrl::IsCommandEnabled(int command) const {
    // RunCommand asks this method as well, so a rule set here holds for hot keys as it does for
    // any other caller of that method.
    const bool editable = !isReadOnly();
    const bool selection = textCursor().hasSelection();
    switch (command) {
    case kShowSynonyms:
        return editable && m_synonyms != nullptr;
    case kTypeOpenBrace:
    case kTypeCloseBrace:
    case kTypeOpenSquare:
    case kTypeCloseSquare:
    case kTypeOpenAngle:
    case kTypeCloseAngle:
    case kTypeBar:
    case kBraceWrap:
    case kSquareWrap:
    case kSetDirective:
    case kSeparatorWrap:
        return editable;
    case kCut:
    case kDelete:
        return editable && selection;
    case kCopy:
        return selection;
    case kPaste: {
        const QMimeData* clipboard = QApplication::clipboard()->mimeData();
        return editable && clipboard != nullptr && clipboard->hasText();
    }
    case kSelectAll:
        return true;
    default:
        // An unknown number counts as disabled, which makes RunCommand ignore it.
        return false;
    }
}

void CZORRichEditCtrl::RunCommand(int command) {
    // The synonyms case below relies on this check: calling an empty std::function would throw.
    if (!IsCommandEnabled(command))
        return;
    switch (command) {
    case kShowSynonyms:
        m_synonyms();
        break;
    case kTypeOpenBrace:
        TypeCharacter(u'{');
        break;
    case kTypeCloseBrace:
        TypeCharacter(u'}');
        break;
    case kTypeOpenSquare:
        TypeCharacter(u'[');
        break;
    case kTypeCloseSquare:
        TypeCharacter(u']');
        break;
    case kTypeOpenAngle:
        TypeCharacter(u'<');
        break;
    case kTypeCloseAngle:
        TypeCharacter(u'>');
        break;
    case kTypeBar:
        TypeCharacter(u'|');
        break;
    case kBraceWrap:
        Wrap(WrapKind::Brace);
        break;
    case kSquareWrap:
        Wrap(WrapKind::Square);
        break;
    case kSeparatorWrap:
        Wrap(WrapKind::Separator);
        break;
    case kSetDirective:
        // The caret ends up behind the inserted text, 10 characters after the start of the old
        // selection.
        ReplaceSelection(QStringLiteral("#set %% = "));
        break;
    case kCut:
        cut();
        break;
    case kCopy:
        copy();
        break;
    case kPaste:
        PastePlainText();
        break;
    case kDelete: {
        // textCursor() returns a copy. Editing through it changes the document, but the editor's
        // own caret follows the copy only through setTextCursor.
        QTextCursor cursor = textCursor();
        cursor.removeSelectedText();
        setTextCursor(cursor);
        break;
    }
    case kSelectAll:
        selectAll();
        break;
    default:
        break;
    }
}

// Replaces the selection with one character as if typed, but without the TemplateSymbolTyped call
// that keyPressEvent makes. Returns true only when the character went in.
bool CZORRichEditCtrl::TypeCharacter(QChar ch) {
    if (isReadOnly())
        return false;
    if (!HasRoomFor(1)) {
        QApplication::beep();
        return false;
    }
    QTextCursor cursor = textCursor();
    cursor.insertText(QString(ch));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void CZORRichEditCtrl::ReplaceSelection(const QString& text) {
    const QTextCursor cursor = textCursor();
    TextEdit edit;
    edit.from = cursor.selectionStart();
    edit.to = cursor.selectionEnd();
    edit.insert = text;
    edit.caret = edit.from + int(text.size());
    ApplyEdit(edit);
}

void CZORRichEditCtrl::Wrap(WrapKind kind) {
    if (isReadOnly())
        return;
    const QTextCursor cursor = textCursor();
    // Cursor positions serve directly as indexes into the cached text, since CachedText keeps its
    // length equal to TextLength().
    ApplyEdit(ComputeWrap(kind, CachedText(), cursor.selectionStart(), cursor.selectionEnd()));
}

// ReplaceSelection and Wrap both end here, so the read-only and length checks cover them. An edit
// that does not fit is refused whole, unlike a paste, which is cut.
void CZORRichEditCtrl::ApplyEdit(const TextEdit& edit) {
    if (isReadOnly())
        return;
    if (TextLength() - (edit.to - edit.from) + edit.insert.size() > m_textLimit) {
        QApplication::beep();
        return;
    }
    QTextCursor cursor(document());
    // The edit block makes the removal and the insertion one step for undo.
    cursor.beginEditBlock();
    cursor.setPosition(edit.from);
    cursor.setPosition(edit.to, QTextCursor::KeepAnchor);
    // The empty format keeps the new text from taking over any formatting at the insertion point.
    cursor.insertText(edit.insert, QTextCharFormat());
    cursor.endEditBlock();
    // The caret is a position in the text after the edit, so it is set last. Wrapping "abc" at 10
    // to 13 in braces inserts 8 characters and gives 10 + 1 + 3 + 1 = 15, just behind the first
    // bar.
    cursor.setPosition(edit.caret);
    setTextCursor(cursor);
    ensureCursorVisible();
}

// ---- Paste and copy -------------------------------------------------------

void CZORRichEditCtrl::PastePlainText() {
    if (isReadOnly())
        return;
    // Goes through the same override that QTextEdit uses for its own paste and for drops, so the
    // limit and the plain format apply to each of them.
    if (const QMimeData* clipboard = QApplication::clipboard()->mimeData())
        insertFromMimeData(clipboard);
}

bool CZORRichEditCtrl::canInsertFromMimeData(const QMimeData* source) const {
    return !isReadOnly() && source != nullptr && source->hasText();
}

void CZORRichEditCtrl::insertFromMimeData(const QMimeData* source) {
    if (!canInsertFromMimeData(source))
        return;
    // Converted before it is measured, because the converted text is what goes into the document.
    QString text = WithEditorLineBreaks(source->text());
    const QTextCursor current = textCursor();
    // The space left once the selection is gone: with a limit of 100, a length of 98 and 5
    // characters selected it is 100 - 93 = 7.
    const qsizetype room =
        m_textLimit - (TextLength() - (current.selectionEnd() - current.selectionStart()));
    if (text.size() > room) {
        QApplication::beep();
        // The room is negative when the text is already over the limit, which SetPlainTextAll does
        // not enforce; nothing is pasted then, unless a large enough selection is replaced.
        text.truncate(std::max<qsizetype>(room, 0));
        // A cut between the two halves of a surrogate pair would leave half a character at the
        // end, so that half goes too.
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
    }
    if (text.isEmpty())
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.setCharFormat(QTextCharFormat());
    cursor.insertText(text, QTextCharFormat());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Copy, cut and drag take their data from here, so only plain text leaves the editor. The caller
// owns the returned object.
QMimeData* CZORRichEditCtrl::createMimeDataFromSelection() const {
    auto* mime = new QMimeData;
    // selectedText() separates paragraphs with U+2029 rather than "\n", so its text is converted
    // first.
    mime->setText(WithEditorLineBreaks(textCursor().selectedText()));
    return mime;
}

// ---- Keys -----------------------------------------------------------------

int CZORRichEditCtrl::HotKeyCommand(const QKeyEvent* event) {
    struct HotKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    // Modifiers are compared exactly, so the order of the entries does not matter, and F5 and
    // Shift+F5 can lead to different commands.
    static const HotKey kHotKeys[] = {
        {Qt::Key_F5, Qt::NoModifier, kTypeOpenBrace},
        {Qt::Key_F6, Qt::NoModifier, kTypeCloseBrace},
        {Qt::Key_F5, Qt::ShiftModifier, kTypeOpenSquare},
        {Qt::Key_F6, Qt::ShiftModifier, kTypeCloseSquare},
        {Qt::Key_F7, Qt::NoModifier, kTypeOpenAngle},
        {Qt::Key_F8, Qt::NoModifier, kTypeCloseAngle},
        {Qt::Key_F9, Qt::NoModifier, kTypeBar},
        {Qt::Key_F4, Qt::NoModifier, kBraceWrap},
        {Qt::Key_F4, Qt::ShiftModifier, kSquareWrap},
        {Qt::Key_D, Qt::ControlModifier, kSeparatorWrap},
    };
    for (const HotKey& hotKey : kHotKeys) {
        if (IsKey(event, hotKey.key, hotKey.modifiers))
            return hotKey.command;
    }
    // Both callers read 0 as "no hot key", so no command in the table may have that number.
    return 0;
}

bool CZORRichEditCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's own keys win over the window's shortcuts while it
        // has the focus (F6 would otherwise switch panes).
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as an ordinary key press. This list has
        // to match the keys that keyPressEvent handles itself; one missing here could be taken by
        // a window shortcut.
        if (HotKeyCommand(key) != 0 || IsKey(key, Qt::Key_F, Qt::ControlModifier) ||
            IsKey(key, Qt::Key_H, Qt::ControlModifier) ||
            IsKey(key, Qt::Key_Backspace, Qt::AltModifier)) {
            event->accept();
            return true;
        }
    }
    return QTextEdit::event(event);
}

void CZORRichEditCtrl::keyPressEvent(QKeyEvent* event) {
    // The key is used up even when RunCommand finds the command disabled, so it does not reach
    // QTextEdit with another meaning.
    if (const int command = HotKeyCommand(event)) {
        RunCommand(command);
        event->accept();
        return;
    }
    if (IsKey(event, Qt::Key_F, Qt::ControlModifier)) {
        ShowFindDialog();
        event->accept();
        return;
    }
    if (IsKey(event, Qt::Key_H, Qt::ControlModifier)) {
        ShowReplaceDialog();
        event->accept();
        return;
    }
    if (IsKey(event, Qt::Key_Backspace, Qt::AltModifier)) {
        undo();
        event->accept();
        return;
    }
    // Caret movement, deletion and the standard shortcuts go on from here; only keys that insert
    // text need the checks below.
    if (isReadOnly() || !InsertsText(event)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (!HasRoomFor(event->text().size())) {
        QApplication::beep();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // A line break is always a new line, never a soft break inside one.
        QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                        event->text(), event->isAutoRepeat(), ushort(event->count()));
        // Returning without the symbol check loses nothing, since a line break is neither a
        // bracket nor a bar.
        QTextEdit::keyPressEvent(&plain);
        return;
    }
    QTextEdit::keyPressEvent(event);
    const QString typed = event->text();
    // Checked after the base class has handled the key, so TemplateSymbolTyped finds the symbol
    // already in the text.
    if (std::any_of(typed.begin(), typed.end(), IsTemplateSymbol))
        TemplateSymbolTyped();
}

void CZORRichEditCtrl::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is measured. Events that merely update the composition have an empty
    // commit string and pass through.
    if (!isReadOnly() && !event->commitString().isEmpty() &&
        !HasRoomFor(event->commitString().size())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

// ---- Context menu ---------------------------------------------------------

void CZORRichEditCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened from the keyboard belongs to the present caret or selection, so nothing is
    // moved for it.
    if (event->reason() == QContextMenuEvent::Mouse) {
        // A click outside the selection first moves the caret there.
        const int clicked = cursorForPosition(event->pos()).position();
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection() || clicked < cursor.selectionStart() ||
            clicked > cursor.selectionEnd()) {
            cursor.setPosition(clicked);
            setTextCursor(cursor);
        }
    }
    QMenu menu(this);
    FillContextMenu(menu);
    menu.exec(event->globalPos());
}

// ---- Bracket pair and overlay ---------------------------------------------

void CZORRichEditCtrl::Refresh() {
    // The overlay draws m_bracketPair, so the pair has to be worked out first.
    UpdateBracketPair();
    UpdateOverlay();
}

void CZORRichEditCtrl::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // The overlay covers only the visible part of the text, and a new size shows a different part.
    UpdateOverlay();
}

void CZORRichEditCtrl::scrollContentsBy(int dx, int dy) {
    QTextEdit::scrollContentsBy(dx, dy);
    // Runs after the base class has scrolled, because UpdateOverlay finds the visible text from
    // viewport positions.
    UpdateOverlay();
}

// Starts from an empty pair, so a selection, or a caret with no bracket beside it, removes the
// previous highlight. Only the member is set here; UpdateOverlay does the drawing.
void CZORRichEditCtrl::UpdateBracketPair() {
    BracketPairHighlight pair;
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const int caret = cursor.position();
        const QTextDocument* doc = document();
        // At position 0 there is no character before the caret; the null character stands in for
        // it and matches no bracket.
        const QChar before = caret > 0 ? doc->characterAt(caret - 1) : QChar();
        const QChar at = doc->characterAt(caret);
        if (IsPairBracket(before) || IsPairBracket(at)) {
            const QString& text = CachedText();
            pair = FindBracketPairHighlight(
                TextView(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())),
                caret);
        }
    }
    m_bracketPair = std::move(pair);
}

void CZORRichEditCtrl::SetWordHighlights(const QList<ExtraSelection>& selections) {
    // Kept in text order: their cursors follow edits and never cross, so the
    // visible ones can be found by bisection.
    m_wordHighlights = selections;
    // The sort is stable, so highlights that start at the same place keep the order the caller
    // gave them.
    std::stable_sort(m_wordHighlights.begin(), m_wordHighlights.end(),
                     [](const ExtraSelection& a, const ExtraSelection& b) {
                         return a.cursor.selectionStart() < b.cursor.selectionStart();
                     });
    // Runs hold only the place and index of a highlight. New highlights at the same places with
    // other formats would compare equal to the old runs, so the redraw has to be forced.
    m_overlayStale = true;
    UpdateOverlay();
}

void CZORRichEditCtrl::SetSynonymsHandler(std::function<void()> handler,
                                          std::function<QString()> menuText) {
    // An empty handler leaves the synonyms command disabled.
    m_synonyms = std::move(handler);
    m_synonymsMenuText = std::move(menuText);
}

void CZORRichEditCtrl::SetOutsideVariableNames(std::vector<QString> names) {
    // Sorted and without duplicates, as set_union in UpdateOverlay needs. It also makes the
    // comparison below independent of the caller's order.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    if (names == m_outsideNames)
        return;
    m_outsideNames = std::move(names);
    UpdateOverlay();
}

// Gathers what is to be drawn near the visible text as plain triples, compares them with those
// shown last, and builds the selections only when something differs. The runs are added as word
// highlights, variable names, brackets and then bars, and the selections keep that order.
void CZORRichEditCtrl::UpdateOverlay() {
    // The visible characters, with a margin for small scrolls.
    const QRect area = viewport()->rect();
    const int top = cursorForPosition(area.topLeft()).position();
    const int bottom = cursorForPosition(area.bottomRight()).position();
    // While the layout catches up with an edit the two corners may be out of
    // order; the span between them is what can be seen either way.
    const int first = std::max(0, std::min(top, bottom) - 256);
    // Both ends are kept within the text: corners at 100 and 900 in a text of 1000 characters give
    // 0 to 1000, not -156 to 1156.
    const int last = std::min(TextLength(), std::max(top, bottom) + 256);

    std::vector<std::tuple<int, int, int>> runs; // start, length, format
    // Visible word highlights only (a large template may hold thousands);
    // their format is given as -(index + 1).
    const auto firstWord = std::lower_bound(
        m_wordHighlights.begin(), m_wordHighlights.end(), first,
        [](const ExtraSelection& s, int pos) { return s.cursor.selectionStart() < pos; });
    for (auto it = firstWord; it != m_wordHighlights.end() && it->cursor.selectionStart() <= last;
         ++it) {
        const int start = it->cursor.selectionStart();
        runs.emplace_back(start, it->cursor.selectionEnd() - start,
                          -1 - int(it - m_wordHighlights.begin()));
    }
    std::vector<QString> names = m_highlighter->VariableNames();
    if (!m_outsideNames.empty()) {
        std::vector<QString> both;
        // Both lists have to be sorted the same way for this; a name found in both comes out once.
        std::set_union(names.begin(), names.end(), m_outsideNames.begin(), m_outsideNames.end(),
                       std::back_inserter(both));
        names = std::move(both);
    }
    if (!names.empty()) {
        // The loop stops before this block. When the last visible block ends the document, this
        // one is invalid and the isValid() test ends the loop.
        const QTextBlock end = document()->findBlock(last).next();
        for (QTextBlock block = document()->findBlock(first); block.isValid() && block != end;
             block = block.next()) {
            // Spans count from the start of their line: one at 4 in a block that begins at 120
            // becomes a run at 124.
            for (const ColourSpan& span : VariableNameSpans(block.text(), names))
                runs.emplace_back(block.position() + span.start, span.length,
                                  int(TemplateFormat::Variable));
        }
    }
    if (!m_bracketPair.IsEmpty()) {
        const int format = int(m_bracketPair.kind == 0 ? TemplateFormat::MatchedBrace
                                                       : TemplateFormat::MatchedSquare);
        // A far partner is drawn when it is scrolled into view: asking for
        // its place now would lay out all the text up to it.
        for (int bracket : {m_bracketPair.open, m_bracketPair.close}) {
            // Each bracket is tested by itself, so one is drawn even when its partner is out of
            // view.
            if (bracket >= first && bracket <= last)
                runs.emplace_back(bracket, 1, format);
        }
        const auto& bars = m_bracketPair.bars;
        // The bisection relies on the bars being in ascending order and skips those above the
        // visible part.
        for (auto it = std::lower_bound(bars.begin(), bars.end(), first);
             it != bars.end() && *it <= last; ++it)
            runs.emplace_back(*it, 1, int(TemplateFormat::MatchedBar));
    }
    // Runs are built from the current text; drop any beyond it, to be safe
    // against a report that comes in the middle of an edit.
    const int textLength = TextLength();
    // The end of the run decides, not its start: in a text of 50 characters a run of 3 at 48 ends
    // at 51 and is dropped whole.
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [textLength](const auto& run) {
                                  return std::get<0>(run) + std::get<1>(run) > textLength;
                              }),
               runs.end());
    // Caret moves and scrolls often change nothing visible, and leaving here then spares the
    // editor a new set of selections.
    if (!m_overlayStale && runs == m_overlayShown)
        return;
    m_overlayStale = false;
    m_overlayShown = runs;

    QList<ExtraSelection> selections;
    for (const auto& [start, length, format] : runs) {
        if (format < 0) {
            // Turns the stored number back into an index: -5 gives -1 + 5 = 4. Template formats
            // must therefore never be negative.
            selections.append(m_wordHighlights[-1 - format]);
            continue;
        }
        ExtraSelection selection;
        // Each selection gets its own cursor, so placing it does not move the caret.
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(start);
        selection.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        selection.format = FormatFor(TemplateFormat(format));
        selections.append(selection);
    }
    // This replaces the whole set, so other code that sets extra selections directly would lose
    // them at the next change.
    setExtraSelections(selections);
}
