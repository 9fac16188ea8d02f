/*
 * Builds the main window and handles its page switching, focus and one-time hints. The constructor
 * creates the actions and widgets first and only then loads the project and settings that fill
 * them; StartUp follows once the window is shown. Page changes reach OnTabChanged through the tab
 * widget's signal, and it brings the toolbar, shortcuts, focus, command states and status panes in
 * line with the page. The template preview pulls its input through a callback that gathers the
 * editor, strip, project and data table into one snapshot.
 */
#include "ui/main_window/main_frame.h"

#include "ui/editor/template_preview_pane.h"
#include "ui/editor/zor_rich_edit_ctrl.h"
#include "ui/kit/balloon_tip.h"
#include "ui/kit/command_ids.h"
#include "ui/kit/links_page_seam.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/results_page_seam.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/generation_runner.h"
#include "ui/main_window/list_operation_runner.h"
#include "ui/main_window/options_strip.h"
#include "ui/main_window/result_save_runner.h"
#include "ui/synonyms/synonyms_controller.h"
#include "ui/synonyms/synonyms_strings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QLabel>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <filesystem>

// The order of the calls matters. The synonyms controller takes the editor, the two toggle actions
// and the stored synonym settings, so it comes after all of them.
CMainFrame::CMainFrame(const QString& commandLineProject, QWidget* parent) : QMainWindow(parent) {
    m_fileChooser = [this](FileChoice choice) { return ChooseWithDialog(this, choice); };
    m_baseTitle = UiString(Ids::kAppTitle);
    setMinimumSize(850, 550);
    resize(1000, 700);

    CreateActions();
    CreateMenus();
    CreateToolbars();
    CreatePages();
    CreateStatusBar();
    CreateShortcuts();

    LoadStartingProject(commandLineProject);
    ReadStoredSettings();
    CreateSynonyms();
    ShowPage(TemplatePage);
    // Selecting the tab that is already current emits no currentChanged, so the first setup of
    // toolbar, keys and focus is run by hand.
    OnTabChanged();
}

CMainFrame::~CMainFrame() {
    // A worker still running (a window destroyed without closing) is told to
    // stop and waited for; it never outlives the objects it reports to.
    WaitForWorker();
}

void CMainFrame::CreateSynonyms() {
    auto* editor = dynamic_cast<CZORRichEditCtrl*>(m_editor->EditorWidget());
    m_synonyms = new CSynonymsController(this, editor, m_synonymsSettings);
    m_synonyms->SetToggleActions(Action(Cmd::kToggleSynonyms),
                                 ToolbarAction(Cmd::kToolbarSynonyms));
    m_synonyms->SetHintHandler([this](const QPoint& point) {
        ShowHintOnce(Hint::SynonymsContextMenu, point, UiString(SynonymStrings::kGroupModeHint));
    });
}

// When there is no native window yet, or it is hidden, the wait is skipped and the question is
// asked at once.
void CMainFrame::StartUp() {
    // The first-start question is centred over the window, so it waits
    // until the window manager has placed and shown the window.
    if (QWindow* window = windowHandle(); window && isVisible()) {
        QElapsedTimer waited;
        waited.start();
        // The wait is limited to two seconds, so a window that is never exposed cannot hold up the
        // start.
        while (!window->isExposed() && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
    }
    AskFileTypeRegistration();
    // The second is counted from the return of the file-type question, not from the moment the
    // window appeared.
    QTimer::singleShot(1000, this, &CMainFrame::OnLinksHintTimer);
}

void CMainFrame::CreatePages() {
    // Created before the pages because the results page is built on this model, and parented to
    // the window, which deletes it.
    m_results = new ResultListModel(this);

    auto* container = new QWidget(this);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(5, 5, 5, 5);
    m_sheet = new QTabWidget(container);
    containerLayout->addWidget(m_sheet);
    setCentralWidget(container);

    // Template page: the editor above the settings strip.
    auto* templatePage = new QWidget(m_sheet);
    auto* templateLayout = new QVBoxLayout(templatePage);
    templateLayout->setContentsMargins(6, 6, 6, 6);
    templateLayout->setSpacing(4);
    m_editor = CreateTemplateEditor(templatePage);
    m_strip = new COptionsDialogP1(m_project.State().Settings, templatePage);
    // The preview reads the editor and the settings only when it is due.
    m_preview = new CTemplatePreviewPane(
        [this] {
            CTemplatePreviewPane::Snapshot snapshot;
            snapshot.TemplateText = FromEditorText(m_editor->TemplateText());
            snapshot.Settings = m_project.State().Settings;
            snapshot.TemplateFolder = m_project.TemplateFolder();
            if (m_tableHead) {
                snapshot.Columns = m_tableHead->FirstRow;
                // Only the file name goes to the preview, without its folder: "/data/towns.csv"
                // gives "towns.csv".
                snapshot.TableName =
                    Utf8ToText(std::filesystem::path(m_tableHead->Path).filename().string());
            }
            // The strip can hold edits that have not been read into the project state yet, so its
            // values are laid over the snapshot's copy of the settings. The project state itself
            // stays untouched.
            m_strip->ReadSettingsFromStrip(snapshot.Settings);
            return snapshot;
        },
        templatePage);
    // The preview shares its room with the editor through a splitter, so on a
    // small window the user can give the editor the lines the preview takes.
    auto* editorAndPreview = new QSplitter(Qt::Vertical, templatePage);
    editorAndPreview->setChildrenCollapsible(false);
    editorAndPreview->addWidget(m_editor->EditorWidget());
    editorAndPreview->addWidget(m_preview);
    editorAndPreview->setStretchFactor(0, 3);
    editorAndPreview->setStretchFactor(1, 1);
    // The first layout shares the height 4:1 (the preview keeps its
    // minimum); the size hints alone would split it about evenly.
    editorAndPreview->setSizes({4000, 1000});
    templateLayout->addWidget(editorAndPreview, 1);
    templateLayout->addWidget(m_strip);
    m_pages[TemplatePage] = templatePage;

    m_linksPage = CreateLinksPage(m_sheet);
    QWidget* linksPage = m_linksPage->PageWidget();
    m_pages[LinksPage] = linksPage;

    auto* resultsPage = new QWidget(m_sheet);
    auto* resultsLayout = new QVBoxLayout(resultsPage);
    m_resultsPage = CreateResultsPage(m_results, resultsPage);
    resultsLayout->addWidget(m_resultsPage->PageWidget());
    m_pages[ResultsPage] = resultsPage;

    m_sheet->addTab(templatePage, UiString(Ids::kPageTemplate));
    m_sheet->addTab(linksPage, UiString(Ids::kPageLinks));
    m_sheet->addTab(resultsPage, UiString(Ids::kPageResults));
    // Ctrl+Tab is the window's own, so that it skips the hidden links tab.
    m_sheet->tabBar()->setFocusPolicy(Qt::NoFocus);

    // Connected only after the tabs are added. Adding the first tab makes it current and emits
    // currentChanged, which would run OnTabChanged before the status bar exists.
    connect(m_sheet, &QTabWidget::currentChanged, this, &CMainFrame::OnTabChanged);
    connect(m_strip, &COptionsDialogP1::insertLinksToggled, this, [this](bool on) {
        // The tab has to be visible before ShowPage is called, because ShowPage ignores a request
        // for a hidden links page.
        SetLinksTabShown(on);
        ShowPage(on ? LinksPage : TemplatePage);
        UpdateCommandStates();
    });

    QTextEdit* editor = m_editor->EditorWidget();
    connect(editor, &QTextEdit::cursorPositionChanged, this, &CMainFrame::RefreshStatus);
    connect(editor, &QTextEdit::selectionChanged, this, &CMainFrame::UpdateCommandStates);
    connect(editor, &QTextEdit::textChanged, this, &CMainFrame::UpdateCommandStates);
    connect(editor, &QTextEdit::textChanged, m_preview, &CTemplatePreviewPane::ScheduleRefresh);
    connect(m_preview, &CTemplatePreviewPane::faultActivated, this, [this](int start, int end) {
        m_editor->SelectRange(start, end);
        m_editor->EditorWidget()->setFocus();
    });
    m_editor->SetHintHandler([this](const QPoint& point) {
        ShowHintOnce(Hint::EditorHotKeys, point, UiString(Ids::kHintEditorHotKeys));
    });
    // The results page runs its commands through the window and asks it which are enabled, so the
    // page follows the same rules as the menus and toolbars.
    m_resultsPage->SetCommandHandlers([this](int id) { RunCommand(id); },
                                      [this](int id) { return IsCommandEnabled(id); });
    if (QItemSelectionModel* selection = m_resultsPage->Selection())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &CMainFrame::UpdateCommandStates);
    connect(m_results, &QAbstractItemModel::modelReset, this, &CMainFrame::UpdateCommandStates);
    connect(m_results, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) {
                // The first rows of a list change what the list commands may do.
                if (first == 0)
                    UpdateCommandStates();
            });
}

QWidget* CMainFrame::PageWidget(Page page) const {
    return m_pages[size_t(page)];
}

// The page is found by its widget and not by the tab index, so the tab order may differ from the
// Page values. With no matching widget, for instance when no tab is current, the answer is the
// template page.
CMainFrame::Page CMainFrame::CurrentPage() const {
    QWidget* current = m_sheet->currentWidget();
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == current)
            return Page(i);
    return TemplatePage;
}

// A request for the links page while its tab is hidden leaves the current page as it is.
void CMainFrame::ShowPage(Page page) {
    if (page == LinksPage && !IsLinksTabShown())
        return;
    m_sheet->setCurrentWidget(PageWidget(page));
}

bool CMainFrame::IsLinksTabShown() const {
    return m_sheet->isTabVisible(m_sheet->indexOf(PageWidget(LinksPage)));
}

void CMainFrame::SetLinksTabShown(bool shown) {
    const int index = m_sheet->indexOf(PageWidget(LinksPage));
    // The template page is selected while the links tab is still visible. Hiding the current tab
    // first would leave the choice of the next page to Qt.
    if (!shown && CurrentPage() == LinksPage)
        ShowPage(TemplatePage);
    m_sheet->setTabVisible(index, shown);
}

// Runs on each change of page and once from the constructor. The results shortcuts are emptied on
// the other pages, so each keeps its real key sequence in its "keys" property, from which it is
// restored here.
void CMainFrame::OnTabChanged() {
    const Page page = CurrentPage();
    ShowToolbarFor(page);
    // The results page's keys leave the shortcut map on other pages, so that
    // the template editor's own Ctrl+A, Ctrl+C and Ctrl+D reach it.
    for (QShortcut* shortcut : m_resultsShortcuts)
        shortcut->setKey(page == ResultsPage ? shortcut->property("keys").value<QKeySequence>()
                                             : QKeySequence());
    if (page == TemplatePage)
        m_editor->EditorWidget()->setFocus();
    else if (page == LinksPage)
        m_linksPage->PageShown();
    else if (page == ResultsPage)
        m_resultsPage->FocusList();
    UpdateCommandStates();
    RefreshStatus();
}

// Moves to the next visible tab in the direction of delta and wraps around at the ends. With three
// tabs and the links tab (index 1) hidden, a step of 1 from index 0 passes over 1 and selects 2.
// After at most count steps the search is back at the starting tab, so it ends even when no other
// tab is visible.
void CMainFrame::StepTab(int delta) {
    const int count = m_sheet->count();
    int index = m_sheet->currentIndex();
    for (int step = 0; step < count; ++step) {
        // Adding count keeps the remainder from going negative: a step of -1 from index 0 of three
        // tabs gives (0 - 1 + 3) % 3 = 2.
        index = (index + delta + count) % count;
        if (m_sheet->isTabVisible(index)) {
            m_sheet->setCurrentIndex(index);
            return;
        }
    }
}

// Focus given to the window itself is passed on to the main control of the current page, so typing
// goes there. The links page gets FocusList and not PageShown, since the page has not just been
// opened.
void CMainFrame::focusInEvent(QFocusEvent* event) {
    QMainWindow::focusInEvent(event);
    switch (CurrentPage()) {
    case TemplatePage:
        m_editor->EditorWidget()->setFocus();
        break;
    case LinksPage:
        m_linksPage->FocusList();
        break;
    case ResultsPage:
        m_resultsPage->FocusList();
        break;
    }
}

void CMainFrame::ShowHintOnce(Hint hint, const QPoint& globalPoint, const QString& text) {
    if (!m_hints.Pending(hint))
        return;
    // Cleared before the balloon appears, so any later request for the same hint stops at the test
    // above.
    m_hints.Clear(hint);
    CBalloonTip::ShowAt(this, globalPoint, text);
}

// When the user has left the template page or the window is not visible, the hint is not shown and
// its flag stays set. The timer fires once, so there is no second try after that.
void CMainFrame::OnLinksHintTimer() {
    if (!m_hints.Pending(Hint::AutomaticLinks) || CurrentPage() != TemplatePage || !isVisible())
        return;
    QCheckBox* check = m_strip->InsertLinksCheck();
    // The balloon points at the lower edge of the check box, half its height in from the left,
    // which is about under the tick square: a box 20 pixels high gives (10, 20).
    const QPoint point = check->mapToGlobal(QPoint(check->height() / 2, check->height()));
    ShowHintOnce(Hint::AutomaticLinks, point, UiString(Ids::kHintAutomaticLinks));
}
