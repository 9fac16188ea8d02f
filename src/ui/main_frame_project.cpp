// The project side of the main window: the start and close sequences, the
// title, the values of the settings store held while the program runs, and
// the file-type question.

#include "platform/data_paths.h"
#include "platform/text_file.h"
#include "ui/file_type_registration.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/options_strip.h"
#include "ui/qt_text.h"
#include "ui/template_editor_seam.h"
#include "ui/ui_strings.h"

#include <QCloseEvent>
#include <QFileInfo>

void CMainFrame::LoadStartingProject(const QString&) {
    StartFromDefaults();
}

void CMainFrame::StartFromDefaults() {
    m_settings = GenerationSettings{};
    m_projectPath = kUntitledProject;
    Text text;
    // A default text that cannot be read is no error here: the editor starts empty.
    if (ReadTextFile(JoinPath(ReadOnlyDataDir(), "DefaultText.txt"), text) != kReadOk)
        text.clear();
    m_editor->SetTemplateText(ToEditorText(text));
    // Comes last, because it shows the m_settings and m_projectPath set above.
    WriteStateToControls();
}

// The counterpart of WriteStateToControls: m_settings can lag behind what the user typed into the
// strip until this is called.
void CMainFrame::ReadControlsIntoState() {
    m_strip->ReadSettingsFromStrip(m_settings);
}

void CMainFrame::WriteStateToControls() {
    m_strip->WriteSettingsToStrip(m_settings);
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    QString name = QFileInfo(m_projectPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension is cut: "a.b.txt" becomes "a.b". A name without a dot gives -1 and
    // stays whole, and so does one whose only dot comes first, such as ".txt".
    if (dot > 0)
        name.truncate(dot);
    setWindowTitle(name + QStringLiteral(" - ") + m_baseTitle);
}

void CMainFrame::NewProject() {}

void CMainFrame::OpenProject() {}

bool CMainFrame::OpenProjectFile(const QString&) {
    return false;
}

bool CMainFrame::SaveProject() {
    return false;
}

bool CMainFrame::SaveProjectAs() {
    return false;
}

bool CMainFrame::SaveProjectTo(const QString&, bool) {
    return false;
}

void CMainFrame::ReadStoredSettings() {
    m_folderCheck = ReadFolderCheckSettings();
    m_savingOptions = ReadSavingOptions();
    m_showDictDlg = ReadShowDictDlg();
    m_synonymsSettings = ReadSynonymsSettings();
    m_hints = ReadHintFlags();
    // With no stored geometry the window keeps the size and place it has.
    if (const auto geometry = ReadMainWindowGeometry())
        restoreGeometry(*geometry);
}

void CMainFrame::WriteStoredSettings() {
    // Stores the path as it stands, which is kUntitledProject after StartFromDefaults.
    WriteLastOpenedProject(m_projectPath);
    WriteFolderCheckSettings(m_folderCheck);
    WriteShowDictDlg(m_showDictDlg);
    WriteSynonymsSettings(m_synonymsSettings);
    WriteHintFlags(m_hints);
    WriteMainWindowGeometry(saveGeometry());
}

void CMainFrame::AskFileTypeRegistration() {
    // A "No" is not recorded here, so the question returns on the next call for as long as the
    // type is unregistered.
    if (IsFileTypeRegistered())
        return;
    if (AskQuestion(this, UiString(Ids::kAssociateFileType), QMessageBox::Yes | QMessageBox::No,
                    QMessageBox::Information) == QMessageBox::Yes)
        RegisterFileType();
}

bool CMainFrame::ConfirmClose() {
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open. The settings are written only once the close is
    // confirmed, while the window still exists and saveGeometry can describe it.
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    WriteStoredSettings();
    event->accept();
}
