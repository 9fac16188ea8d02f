/*
 * Connects the synonym store to the main window's editor and dialogs. Commands that need
 * dictionaries load them on first use, by building the sources from the settings and running the
 * progress window until the load ends. The store then serves the highlighting, the menu text, the
 * replacement of a single word and the group mode. Accepted text goes back into the editor through
 * a text cursor, and highlights are recomputed after the group mode or the dictionaries dialog
 * changes what they rest on.
 */
#include "ui/synonyms/synonyms_controller.h"

#include "platform/case_mapping.h"
#include "platform/cp1251.h"
#include "synonyms/dictionary_loading.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_paths.h"
#include "ui/editor/editor_strings.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/ui_strings.h"
#include "ui/synonyms/current_word.h"
#include "ui/synonyms/dictionaries_dlg.h"
#include "ui/synonyms/quick_synonyms_dlg.h"
#include "ui/synonyms/synonym_highlight.h"
#include "ui/synonyms/synonyms_mode_dlg.h"
#include "ui/synonyms/synonyms_strings.h"
#include "ui/synonyms/tips_synonyms_dlg.h"

#include <QAction>
#include <QApplication>

CSynonymsController::CSynonymsController(QWidget* window, CZORRichEditCtrl* editor,
                                         SynonymsSettings& settings)
    : QObject(window), m_window(window), m_editor(editor), m_settings(settings),
      m_recentPath(RecentListPath()) {
    // The recently used list is created empty whenever the settings are read.
    EnsureRecentListExists(m_recentPath);
    ApplyFindSettings();
    // The editor calls the first handler to run the command and the second to get the text of its
    // menu item.
    if (m_editor)
        m_editor->SetSynonymsHandler([this] { ShowSynonymsForWord(); },
                                     [this] { return EditorMenuText(); });
}

void CSynonymsController::SetToggleActions(QAction* menuItem, QAction* toolbarButton) {
    m_menuItem = menuItem;
    m_toolbarButton = toolbarButton;
    UpdateToggleTexts();
}

// The switches of all the sources and the paths of the user dictionaries, which come first in the
// array, are taken from the settings. The standard dictionary and the recent list get their paths
// from the program instead.
DictionarySources CSynonymsController::SourcesFromSettings() const {
    DictionarySources sources = DefaultDictionarySources();
    for (int i = 0; i < kSourceCount; ++i)
        sources[static_cast<size_t>(i)].enabled = m_settings.ChecksStates[static_cast<size_t>(i)];
    for (int i = 0; i < kUserDictionaryCount; ++i)
        sources[static_cast<size_t>(i)].path = ToPath(m_settings.Paths[static_cast<size_t>(i)]);
    SetFixedSourcePaths(sources, StandardDictionaryPath(), m_recentPath);
    return sources;
}

void CSynonymsController::ApplyFindSettings() {
    m_store.SetFindSettings({m_settings.WordForms != 0, m_settings.MaxAlternatives});
}

// Blocks in the progress window's own event loop until the load has ended. The finder settings go
// to the store first, since the word forms check at the end reads them back from it.
void CSynonymsController::LoadDictionariesNow() {
    ApplyFindSettings();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DictionaryLoadJob job;
    job.sources = SourcesFromSettings();
    EnsureRecentListExists(m_recentPath);
    CheckSources(job.sources);
    // Computed before the job is moved into the window, because the sources go with it.
    const long long range = LoadProgressRange(job.sources);
    CQuickSynonymsDlg progress(UiString(SynonymStrings::kLoading), range, std::move(job), m_store,
                               m_window);
    progress.exec();
    // The wait cursor is taken off before the warnings, which need the user's answer.
    QApplication::restoreOverrideCursor();
    if (progress.Result() == kLoadHadErrors)
        ShowWarning(m_window, UiString(SynonymStrings::kLoadErrors));
    // Separate from the error warning, so both can appear in turn. It is left out for a stopped
    // load.
    if (progress.Result() != kLoadStopped && m_store.FindSettings().forms && !m_store.WordForms())
        ShowWarning(m_window, ToQString(MissingWordFormsMessage()));
}

// With nothing loaded there is nothing to renew: the next command that calls EnsureLoaded reads
// the sources from the new settings anyway.
void CSynonymsController::ReloadAfterSettingsChanged() {
    if (m_store.HoldsSomething())
        LoadDictionariesNow();
}

void CSynonymsController::EnsureLoaded() {
    if (m_store.NeedsLoading())
        LoadDictionariesNow();
}

// The menu item and the button are checked separately, so either may be absent.
void CSynonymsController::UpdateToggleTexts() {
    if (m_menuItem)
        m_menuItem->setText(
            UiString(m_highlighting ? Ids::kMenuHideSynonyms : Ids::kMenuShowSynonyms) +
            QStringLiteral("\tCtrl+E"));
    if (m_toolbarButton) {
        m_toolbarButton->setText(
            UiString(m_highlighting ? Ids::kButtonHideSynonyms : Ids::kButtonShowSynonyms));
        m_toolbarButton->setChecked(m_highlighting);
    }
}

void CSynonymsController::Highlight() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Searches the whole text each time. The positions found are valid only for this text, so any
    // replacement of it calls for a new search.
    const auto occurrences = FindSynonymOccurrences(m_store, ToText(m_editor->PlainText()));
    m_editor->SetWordHighlights(SynonymHighlights(m_editor->document(), occurrences));
    QApplication::restoreOverrideCursor();
}

void CSynonymsController::ToggleHighlight() {
    if (m_highlighting) {
        m_highlighting = false;
        m_editor->SetWordHighlights({});
    } else {
        // Loading comes before the flag is set and the text is searched, as the search reads the
        // store.
        EnsureLoaded();
        m_highlighting = true;
        Highlight();
    }
    UpdateToggleTexts();
}

void CSynonymsController::RefreshHighlight() {
    if (m_highlighting)
        Highlight();
    else
        m_editor->SetWordHighlights({});
}

QString CSynonymsController::EditorMenuText() const {
    const QString show = UiString(EditorStrings::kMenuSynonyms);
    // Before a load it is unknown whether the word has synonyms, so the command stays on offer;
    // choosing it loads the dictionaries.
    if (m_store.NeedsLoading())
        return show;
    const QTextCursor cursor = m_editor->textCursor();
    const CurrentWord current = FindCurrentWord(ToText(m_editor->PlainText()),
                                                cursor.selectionStart(), cursor.selectionEnd());
    // With word forms on, the answer comes from the same finder that highlights the text, so menu
    // and highlighting agree. Otherwise the word is looked up directly.
    const bool found = m_store.FindSettings().forms ? FindWordAt(current).has_value()
                                                    : m_store.HasSynonyms(current.word);
    if (current.word.empty() || !found)
        return UiString(SynonymStrings::kNoSynonyms);
    return show;
}

std::optional<SynonymOccurrence> CSynonymsController::FindWordAt(const CurrentWord& current) const {
    if (current.word.empty())
        return std::nullopt;
    const Text text = ToText(m_editor->PlainText());
    // Keeps the substr below inside the text: a word of 5 characters at 8 is refused when the text
    // has 12.
    if (current.start < 0 || static_cast<size_t>(current.start) + current.word.size() > text.size())
        return std::nullopt;
    // The word is cut from the editor's text, with current.word giving only its length, so the
    // finder sees the capitals as written.
    return FindWordOccurrence(
        m_store, TextView(text).substr(static_cast<size_t>(current.start), current.word.size()));
}

// Selects the word at the caret, gathers its synonyms, lets the user edit the group in a dialog,
// then records the group as recent and puts it in place of the word.
void CSynonymsController::ShowSynonymsForWord() {
    const QTextCursor caret = m_editor->textCursor();
    const CurrentWord current = FindCurrentWord(ToText(m_editor->PlainText()),
                                                caret.selectionStart(), caret.selectionEnd());
    if (current.word.empty()) {
        m_editor->setFocus();
        return;
    }
    EnsureLoaded();
    QTextCursor selection(m_editor->document());
    selection.setPosition(current.start);
    selection.setPosition(current.start + static_cast<int>(current.word.size()),
                          QTextCursor::KeepAnchor);
    // The selection made here is what the inserted group replaces further down, where the cursor
    // is read from the editor again.
    m_editor->setTextCursor(selection);
    // With word forms the dialog offers what the finder highlights: the
    // word as written and its alternatives in its form.
    Text word = current.word;
    TextSet synonyms;
    if (m_store.FindSettings().forms) {
        // The word keeps its capitals in the group.
        const Text text = ToText(m_editor->PlainText());
        word = text.substr(static_cast<size_t>(current.start), current.word.size());
        if (const auto found = FindWordAt(current)) {
            for (const auto& alternative : OccurrenceAlternatives(*found))
                synonyms.insert(DecodeCp1251(alternative));
        }
    } else {
        synonyms = m_store.GetSynonyms(current.word);
    }
    // An empty set stops the command only if the store still needs loading. With dictionaries
    // loaded, the dialog opens even for a word without synonyms.
    if (synonyms.empty() && m_store.NeedsLoading()) {
        ShowWarning(m_window, UiString(SynonymStrings::kNotLoaded));
        return;
    }
    CTipsSynonymsDlg dialog(word, synonyms, m_window);
    if (dialog.exec() != QDialog::Accepted || dialog.GroupText().empty())
        return;
    // Recent groups are looked up in lower case.
    WordSet words;
    for (const auto& line : dialog.Lines()) {
        std::string bytes = EncodeCp1251(line);
        // Needed only with word forms on, since that is where the word was taken with its
        // capitals.
        if (m_store.FindSettings().forms)
            LowerCp1251InPlace(bytes);
        words.insert(std::move(bytes));
    }
    // Filed under current.word, not under the spelling shown in the dialog.
    m_store.AddRecentGroup(EncodeCp1251(current.word), words);
    m_store.SaveRecentList(m_recentPath);
    // One undoable edit; the inserted group ends up selected.
    QTextCursor edit = m_editor->textCursor();
    // Noted before the insertion, which moves the cursor to the end of the new text. A group of 12
    // characters put in at 10 ends up selected from 10 to 22.
    const int start = edit.selectionStart();
    const QString group = ToQString(dialog.GroupText());
    edit.insertText(group);
    edit.setPosition(start);
    edit.setPosition(start + static_cast<int>(group.size()), QTextCursor::KeepAnchor);
    m_editor->setTextCursor(edit);
    m_editor->HighlightAll();
}

// Returns false and leaves the editor untouched unless the dialog is accepted.
bool CSynonymsController::RunGroupMode() {
    EnsureLoaded();
    CSynonymsModeDlg dialog(m_store, m_editor->PlainText(), m_recentPath, m_window);
    dialog.SetHintHandler(m_hint);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Replaced as one undoable edit, so the group mode can be taken back.
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    QString result = dialog.ResultText();
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.insertText(result);
    m_editor->HighlightAll();
    // The old highlights were computed for the replaced text, so they are found anew, or cleared
    // when highlighting is off.
    RefreshHighlight();
    return true;
}

void CSynonymsController::ShowDictionariesDialog() {
    CDictionariesDlg dialog(m_settings, m_recentPath, m_window);
    if (dialog.exec() == QDialog::Accepted) {
        // Passed on separately because the reload does nothing while the store is empty. The
        // highlights come last, as they depend on both the settings and the loaded words.
        ApplyFindSettings();
        ReloadAfterSettingsChanged();
        RefreshHighlight();
    }
}
