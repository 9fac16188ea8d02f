#pragma once
// The synonym group mode: a read-only copy of the template in which the user
// lists the occurrences to replace, and a pane with the list, the synonyms of
// the selected entry and the choice of output. "Применить" returns the
// changed template.

#include "synonyms/synonym_group_mode.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/synonyms/current_word.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The read-only editor of the group mode, with its own context menu (menu
// 312) and the F3 and F4 keys.
class CSynonymsModeRichEditCtrl final : public CZORRichEditCtrl {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSynonymsModeRichEditCtrl)

public:
    enum Command {
        kAddToList = 32837,
        kRemoveFromList = 32838,
        kAddAllFound = 32839,
        kRemoveAll = 32840,
        kCopySelection = 32841,
    };

    explicit CSynonymsModeRichEditCtrl(QWidget* parent = nullptr);

    using Handler = std::function<void(int command)>;
    using EnabledRule = std::function<bool(int command)>;
    void SetHandlers(Handler run, EnabledRule enabled);

    void FillContextMenu(QMenu& menu) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Handler m_run;
    EnabledRule m_enabled;
};

// The list and options pane in the bottom-right corner of the window.
class CSynonymsPaneDlg final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSynonymsPaneDlg)

public:
    explicit CSynonymsPaneDlg(QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    QPlainTextEdit* SynonymsEdit() const { return m_synonyms; }
    QComboBox* AddAs() const { return m_addAs; }
    QPushButton* ApplyButton() const { return m_apply; }
    QPushButton* CancelButton() const { return m_cancel; }

    // The "Добавить как" choice, remembered while the program runs.
    static int& RememberedChoice();

private:
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_synonyms = nullptr;
    QComboBox* m_addAs = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_cancel = nullptr;
};

class CSynonymsModeDlg final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSynonymsModeDlg)

public:
    // `recentPath` is where "Применить" saves the recently used list;
    // `showHint` shows the one-time hint at a screen point.
    CSynonymsModeDlg(SynonymStore& store, const QString& templateText, std::string recentPath,
                     QWidget* parent = nullptr);

    void SetHintHandler(std::function<void(const QPoint&)> showHint) {
        m_showHint = std::move(showHint);
    }

    // The template after "Применить".
    const QString& ResultText() const { return m_result; }

    CSynonymsModeRichEditCtrl* Editor() const { return m_editor; }
    CSynonymsPaneDlg* Pane() const { return m_pane; }
    const SynonymGroupMode& Mode() const { return m_mode; }

    void RunCommand(int command);
    bool IsCommandEnabled(int command) const;
    void Apply();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CurrentWord CurrentWordAt() const;
    void Refresh(int selectIndex);
    void OnListSelection();
    void StoreEditedSynonyms();
    void RemoveListEntry(int index);
    void LayOut();

    SynonymStore& m_store;
    std::string m_recentPath;
    SynonymGroupMode m_mode;
    CSynonymsModeRichEditCtrl* m_editor = nullptr;
    CSynonymsPaneDlg* m_pane = nullptr;
    QString m_result;
    std::function<void(const QPoint&)> m_showHint;
    bool m_hintShown = false;
    int m_shownEntry = -1;
};
