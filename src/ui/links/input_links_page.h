#pragma once
// The "Ссылки" page: the link lists of group 1 and group 2, one above the
// other, each in its group box with its option strip; the global options
// at the bottom; the button column at the right. Every command acts on the
// active list, the one last clicked, double-clicked or asked for its
// context menu; its group box is marked by a coloured rectangle.
//
// The page holds the link lists only in its list models. The main window
// copies them into the settings record (StoreLinks) when a job starts or the
// project is saved, and fills them from it (ShowLinks) after a project is
// opened or started. User-interface thread only.
//
// The implementation is split: input_links_page.cpp (construction, layout,
// show and store, the active list) and input_links_page_commands.cpp (the
// commands and their messages).

#include "platform/text.h"
#include "ui/kit/links_page_seam.h"
#include "ui/links/links_command.h"

#include <QWidget>
#include <array>
#include <functional>

class CActionsLinksDlg;
class CAddEditLinkDlg;
class CAddEditMultipleLinksDlg;
class CLinkListModel;
class COptionsLinkListDlg;
class COptionsLinksDlg;
class QGroupBox;
class QMenu;
class QTableView;
struct LinkListRow;

class CInputLinksPage final : public QWidget, public ILinksPage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CInputLinksPage)

public:
    static constexpr int kGroupCount = 2;

    explicit CInputLinksPage(QWidget* parent = nullptr);

    // ILinksPage.
    QWidget* PageWidget() override { return this; }
    void StoreLinks(GenerationSettings& settings) const override;
    void ShowLinks(const GenerationSettings& settings) override;
    void PageShown() override;
    void FocusList() override;

    // Runs a command on the active list, then gives that list the focus.
    void RunCommand(LinksCommand command);

    int ActiveList() const { return m_active; }
    void SetActiveList(int group);

    // The first selected row of a list, or -1.
    int SelectedRow(int group) const;
    // Selects one row of a list (and shows it); -1 clears the selection.
    void SelectRow(int group, int row);

    // Recomputes the column widths and the frequency display of both lists.
    void RefreshColumnsAndFrequencies();

    // Who answers "Загрузить из файла..." and "Сохранить в файл..." (the
    // standard file dialogs unless a test says otherwise); an empty path
    // cancels.
    using FileChooser = std::function<QString(bool forSaving)>;
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    void SetFileFolder(const QString& folder) override { m_fileFolder = folder; }
    QString FileFolder() const { return m_fileFolder; }

    QTableView* List(int group) const { return m_lists[size_t(group)]; }
    CLinkListModel* Model(int group) const { return m_models[size_t(group)]; }
    COptionsLinkListDlg* GroupStrip(int group) const { return m_groupStrips[size_t(group)]; }
    COptionsLinksDlg* GlobalStrip() const { return m_globalStrip; }
    CActionsLinksDlg* Actions() const { return m_actions; }
    CAddEditLinkDlg* LinkDialog() const { return m_linkDialog; }
    QMenu* ContextMenu() const { return m_contextMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // input_links_page.cpp
    QTableView* MakeList(CLinkListModel* model);
    void CreateContextMenu();
    void RefreshGroup(int group);
    int GroupOfViewport(const QObject* object) const;

    // input_links_page_commands.cpp
    void AddLink();
    void AddSeveralLinks();
    void EditSelectedLink();
    void EditLink(int row);
    void EditAllLinks();
    void DeleteSelectedLink();
    void DeleteAllLinks();
    void LoadLinksFromFile();
    void SaveLinksToFile();
    void AppendRowsAndSelectLast(std::vector<LinkListRow> rows);
    bool FrequencyOn() const;
    QString ChooseFile(bool forSaving);

    std::array<QGroupBox*, kGroupCount> m_groupBoxes{};
    std::array<QTableView*, kGroupCount> m_lists{};
    std::array<CLinkListModel*, kGroupCount> m_models{};
    std::array<COptionsLinkListDlg*, kGroupCount> m_groupStrips{};
    COptionsLinksDlg* m_globalStrip = nullptr;
    CActionsLinksDlg* m_actions = nullptr;
    CAddEditLinkDlg* m_linkDialog = nullptr;
    CAddEditMultipleLinksDlg* m_linksDialog = nullptr;
    QMenu* m_contextMenu = nullptr;
    int m_active = 0;
    FileChooser m_fileChooser;
    QString m_fileFolder;
};
