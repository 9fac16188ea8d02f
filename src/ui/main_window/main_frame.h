#pragma once
// The program's main window: the menu, two toolbars (one per kind of page),
// the sheet with the template, links and results pages, the status bar with
// its four panes and the progress bar. It owns the project state, the
// generation job and the result list, routes every command and runs the
// start and close sequences. User-interface thread only.
//
// The implementation is split by concern, one file each; the declarations
// below are grouped by the file that defines them:
//   main_frame.cpp                 construction, the pages and tabs, hints
//   main_frame_command_table.cpp   every command's texts, keys, handler and
//                                  enabling rule (see command_table.h)
//   main_frame_commands.cpp        actions from the table, shortcuts, running
//                                  and enabling commands
//   main_frame_menus.cpp           the menu bar, recent projects, menu 315
//   main_frame_toolbars.cpp        the two toolbars
//   main_frame_status.cpp          the status bar
//   main_frame_project.cpp         project commands, start and close
//   main_frame_generation.cpp      Generate, Stop, the syntax check, the end
//                                  of every worker task
//   main_frame_links.cpp           the links page's share of Generate
//   main_frame_list_operations.cpp shuffle and deletion of similar results
//   main_frame_results.cpp         saving results, the auto-save
//   main_frame_tools.cpp           folder check, formula wizard, F6 panes
//   main_frame_help.cpp            the Help menu's commands
//   main_frame_uniqueness.cpp      uniqueness of the results, its estimate,
//                                  the results as CSV or JSON
//   main_frame_data_table.cpp      the data table of the project: attaching
//                                  it, its columns in the editor and the
//                                  preview, runs row by row

#include "output/result_texts_view.h"
#include "output/saving_options.h"
#include "project/project.h"
#include "records/generation_settings.h"
#include "template/preprocessor_variables.h"
#include "ui/kit/file_chooser.h"
#include "ui/kit/stored_settings.h"
#include "ui/main_window/data_table_head.h"
#include "ui/main_window/recent_projects.h"
#include "ui/main_window/variant_source_factory.h"

#include <QMainWindow>
#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class COptionsDialogP1;
struct CommandState;
struct MainCommand;
class CTemplatePreviewPane;
class CSynonymsController;
class ITemplateEditor;
class ILinksPage;
class IResultsPage;
class QLabel;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;
class QShortcut;
class ResultListModel;
class TaskProgress;
class GenerationRunner;
class ListOperationRunner;
class ResultSaveRunner;
class TaskRunner;
struct ListOperationResult;
struct SaveOutcome;
struct SaveProgress;
struct TableRunSummary;

class CMainFrame final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)

public:
    enum Page { TemplatePage = 0, LinksPage = 1, ResultsPage = 2 };
    enum Pane { PositionPane = 0, VariantCountPane = 1, GeneratedPane = 2, TaskPane = 3 };

    // main_frame.cpp
    // Builds the window and its starting state: the project named on the
    // command line (quotes removed), else the last opened one, else a fresh
    // project from the defaults with the default template text.
    explicit CMainFrame(const QString& commandLineProject, QWidget* parent = nullptr);
    ~CMainFrame() override;
    // The start-up steps that talk to the user, run once the window shows:
    // the file-type question and the timer of the links hint.
    void StartUp();
    Page CurrentPage() const;
    void ShowPage(Page page);
    bool IsLinksTabShown() const;
    QTabWidget* Sheet() const { return m_sheet; }
    COptionsDialogP1* Strip() const { return m_strip; }
    ITemplateEditor* Editor() const { return m_editor; }
    CTemplatePreviewPane* Preview() const { return m_preview; }
    ILinksPage* LinksView() const { return m_linksPage; }
    IResultsPage* ResultsView() const { return m_resultsPage; }
    ResultListModel* Results() const { return m_results; }
    const GenerationSettings& Settings() const { return m_project.State().Settings; }
    HintFlags& Hints() { return m_hints; }

    // main_frame_command_table.cpp
    // The window's commands, one row each.
    static const std::vector<MainCommand>& Commands();

    // main_frame_commands.cpp
    // The menu item of a command; null when it has none.
    QAction* Action(int commandId) const;
    // Whether a command may run now (the results page asks too).
    bool IsCommandEnabled(int commandId) const;
    // Re-evaluates the enabled and checked state of every command.
    void UpdateCommandStates();

    // main_frame_menus.cpp
    // Menu 315: the four save commands of the results page, in the menu bar
    // while that page is shown.
    QMenu* ResultsSaveMenu() const { return m_resultsSaveMenu; }
    QMenu* RecentProjectsMenu() const { return m_recentMenu; }
    const RecentProjects& Recent() const { return m_recent; }

    // main_frame_toolbars.cpp
    // The toolbar button of a command; null when it has none.
    QAction* ToolbarAction(int commandId) const;
    QToolBar* TemplateToolbar() const { return m_templateToolbar; }
    QToolBar* ResultsToolbar() const { return m_resultsToolbar; }

    // main_frame_status.cpp
    QString PaneText(Pane pane) const;
    // The note of the status bar's right end (an auto-save written as UTF-8,
    // a stopped save), in full; empty after the next command.
    QString NoticeText() const;
    // The note as shown: cut with "…" when the bar is too narrow for it.
    QLabel* NoticeLabel() const { return m_notice; }
    QProgressBar* ProgressBar() const { return m_progressBar; }
    TaskProgress* Progress() const { return m_taskProgress; }

    // main_frame_project.cpp
    void NewProject();
    bool OpenProjectFile(const QString& path);
    bool SaveProjectAs();
    QString ProjectPath() const;
    // Who answers the file and folder choosers (the standard dialogs unless
    // a test says otherwise).
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // main_frame_generation.cpp
    void StartGeneration();
    bool IsWorkerRunning() const;
    // Where generation takes its variants from (the template engine unless
    // a test says otherwise); used when the first run starts.
    void SetVariantSourceFactory(VariantSourceFactory factory);

    // main_frame_data_table.cpp
    // "Таблица данных…": attaches, changes or detaches the project's table.
    void OpenDataTableDialog();
    const ProjectDataTable& TableOfProject() const { return m_project.State().DataTable; }

    // main_frame_list_operations.cpp
    bool IsListReady() const;

    // main_frame_results.cpp
    void SetSavingOptions(const SavingOptions& options) { m_savingOptions = options; }

    // main_frame_tools.cpp
    // F6 and Shift+F6: the focus to the next or previous pane of the page.
    void SwitchPane(int delta);

signals:
    // A generation job ended and its last rows are in the list.
    void generationFinished();
    // A shuffle or a deletion of similar rows ended, its message was shown
    // and its auto-save is over.
    void listOperationFinished();
    // A save of results (auto-save or asked for) ended and its message was
    // shown.
    void saveFinished();
    // The uniqueness of the rows was measured (or the measuring stopped).
    void uniquenessFinished();
    // The template page's estimate ended and its message was shown.
    void estimateFinished();

protected:
    // main_frame.cpp
    void focusInEvent(QFocusEvent* event) override;
    // main_frame_status.cpp
    bool eventFilter(QObject* watched, QEvent* event) override;
    // main_frame_project.cpp
    void closeEvent(QCloseEvent* event) override;

private:
    // main_frame.cpp
    void CreatePages();
    QWidget* PageWidget(Page page) const;
    void OnTabChanged();
    void SetLinksTabShown(bool shown);
    void StepTab(int delta);
    void CreateSynonyms();
    // Shows a one-time hint at a screen point when its flag is still set,
    // then clears the flag.
    void ShowHintOnce(Hint hint, const QPoint& globalPoint, const QString& text);
    void OnLinksHintTimer();

    // main_frame_commands.cpp
    void CreateActions();
    void CreateShortcuts();
    // An action that runs a command when triggered, with the command's id
    // as its data.
    QAction* NewCommandAction(const MainCommand& command, const QString& text);
    CommandState ReadCommandState() const;
    void RunCommand(int commandId);
    void CopySelectedRows();

    // main_frame_menus.cpp
    // Marks a separator in a list of menu items.
    static constexpr int kSeparator = 0;
    void CreateMenus();
    void AddMenuItems(QMenu* menu, std::initializer_list<int> items);
    void CreateResultsSaveMenu();
    void UpdateRecentMenu();

    // main_frame_toolbars.cpp
    void CreateToolbars();
    QToolBar* NewToolbar(const QString& name, std::initializer_list<int> buttons);
    void ShowToolbarFor(Page page);

    // main_frame_status.cpp
    void CreateStatusBar();
    void LayoutStatusBar();
    void SetNote(const QString& note);
    void ShowNote();
    // Rewrites the status panes.
    void RefreshStatus();

    // main_frame_project.cpp
    // When "offer to save the project" asks, and so what it asks.
    enum class SaveOffer { BeforeReplacing, BeforeClosing };
    void LoadStartingProject(const QString& commandLineProject);
    void OpenProject();
    void OpenProjectAsking(const QString& path);
    void OpenRecentProject(const QString& path);
    void RememberRecentProject();
    // Asks whether to save the project's unsaved changes before they would
    // be lost, and saves it (asking where when it has no file yet) on Yes.
    void OfferToSaveProject(SaveOffer when);
    bool SaveProject();
    bool SaveProjectTo(const QString& path, bool reportSuccess);
    bool IsUntitled() const;
    QString Choose(FileChoice choice);
    void ReadControlsIntoState();
    void WriteStateToControls();
    void UpdateTitle();
    void ForgetJobCounts();
    bool ConfirmClose();
    void ReadStoredSettings();
    void WriteStoredSettings();
    void AskFileTypeRegistration();

    // main_frame_links.cpp
    bool ConfirmLinkGroupsCanPass(const Text& templateText);

    // main_frame_generation.cpp
    void CheckSyntax();
    bool RunTemplateCheck(bool quiet, Text* processed);
    // Warns, naming each file, that bytes of the template or of an included
    // file could not be read and were replaced; nothing when the list is empty.
    void WarnAboutDamagedFiles(const std::vector<DamagedFile>& files);
    bool CheckLengthLimitsOnStrip();
    void StopGeneration();
    void WaitForWorker();
    void OnGenerationFinished();
    // The end of every worker task: a close asked for meanwhile goes on.
    void OnTaskEnded();
    // The variant-count and generated texts of the last job.
    std::pair<QString, QString> JobStatusTexts() const;

    // main_frame_data_table.cpp
    // Reads the first row of the attached table for the editor's marks and
    // the preview (nothing attached: both as without a table).
    void ShowDataTable();
    // Generate with a table attached: the template checked with the first
    // row, then one text per row on the worker.
    void StartTableGeneration();
    void OnTableRunFinished(const TableRunSummary& summary);

    // main_frame_list_operations.cpp
    void ShuffleResults();
    void DeleteSimilarResults();
    ListOperationRunner& ListRunner();
    void OnListOperationFinished(const ListOperationResult& result);

    // main_frame_results.cpp
    void SaveAllResults();
    void SaveSelectedResults();
    void SaveResultsToFiles(bool selectedOnly);
    void OpenSavingOptions();
    // The encoding a save by command writes: the options' one, or UTF-8 when
    // Windows-1251 cannot hold the texts and the user agrees; nothing when
    // the user cancels.
    std::optional<TextEncoding> ResultEncodingFor(ResultTextsView results);
    // Runs the auto-save on a worker when it is configured and the list has
    // rows, then `then`; `then` alone otherwise.
    void StartAutoSave(std::function<void()> then);
    // Runs a save of `count` texts on a worker; `done` follows on this thread.
    bool StartSave(int64_t count, std::function<int(SaveProgress&)> save,
                   std::function<void(const SaveOutcome&)> done);
    // The end of an asked-for save: its message, or the stop in the status bar.
    void ReportSave(const SaveOutcome& outcome);

    // main_frame_tools.cpp
    void OpenFolderCheck();
    void OpenFormulaWizard();

    // main_frame_uniqueness.cpp
    // Measures every row's uniqueness on the worker at the current shingle
    // length; the column and the status bar show it afterwards.
    void CheckUniqueness();
    // Whether to measure after every run (stored), and its menu item.
    static bool MeasureAfterRun();
    void ToggleMeasureAfterRun();
    void AddUniquenessMenuItems();
    void SaveResultsTable(FileChoice choice);
    void EstimateTemplateUniqueness();

    // main_frame_help.cpp
    // The product's web site and support mail address; empty when the build
    // names none.
    static QString WebSiteAddress();
    static QString SupportAddress();
    void ShowAbout();
    void OpenHelp();
    void OpenWebSite();
    void OpenSupportMail();

    // Project state.
    CProject m_project;
    FileChooser m_fileChooser;

    // Window parts.
    QTabWidget* m_sheet = nullptr;
    std::array<QWidget*, 3> m_pages{};
    ITemplateEditor* m_editor = nullptr;
    COptionsDialogP1* m_strip = nullptr;
    CTemplatePreviewPane* m_preview = nullptr;
    ILinksPage* m_linksPage = nullptr;
    IResultsPage* m_resultsPage = nullptr;
    ResultListModel* m_results = nullptr;
    QToolBar* m_templateToolbar = nullptr;
    QToolBar* m_resultsToolbar = nullptr;
    std::array<QLabel*, 4> m_panes{};
    QProgressBar* m_progressBar = nullptr;
    TaskProgress* m_taskProgress = nullptr;
    std::map<int, QAction*> m_actions;
    std::map<int, QAction*> m_toolbarActions;
    std::vector<QShortcut*> m_resultsShortcuts;
    QMenu* m_resultsSaveMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QLabel* m_notice = nullptr;

    // Worker-task state.
    std::atomic<bool> m_workerRunning{false};
    VariantSourceFactory m_sourceFactory = MakeVariantGeneratorSource;
    std::unique_ptr<GenerationRunner> m_runner;
    std::unique_ptr<ListOperationRunner> m_listRunner;
    std::unique_ptr<ResultSaveRunner> m_saveRunner;
    // The note of the status bar in full (m_notice shows it, cut to fit).
    QString m_note;
    std::unique_ptr<TaskRunner> m_uniquenessRunner; // measuring and the estimate
    std::unique_ptr<TaskRunner> m_tableRunner;      // runs row by row
    // The attached table's first row as variables; none without a table.
    std::optional<DataTableHead> m_tableHead; // the attached table's columns and first row
    bool m_jobStarted = false;
    // A save into one file per result runs (closing asks first).
    bool m_savingManyFiles = false;

    // Values of the settings store held while the program runs.
    HintFlags m_hints;
    SimilarityOptions m_folderCheck;
    SavingOptions m_savingOptions;
    RecentProjects m_recent;
    SynonymsSettings m_synonymsSettings;
    int m_showDictDlg = 1;

    QString m_baseTitle;
    CSynonymsController* m_synonyms = nullptr;
    bool m_closing = false;
    // A close asked for while a worker task ran: it goes on once the task
    // (and the auto-save that follows it) has ended.
    bool m_closeWhenIdle = false;
    // The results question of this close was answered with a save that runs.
    bool m_resultsAnswered = false;
};
