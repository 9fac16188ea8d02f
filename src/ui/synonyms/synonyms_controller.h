#pragma once
// The synonym commands of the main window: loading the dictionaries behind
// the progress window, the highlight toggle, "Показать синонимы" in the
// template editor, the group mode and the dictionaries dialog. Owns the
// SynonymStore. User-interface thread only.

#include "synonyms/dictionary_source.h"
#include "synonyms/synonym_occurrences.h"
#include "synonyms/synonym_store.h"
#include "ui/kit/stored_settings.h"

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QAction;
class QTextEdit;
class QWidget;
class CZORRichEditCtrl;
struct CurrentWord;

class CSynonymsController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSynonymsController)

public:
    // `settings` are the "Synonyms Settings" values the main window keeps.
    CSynonymsController(QWidget* window, CZORRichEditCtrl* editor, SynonymsSettings& settings);

    SynonymStore& Store() { return m_store; }
    bool IsHighlighting() const { return m_highlighting; }

    // The two places that show the toggle's state (menu item, toolbar button).
    void SetToggleActions(QAction* menuItem, QAction* toolbarButton);
    // Shows the group mode's one-time hint.
    void SetHintHandler(std::function<void(const QPoint&)> handler) { m_hint = std::move(handler); }

    // The seven sources as the settings describe them.
    DictionarySources SourcesFromSettings() const;

    // Loads now (the 0x417 request), with the wait cursor and the progress
    // window; the reload after the dictionaries dialog (0x418) happens only
    // when something is loaded already.
    void LoadDictionariesNow();
    void ReloadAfterSettingsChanged();
    // Loads when nothing usable is loaded.
    void EnsureLoaded();

    void ToggleHighlight();
    // Highlights again after the template text was replaced (when on).
    void RefreshHighlight();
    void ShowSynonymsForWord();
    // Opens the group mode on the template; true when the text changed.
    bool RunGroupMode();
    void ShowDictionariesDialog();
    // Gives the store the finder settings the dictionaries dialog keeps.
    void ApplyFindSettings();

    // The text of the editor's "Показать синонимы" item.
    QString EditorMenuText() const;

private:
    void UpdateToggleTexts();
    // The finder's alternatives for the word at `start` in the editor's text
    // (as written there), when word forms are on.
    std::optional<SynonymOccurrence> FindWordAt(const CurrentWord& current) const;
    void Highlight();

    QWidget* m_window;
    CZORRichEditCtrl* m_editor;
    SynonymsSettings& m_settings;
    SynonymStore m_store;
    std::string m_recentPath;
    bool m_highlighting = false;
    QAction* m_menuItem = nullptr;
    QAction* m_toolbarButton = nullptr;
    std::function<void(const QPoint&)> m_hint;
};
