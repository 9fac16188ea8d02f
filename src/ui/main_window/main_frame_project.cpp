// The project side of the main window: New, Open, Save and Save As, the
// start and close sequences, the title, the values of the settings store
// held while the program runs, and the file-type question.

#include "project/project_paths.h"
#include "ui/kit/links_page_seam.h"
#include "ui/kit/message_box.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/result_list_model.h"
#include "ui/kit/template_editor_seam.h"
#include "ui/kit/ui_strings.h"
#include "ui/main_window/file_type_registration.h"
#include "ui/main_window/generation_runner.h"
#include "ui/main_window/list_operation_runner.h"
#include "ui/main_window/main_frame.h"
#include "ui/main_window/options_strip.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

QString CMainFrame::ProjectPath() const {
    return FromPath(m_project.Path());
}

bool CMainFrame::IsUntitled() const {
    return m_project.IsUntitled();
}

QString CMainFrame::Choose(FileChoice choice) {
    return m_fileChooser ? m_fileChooser(choice) : QString();
}

void CMainFrame::LoadStartingProject(const QString& commandLineProject) {
    ProjectResult fault;
    if (m_project.OpenAtStart(ToPath(commandLineProject), ToPath(ReadLastOpenedProject()),
                              DefaultTemplatePath(), &fault))
        RememberRecentProject();
    WriteStateToControls();
    // A project the user asked for by name that could not be opened is
    // said, over the window, as Open says it; a last project that has gone
    // is passed over quietly.
    if (!fault)
        QTimer::singleShot(0, this, [this, fault] {
            ShowWarning(this, ToQString(fault.Message()), ToQString(fault.detail));
        });
    // Said once the window is up, over it.
    if (const auto& damaged = m_project.DamagedTemplate())
        QTimer::singleShot(0, this,
                           [this, files = std::vector{*damaged}] { WarnAboutDamagedFiles(files); });
}

void CMainFrame::RememberRecentProject() {
    if (m_project.IsUntitled())
        return;
    m_recent.Add(ProjectPath());
    m_recent.Write();
    UpdateRecentMenu();
}

void CMainFrame::OpenRecentProject(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        m_recent.Remove(path);
        m_recent.Write();
        UpdateRecentMenu();
        ShowWarning(this, FormatText(UiString(Ids::kRecentProjectMissing), path));
        return;
    }
    OpenProjectAsking(path);
}

void CMainFrame::ReadControlsIntoState() {
    m_strip->ReadSettingsFromStrip(m_project.State().Settings);
    m_linksPage->StoreLinks(m_project.State().Settings);
    m_project.State().TemplateText = FromEditorText(m_editor->TemplateText());
}

void CMainFrame::WriteStateToControls() {
    const bool modified = m_project.IsProjectModified();
    const ProjectState& state = m_project.State();
    m_editor->SetTemplateText(ToEditorText(state.TemplateText));
    m_strip->WriteSettingsToStrip(state.Settings);
    m_linksPage->ShowLinks(state.Settings);
    SetLinksTabShown(state.Settings.InsertLinks);
    ShowDataTable();
    // The state takes the form the controls show: an empty count reads back
    // as "Max", an empty maximum as "Unlimited". An unchanged project stays
    // unchanged by that, so that it is not offered for saving untouched.
    ReadControlsIntoState();
    if (!modified)
        m_project.RememberSavedState();
    UpdateTitle();
    UpdateCommandStates();
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(ToQString(m_project.WindowTitle(ToText(m_baseTitle))));
    // The links page's file dialogs open in the project's folder; a project
    // never saved has none, and they open in the home folder.
    m_linksPage->SetFileFolder(m_project.IsUntitled() ? QDir::homePath()
                                                      : QFileInfo(ProjectPath()).absolutePath());
}

void CMainFrame::OfferToSaveProject(SaveOffer when) {
    ReadControlsIntoState();
    QMessageBox::StandardButton answer = QMessageBox::No;
    if (when == SaveOffer::BeforeClosing) {
        if (m_project.NeedsSaveQuestionOnClose())
            answer = AskQuestion(this, ToQString(kSaveProjectBeforeExitQuestion));
    } else if (m_project.IsProjectModified()) {
        answer = AskQuestion(this, ToQString(SaveChangesQuestion(m_project.Path())),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning);
    }
    if (answer != QMessageBox::Yes)
        return;
    if (m_project.IsUntitled())
        SaveProjectAs();
    else
        SaveProjectTo(ProjectPath(), false);
}

void CMainFrame::NewProject() {
    OfferToSaveProject(SaveOffer::BeforeReplacing);
    m_project.StartNewProject();
    WriteStateToControls();
    ForgetJobCounts();
}

void CMainFrame::ForgetJobCounts() {
    // The counts of the status bar belong to the last run's template, not
    // to the project that replaced it.
    m_jobStarted = false;
    RefreshStatus();
}

void CMainFrame::OpenProject() {
    const QString path = Choose(FileChoice::OpenProject);
    if (path.isEmpty())
        return;
    OpenProjectAsking(path);
}

void CMainFrame::OpenProjectAsking(const QString& path) {
    // Opening replaces the project; unsaved changes are offered for saving
    // first, as "Новый проект" does, so that nothing is lost unasked.
    OfferToSaveProject(SaveOffer::BeforeReplacing);
    OpenProjectFile(path);
}

bool CMainFrame::OpenProjectFile(const QString& path) {
    const ProjectResult result = m_project.LoadProject(ToPath(path));
    if (!result) {
        ShowWarning(this, ToQString(result.Message()), ToQString(result.detail));
        return false;
    }
    WriteStateToControls();
    ForgetJobCounts();
    RememberRecentProject();
    if (const auto& damaged = m_project.DamagedTemplate())
        WarnAboutDamagedFiles({*damaged});
    return true;
}

bool CMainFrame::SaveProject() {
    if (m_project.IsUntitled())
        return SaveProjectAs();
    ReadControlsIntoState();
    return SaveProjectTo(ProjectPath(), false);
}

bool CMainFrame::SaveProjectAs() {
    const QString path = Choose(FileChoice::SaveProjectAs);
    if (path.isEmpty())
        return false;
    ReadControlsIntoState();
    return SaveProjectTo(path, true);
}

bool CMainFrame::SaveProjectTo(const QString& path, bool reportSuccess) {
    const ProjectResult result = m_project.SaveProject(ToPath(path));
    UpdateTitle();
    if (!result) {
        ShowWarning(this, ToQString(result.Message()), ToQString(result.detail));
        return false;
    }
    RememberRecentProject();
    if (reportSuccess)
        ShowInformation(this, ToQString(kProjectSavedMessage));
    return true;
}

void CMainFrame::ReadStoredSettings() {
    m_folderCheck = ReadFolderCheckSettings();
    m_savingOptions = ReadSavingOptions();
    m_showDictDlg = ReadShowDictDlg();
    m_synonymsSettings = ReadSynonymsSettings();
    m_hints = ReadHintFlags();
    if (const auto geometry = ReadMainWindowGeometry())
        restoreGeometry(*geometry);
    if (const int files = ReadInterruptedSaveFiles(); files >= 0) {
        SetNote(FormatNumber(UiString(Ids::kSaveEndedByClose), files));
        WriteInterruptedSaveFiles(-1);
    }
}

void CMainFrame::WriteStoredSettings() {
    WriteLastOpenedProject(ProjectPath());
    WriteFolderCheckSettings(m_folderCheck);
    WriteShowDictDlg(m_showDictDlg);
    WriteSynonymsSettings(m_synonymsSettings);
    WriteHintFlags(m_hints);
    WriteMainWindowGeometry(saveGeometry());
}

void CMainFrame::AskFileTypeRegistration() {
    if (IsRegisteredByInstallation() || IsFileTypeRegistered())
        return;
    if (AskQuestion(this, UiString(Ids::kAssociateFileType), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Information) == QMessageBox::Yes)
        RegisterFileType();
}

bool CMainFrame::ConfirmClose() {
    if (!m_resultsAnswered && !m_results->IsEmpty() && !m_savingOptions.AutoSave) {
        const QMessageBox::StandardButton answer =
            AskQuestion(this, UiString(Ids::kSaveResultsBeforeExit),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            m_closeWhenIdle = false;
            return false;
        }
        if (answer == QMessageBox::Yes) {
            SaveAllResults();
            if (IsWorkerRunning()) {
                // The save runs on its worker; the close goes on, without
                // this question, once it has ended or been stopped.
                m_resultsAnswered = true;
                m_closeWhenIdle = true;
                return false;
            }
        }
    }
    m_resultsAnswered = false;

    OfferToSaveProject(SaveOffer::BeforeClosing);
    m_project.WriteDefaultsFile();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    if (IsWorkerRunning() && m_savingManyFiles && !m_closeWhenIdle) {
        // Closing would end the save midway: asked first. Whoever ends it
        // has answered about the results too.
        if (AskQuestion(this, UiString(Ids::kAskStopSaveOnClose),
                        QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Warning) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        m_resultsAnswered = true;
    }
    if (IsWorkerRunning()) {
        // The running task is stopped and the close goes on when it has
        // ended (a stopped run or list operation still saves automatically
        // when that is on; closing again stops that save too). The window
        // keeps answering meanwhile: no waiting here.
        event->ignore();
        m_closeWhenIdle = true;
        StopGeneration();
        return;
    }
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    m_closeWhenIdle = false;
    m_closing = true;
    WriteStoredSettings();
    event->accept();
}
